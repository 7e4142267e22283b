#!/bin/bash
# Usage: batch.sh BUILD_DIR [OLD_CRAMER [RUNS]]
# Times the whole program on a batch of 100,000 3x3 systems read from a file
# and written to a new one, beside the plain iostream build of the same
# dialogue (BUILD_DIR/bench/cramer_iostream) and, when given, an earlier build
# of the program: each the best of RUNS runs (7 unless told), taken in turns
# so that a load on the machine weighs on all alike, then its peak memory in
# one more run. Every output must be the same bytes. The floor beside them:
# copying the output to a new file (`cat out > file`), best of as many runs.
# Wall times are bash's, from the start of the program to its end.
set -eu
build=$1
old=${2:-}
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TIMEFORMAT=%3R

awk 'BEGIN { srand(7); for (s = 0; s < 100000; ++s) { print 3
  for (i = 0; i < 12; ++i) printf "%.3f\n", rand() * 20 - 10 }
  print 0 }' >"$work/batch.txt"

# keep NAME SECONDS: the best time of NAME so far, in $work/NAME.best.
keep() {
  if [ ! -f "$work/$1.best" ] || awk -v a="$2" -v b="$(cat "$work/$1.best")" 'BEGIN { exit !(a < b) }'; then
    echo "$2" >"$work/$1.best"
  fi
}

# run NAME COMMAND...: one run on the batch into a new file $work/NAME.out
# (emptying the old one would cost more than writing it).
run() {
  local name=$1
  shift
  rm -f "$work/$name.out"
  { time "$@" <"$work/batch.txt" >"$work/$name.out"; } 2>"$work/$name.time"
  keep "$name" "$(tail -n 1 "$work/$name.time")"
}

names="new plain"
commands=("$build/cramer" "$build/bench/cramer_iostream")
if [ -n "$old" ]; then
  names="$names old"
  commands+=("$old")
fi
for i in $(seq "$runs"); do
  k=0
  for name in $names; do
    run "$name" "${commands[$k]}"
    k=$((k + 1))
  done
  # The floor: the same bytes copied to a new file.
  rm -f "$work/copy.out"
  { time cat "$work/new.out" >"$work/copy.out"; } 2>"$work/copy.time"
  keep copy "$(cat "$work/copy.time")"
done

cmp "$work/plain.out" "$work/new.out" || echo "(the plain build's output differs!)"
[ -z "$old" ] || cmp "$work/old.out" "$work/new.out" || echo "(the output differs from before!)"

new=$(cat "$work/new.best")
echo "Batch of 100,000 3x3 systems ($(wc -c <"$work/batch.txt") bytes in," \
  "$(wc -c <"$work/new.out") out), best of $runs runs in turns:"
k=0
for name in $names; do
  /usr/bin/time -f %M -o "$work/$name.kib" "${commands[$k]}" <"$work/batch.txt" >/dev/null
  case $name in
    new) label="cramer" ;;
    plain) label="plain iostream build" ;;
    old) label="before ($old)" ;;
  esac
  awk -v label="$label" -v s="$(cat "$work/$name.best")" -v kib="$(cat "$work/$name.kib")" \
    -v new="$new" 'BEGIN {
    printf "  %-38s %6.3f s  %4.1f MiB", label, s, kib / 1024
    if (s != new) printf "  %5.1fx the time of cramer", s / new
    printf "\n" }'
  k=$((k + 1))
done
awk -v s="$(cat "$work/copy.best")" -v new="$new" 'BEGIN {
  printf "  %-38s %6.3f s  (cramer takes %.1fx that)\n", "copying the output (cat out > file)", s, new / s }'
