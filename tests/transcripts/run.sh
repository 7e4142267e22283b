#!/bin/sh
# Usage: run.sh [--crlf] [--locale NAME] TRANSCRIPT STATUS COMMAND...
# Feeds TRANSCRIPT.in to COMMAND and checks that it writes exactly
# TRANSCRIPT.out, on standard error exactly TRANSCRIPT.err (nothing at all
# where there is no such file), and exits with STATUS.
# With --crlf (a Windows program) every line must end in CR LF, and the
# output is compared once CR LF is read as LF. The program runs in the
# locale C, or NAME: what the machine's own says does not count.
crlf=false
LC_ALL=C
if [ "$1" = "--crlf" ]; then
  crlf=true
  shift
fi
if [ "$1" = "--locale" ]; then
  LC_ALL=$2
  shift 2
fi
export LC_ALL
transcript=$1
expected_status=$2
shift 2
actual=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$actual" "$actual.lf" "$errors"' EXIT
"$@" <"$transcript.in" >"$actual" 2>"$errors"
status=$?
failed=0
if $crlf; then
  cr=$(printf '\r')
  if [ "$(grep -c "$cr\$" "$actual")" -ne "$(wc -l <"$actual")" ]; then
    echo "a line does not end in CR LF"
    failed=1
  fi
  sed "s/$cr\$//" "$actual" >"$actual.lf"
  mv "$actual.lf" "$actual"
  sed "s/$cr\$//" "$errors" >"$actual.lf"
  mv "$actual.lf" "$errors"
fi
if ! cmp -s "$transcript.out" "$actual"; then
  echo "output differs from $transcript.out (expected, then actual):"
  diff "$transcript.out" "$actual" | cat -A | head -40
  failed=1
fi
if [ -f "$transcript.err" ]; then
  if ! cmp -s "$transcript.err" "$errors"; then
    echo "standard error differs from $transcript.err (expected, then actual):"
    diff "$transcript.err" "$errors" | cat -A | head -20
    failed=1
  fi
elif [ -s "$errors" ]; then
  echo "standard error is not empty:"
  head -20 "$errors"
  failed=1
fi
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
exit $failed
