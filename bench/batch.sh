#!/bin/sh
# Usage: batch.sh BUILD_DIR [OLD_CRAMER [RUNS]]
# Times the whole program on a batch of 100,000 3x3 systems read from a file
# and written to one, beside the plain iostream build of the same dialogue
# (BUILD_DIR/bench/cramer_iostream) and, when given, an earlier build of the
# program: each the best of RUNS runs (7 unless told), taken in turns so that
# a load on the machine weighs on all alike, with its peak memory. Every
# output must be the same bytes. The floor beside them: copying the output
# to a file (`cat out > file`), best of as many runs.
set -eu
build=$1
old=${2:-}
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { srand(7); for (s = 0; s < 100000; ++s) { print 3
  for (i = 0; i < 12; ++i) printf "%.3f\n", rand() * 20 - 10 }
  print 0 }' >"$work/batch.txt"

# run NAME COMMAND...: one run on the batch into a new file $work/NAME.out
# (emptying an old one would cost more than writing it); keeps the best wall
# time in $work/NAME.best (nanoseconds) and its peak memory (KiB).
run() {
  name=$1
  shift
  rm -f "$work/$name.out"
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/$name.kib" "$@" <"$work/batch.txt" >"$work/$name.out"
  end=$(date +%s%N)
  if [ ! -f "$work/$name.best" ] || [ $((end - start)) -lt "$(cut -d' ' -f1 "$work/$name.best")" ]; then
    echo "$((end - start)) $(cat "$work/$name.kib")" >"$work/$name.best"
  fi
}

for i in $(seq "$runs"); do
  run new "$build/cramer"
  run plain "$build/bench/cramer_iostream"
  if [ -n "$old" ]; then run old "$old"; fi
  # The floor: the same bytes copied to a new file.
  rm -f "$work/copy.out"
  start=$(date +%s%N)
  cat "$work/new.out" >"$work/copy.out"
  end=$(date +%s%N)
  if [ ! -f "$work/copy.best" ] || [ $((end - start)) -lt "$(cat "$work/copy.best")" ]; then
    echo "$((end - start))" >"$work/copy.best"
  fi
done

cmp "$work/plain.out" "$work/new.out" || echo "(the plain build's output differs!)"
[ -z "$old" ] || cmp "$work/old.out" "$work/new.out" || echo "(the output differs from before!)"

set -- $(cat "$work/new.best")
new_ns=$1
echo "Batch of 100,000 3x3 systems ($(wc -c <"$work/batch.txt") bytes in," \
  "$(wc -c <"$work/new.out") out), best of $runs runs in turns:"
# line LABEL NAME: its time, memory and how many times the new build's time.
line() {
  set -- "$1" $(cat "$work/$2.best")
  awk -v label="$1" -v ns="$2" -v kib="$3" -v new="$new_ns" 'BEGIN {
    printf "  %-38s %6.3f s  %4.1f MiB", label, ns / 1e9, kib / 1024
    if (ns != new) printf "  %5.1fx the time of cramer", ns / new
    printf "\n" }'
}
line "cramer" new
line "plain iostream build" plain
[ -z "$old" ] || line "before ($old)" old
awk -v ns="$(cat "$work/copy.best")" -v new="$new_ns" 'BEGIN {
  printf "  %-38s %6.3f s  (cramer takes %.1fx that)\n", "copying the output (cat out > file)", ns / 1e9, new / ns }'
