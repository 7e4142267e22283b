#!/bin/sh
# Usage: address_space.sh CRAMER
# Under an address-space limit (ulimit -v, prlimit --as) every allocation that
# fails, the exact mode's big numbers' included, ends the pass with the
# out-of-memory message and status 1: never an abort, never a line cut short.
cramer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
memory="Impossibile continuare l'esecuzione: memoria insufficiente."

# check NAME STAGE: the last run ended with status 1, the message and the
# error exit naming STAGE, as its last two lines, after a line of its own.
check() {
  if [ "$status" -ne 1 ]; then
    echo "$1: exit status $status, expected 1"
    failed=1
  fi
  tail -n 2 "$work/out" | iconv -f CP850 -t UTF-8 >"$work/tail"
  printf '%s\nErrore nella funzione "%s". Il programma verrà terminato.\n' "$memory" "$2" >"$work/expected"
  if ! cmp -s "$work/expected" "$work/tail"; then
    echo "$1: the output ends with:"
    tail -c 300 "$work/tail"
    failed=1
  fi
  if [ -s "$work/err" ]; then
    echo "$1: standard error: $(head -c 300 "$work/err")"
    failed=1
  fi
}

# 64 MB of address space: the program itself fits, these systems do not.
run() {
  prlimit --as=64000000 "$cramer" "$@" <"$work/in" >"$work/out" 2>"$work/err"
  status=$?
}

# The exact mode: 160,000 numbers of a thousand digits each are 70 MB.
awk 'BEGIN { print 400; for (i = 0; i < 400 * 401; ++i) print "1e999"; print 0 }' >"$work/in"
run -e
check "exact entry" prendiMatrice

# The floating mode: the table of minors of a 25x25 system is 256 MiB.
awk 'BEGIN { srand(25); print 25
  for (i = 0; i < 25 * 26; ++i) print int(rand() * 19) - 9
  print 0 }' >"$work/in"
run
check "floating solve" risolvi
run -e -p
grep -q '^x24 = ' "$work/out" || { echo "exact 25x25: not solved in 64 MB"; failed=1; }
# A worksheet whose making runs out of memory (its key, or its JSON, being
# solved): one line on standard error, status 1, and no sheet.
for output in --chiave=k --json; do
  (cd "$work" && prlimit --as=9000000 "$cramer" --genera 200 --dimensione 6 "$output" \
    >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -ne 1 ] || [ -s "$work/out" ] ||
    [ "$(cat "$work/err")" != "cramer: memoria insufficiente per la scheda" ]; then
    echo "worksheet $output out of memory: status $status, $(wc -c <"$work/out") bytes of sheet," \
      "standard error: $(head -c 300 "$work/err")"
    failed=1
  fi
done
exit $failed
