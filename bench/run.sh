#!/bin/sh
# Usage: run.sh BUILD_DIR
# Runs the determinant benchmarks, times the whole program on a batch of
# 100,000 3x3 systems read from a file, the exact mode on a 40x40 system,
# then the floating mode on systems of order 12, 16, 20 and 24, and sets the wall time beside the floor: the multiply-adds the
# solver must do at this machine's measured rate on every core.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/cramer_bench" | tee "$work/bench.txt"

# madd/s of the best-case loop, in multiply-adds per second.
rate=$(awk '/^BM_MultiplyAddRate/ {
  for (i = 1; i <= NF; ++i) if ($i ~ /^madd\/s=/) {
    v = $i; sub(/madd\/s=/, "", v); sub(/\/s$/, "", v)
    m = 1; if (v ~ /G$/) m = 1e9; else if (v ~ /M$/) m = 1e6; else if (v ~ /k$/) m = 1e3
    sub(/[GMk]$/, "", v); print v * m
  } }' "$work/bench.txt")
cores=$(nproc)

# A batch of small systems: the cost of reading, drawing and writing.
awk 'BEGIN { srand(7); for (s = 0; s < 100000; ++s) { print 3
  for (i = 0; i < 12; ++i) printf "%.3f\n", rand() * 20 - 10 }
  print 0 }' >"$work/batch.txt"
best=""
for run in 1 2 3; do
  /usr/bin/time -f "%e %M" "$build/cramer" <"$work/batch.txt" >"$work/batch.out" 2>"$work/batch.time"
  read -r wall kib <"$work/batch.time"
  best=$(echo "$best $wall" | awk '{ m = $1; for (i = 2; i <= NF; ++i) if ($i < m) m = $i; print m }')
done
echo
echo "Batch of 100,000 3x3 systems ($(wc -c <"$work/batch.txt") bytes in, $(wc -c <"$work/batch.out") out):" \
  "best of 3: $best s, peak memory $((kib / 1024)) MiB"

# The exact mode on a 40x40 integer system.
awk 'BEGIN { srand(40); print 40
  for (i = 0; i < 40 * 41; ++i) print int(rand() * 199) - 99
  print 0 }' >"$work/exact40.txt"
/usr/bin/time -f "%e %M" "$build/cramer" -e <"$work/exact40.txt" >/dev/null 2>"$work/exact.time"
read -r wall kib <"$work/exact.time"
echo "Exact mode, 40x40 integer system: $wall s, peak memory $((kib / 1024)) MiB"

echo
echo "Whole program from a file ($cores cores, multiply-add rate $rate/s per core):"
echo "| n | wall time | peak memory | multiply-adds | floor at that rate |"
echo "|---|---|---|---|---|"
for n in 12 16 20 24; do
  # A system of small integers, one value per line, then the dimension 0.
  awk -v n="$n" 'BEGIN { srand(n); print n
    for (i = 0; i < n * n + n; ++i) print int(rand() * 19) - 9
    print 0 }' >"$work/system$n.txt"
  /usr/bin/time -v "$build/cramer" <"$work/system$n.txt" >/dev/null 2>"$work/time$n.txt"
  awk -v n="$n" -v rate="$rate" -v cores="$cores" '
    /Elapsed \(wall clock\)/ { split($NF, t, ":"); wall = t[1] * 60 + t[2] }
    /Maximum resident set size/ { kib = $NF }
    END {
      # det(A): n*2^(n-1); each Cramer determinant rebuilds only the minors
      # that keep its column: (n+1)*2^(n-2).
      madds = n * 2 ^ (n - 1) + n * (n + 1) * 2 ^ (n - 2)
      printf "| %d | %.2f s | %.0f MiB | %.3g | %.3f s |\n", n, wall, kib / 1024, madds, madds / (rate * cores)
    }' "$work/time$n.txt"
done
