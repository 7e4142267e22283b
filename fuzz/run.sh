#!/bin/sh
# Usage: run.sh BUILD_DIR SECONDS
# Fuzzes each target for SECONDS, starting from the seed corpus in the
# repository and growing a working corpus in BUILD_DIR (the seeds stay as
# they are). A finding stops the run and leaves its input in BUILD_DIR.
set -eu
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# No stack recorded at each allocation: unwinding it took a fifth of every
# run. A finding is replayed by the sanitized tests, which name its stacks.
ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
export ASAN_OPTIONS
for target in readers dialogue opzioni scheda; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: $seconds s" >&2
  # A dialogue of a few systems reaches every path a longer one does, at a
  # fraction of the cost of each run.
  # A hang is a run over 30 s: the sanitized exact mode is some twenty
  # times slower than the program as released, where the slowest dialogue
  # found (k^6 beside 1e-309) takes a second.
  limit=""
  if [ "$target" = dialogue ]; then limit=-max_len=256; fi
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 -artifact_prefix="$build/" $limit \
    "$corpus" "$here/corpus/$target" 2>"$build/$target.log" || {
    tail -40 "$build/$target.log" >&2
    exit 1
  }
  grep -E '^Done [0-9]+ runs' "$build/$target.log"
done
