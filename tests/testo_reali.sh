#!/bin/sh
# Usage: testo_reali.sh COUNT REFERENCE COMMAND...
# The texts of COUNT sample reals from COMMAND (a testo_reali built with the
# stand-ins for std::to_chars) must be the very bytes that REFERENCE (the same
# source built natively, with std::to_chars) writes.
count=$1
reference=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$reference" "$count" >"$work/expected" || { echo "the reference failed"; exit 1; }
"$@" "$count" >"$work/actual" || { echo "the program failed"; exit 1; }
[ "$(wc -l <"$work/expected")" -eq "$count" ] || { echo "the reference wrote too few lines"; exit 1; }
if ! cmp -s "$work/expected" "$work/actual"; then
  echo "the texts differ (value number, std::to_chars six digits and shortest, stand-ins):"
  paste -d ' ' "$work/expected" "$work/actual" | awk '$1 != $3 || $2 != $4 { print NR, $0 }' | head -20
  exit 1
fi
