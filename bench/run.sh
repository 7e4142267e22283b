#!/bin/sh
# Usage: run.sh BUILD_DIR [OLD_CRAMER]
# Runs the determinant benchmarks, times the whole program on a batch of
# 100,000 3x3 systems read from a file (batch.sh: beside the plain iostream
# build, and OLD_CRAMER when given), the exact mode on a batch of 20,000
# 3x3 systems and on 40x40 systems of hostile values, systems with a
# parameter (6x6 of degree 3), then the floating mode on systems of order 12 to 28, and sets each wall
# time beside the floor: the multiply-adds the solver must do at the peak
# rate of its fastest kernel on every core. With OLD_CRAMER (an earlier build
# of the program) the floating timings run side by side with it, and the
# outputs must agree.
set -eu
build=$1
old=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/cramer_bench" | tee "$work/bench.txt"

# The floor's rate: the fastest kernel filling a table that stays in cache.
rate=$(awk '/^BM_Nucleo/ {
  for (i = 1; i <= NF; ++i) if ($i ~ /^madd\/s=/) {
    v = $i; sub(/madd\/s=/, "", v); sub(/\/s$/, "", v)
    m = 1; if (v ~ /G$/) m = 1e9; else if (v ~ /M$/) m = 1e6; else if (v ~ /k$/) m = 1e3
    sub(/[GMk]$/, "", v); if (v * m > best) best = v * m
  } } END { print best }' "$work/bench.txt")
cores=$(nproc)

# A batch of small systems: the cost of reading, drawing and writing.
echo
bash "$(dirname "$0")/batch.sh" "$build" "$old"

# The exact mode: a batch of 20,000 3x3 systems against the floating mode,
# then 40x40 systems of small integers and of values that share huge factors
# or carry huge denominators, whose answers are small.
awk 'BEGIN { srand(3); for (s = 0; s < 20000; ++s) { print 3
  for (i = 0; i < 12; ++i) printf "%.3f\n", rand() * 20 - 10 }
  print 0 }' >"$work/batch3.txt"
# best_of_3 FILE [OPTION]: the best wall time of three runs on FILE.
best_of_3() {
  best=""
  for run in 1 2 3; do
    /usr/bin/time -f "%e" "$build/cramer" $2 <"$1" >/dev/null 2>"$work/t"
    best=$(echo "$best $(cat "$work/t")" | awk '{ m = $1; for (i = 2; i <= NF; ++i) if ($i < m) m = $i; print m }')
  done
  echo "$best"
}
for mode in "" -e; do
  echo "Batch of 20,000 3x3 systems${mode:+, exact mode}: best of 3: $(best_of_3 "$work/batch3.txt" $mode) s"
done
exact_system() {  # KIND N: one system of that kind, then the dimension 0
  awk -v kind="$1" -v n="$2" 'BEGIN { srand(n); print n
    for (j = 0; j <= n; ++j) q[j] = sprintf("%d%094d", j + 1, int(rand() * 1e9))
    for (i = 0; i < n * n + n; ++i) {
      k = int(rand() * 199) - 99; j = i < n * n ? i % n : n
      if (kind == "small") print k
      else if (kind == "e999") print k "e999"
      else if (kind == "e999/7") print k "e999/7"
      else if (kind == "c/Q_j") print k "/" q[j]
      else if (kind == "(1e30+c)e970") printf "1%027d%02de970\n", 0, k < 0 ? -k : k
    }
    print 0 }'
}
for kind in small e999 e999/7 c/Q_j "(1e30+c)e970"; do
  exact_system "$kind" 40 >"$work/exact.txt"
  /usr/bin/time -f "%e %M" "$build/cramer" -e <"$work/exact.txt" >/dev/null 2>"$work/exact.time"
  read -r wall kib <"$work/exact.time"
  echo "Exact mode, 40x40, values $kind: $wall s, peak memory $((kib / 1024)) MiB"
done
awk 'BEGIN { srand(100); print 100
  for (i = 0; i < 100 * 101; ++i) printf "%d%019d\n", int(rand() * 9) + 1, int(rand() * 1e9)
  print 0 }' >"$work/exact.txt"
/usr/bin/time -f "%e %M" "$build/cramer" -e <"$work/exact.txt" >/dev/null 2>"$work/exact.time"
read -r wall kib <"$work/exact.time"
echo "Exact mode, 100x100, 20-digit values: $wall s, peak memory $((kib / 1024)) MiB"

# Systems with a parameter: 6x6 whose entries are polynomials of degree up
# to 3 in k (D(k) of degree up to 18), discussed with -k and with -kp; the
# best of 3 for each of a few seeds.
for seed in 1 2 3; do
  awk -v seed="$seed" 'BEGIN { srand(seed); print 6
    for (i = 0; i < 42; ++i) {
      d = int(rand() * 4); text = ""
      for (e = d; e >= 0; --e) {
        c = int(rand() * 11) - 5
        if (c == 0) continue
        sign = c < 0 ? " - " : " + "; if (c < 0) c = -c
        text = text (text == "" ? (sign == " - " ? "-" : "") : sign) c (e == 0 ? "" : e == 1 ? "k" : "k^" e)
      }
      print (text == "" ? 0 : text)
    }
    print 0 }' >"$work/parametro.txt"
  for mode in -k -kp; do
    echo "Parameter k, 6x6 of degree up to 3 (seed $seed), $mode: best of 3:" \
      "$(best_of_3 "$work/parametro.txt" $mode) s"
  done
done

# best_run BINARY FILE RUNS: the best wall time, its peak memory and the
# system time of that run (on this machine mostly the first touch of fresh pages).
best_run() {
  best_wall=""
  best_kib=0
  best_sys=0
  for run in $(seq "$3"); do
    /usr/bin/time -f "%e %M %S" "$1" <"$2" >"$work/out.txt" 2>"$work/time.txt"
    read -r wall kib sys <"$work/time.txt"
    if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall
      best_kib=$kib
      best_sys=$sys
    fi
  done
}

echo
echo "Whole program from a file, best of 3 (of 2 from n = 28); $cores cores," \
  "kernel peak $rate multiply-adds/s per core${old:+; before: $old}:"
echo "| n | wall time | system time | peak memory | multiply-adds | floor | wall / floor |${old:+ before | speed-up |}"
echo "|---|---|---|---|---|---|---|${old:+---|---|}"
# n = 30 needs 16 GiB with one table per core; it runs where that much is free.
sizes="12 16 20 24 26 28"
free_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
[ "${free_kib:-0}" -ge 18000000 ] && sizes="$sizes 30"
for n in $sizes; do
  # A system of small integers, one value per line, then the dimension 0.
  awk -v n="$n" 'BEGIN { srand(n); print n
    for (i = 0; i < n * n + n; ++i) print int(rand() * 19) - 9
    print 0 }' >"$work/system$n.txt"
  # Fresh memory costs most on a first touch after a pause (this virtual
  # machine's host takes freed memory back, some 2 s of system time per GiB):
  # the largest get a second run, of which the best counts.
  runs=3
  [ "$n" -ge 28 ] && runs=2
  best_run "$build/cramer" "$work/system$n.txt" "$runs"
  cp "$work/out.txt" "$work/new$n.txt"
  new_wall=$best_wall
  new_kib=$best_kib
  new_sys=$best_sys
  before=""
  if [ -n "$old" ]; then
    best_run "$old" "$work/system$n.txt" "$runs"
    cmp -s "$work/out.txt" "$work/new$n.txt" || echo "(n = $n: the output differs from before!)"
    before=$best_wall
  fi
  awk -v n="$n" -v wall="$new_wall" -v kib="$new_kib" -v sys="$new_sys" -v rate="$rate" \
    -v cores="$cores" -v before="$before" '
    BEGIN {
      # det(A): n*2^(n-1); each Cramer determinant rebuilds only the minors
      # that keep its column: (n+1)*2^(n-2).
      madds = n * 2 ^ (n - 1) + n * (n + 1) * 2 ^ (n - 2)
      floor = madds / (rate * cores)
      printf "| %d | %.2f s | %.2f s | %.0f MiB | %.3g | %.3f s | %.1f |", n, wall, sys, kib / 1024,
        madds, floor, wall / floor
      if (before != "") printf " %.2f s | %.1fx |", before, before / (wall > 0 ? wall : 0.005)
      printf "\n"
    }'
done
