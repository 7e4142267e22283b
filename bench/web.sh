#!/bin/sh
# Usage: web.sh NATIVE_CRAMER CRAMER_JS
# The browser build under node (CRAMER_JS, WebAssembly, one thread) beside the
# native program held to one core, on the floating mode's systems of order 20
# and 24: best wall time of 3 each. Their outputs must be the same bytes.
set -eu
native=$1
wasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best() {  # COMMAND...: the best wall time of 3 runs on $work/system.txt
  best_wall=""
  for run in 1 2 3; do
    /usr/bin/time -f "%e" "$@" <"$work/system.txt" >"$work/out.txt" 2>"$work/time.txt"
    wall=$(tail -n 1 "$work/time.txt")
    if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall
    fi
  done
}

echo
echo "The browser build under node $(node --version) against the native build on one core (taskset -c 0):"
echo "| n | wasm under node | native, one core | wasm / native |"
echo "|---|---|---|---|"
for n in 20 24; do
  awk -v n="$n" 'BEGIN { srand(n); print n
    for (i = 0; i < n * n + n; ++i) print int(rand() * 19) - 9
    print 0 }' >"$work/system.txt"
  best node "$wasm"
  wasm_wall=$best_wall
  cp "$work/out.txt" "$work/wasm.txt"
  best taskset -c 0 "$native"
  native_wall=$best_wall
  cmp -s "$work/out.txt" "$work/wasm.txt" || echo "(n = $n: the outputs differ!)"
  awk -v n="$n" -v w="$wasm_wall" -v c="$native_wall" \
    'BEGIN { printf "| %d | %.2f s | %.2f s | %.1f |\n", n, w, c, w / (c > 0 ? c : 0.005) }'
done
