#!/bin/sh
# Usage: io_failures.sh [--no-closed-output] TRANSCRIPTS_DIR COMMAND...
# A console that cannot be written or read is never a success: the program
# stops with status 1 and one line on standard error naming the cause; a run
# that goes well writes nothing there.
# --no-closed-output: the runner reopens a closed standard output on
# /dev/null before the program starts (node does), so that case says nothing.
closed_output=true
if [ "$1" = "--no-closed-output" ]; then
  closed_output=false
  shift
fi
input=$1/dialogue.in
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
prompt="Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire dal programma: "
cr=$(printf '\r')

# expect NAME STATUS MESSAGE: the last run's status, and its standard error:
# MESSAGE followed by the system's own text for the cause (empty: nothing).
expect() {
  if [ "$status" -ne "$2" ]; then
    echo "$1: exit status $status, expected $2"
    failed=1
  fi
  said=$(sed "s/$cr\$//" "$work/err")
  if [ -z "$3" ] && [ -n "$said" ]; then
    echo "$1: standard error should be empty, was: $said"
    failed=1
  fi
  if [ -n "$3" ] && ! printf '%s\n' "$said" | grep -qx "cramer: $3: ..*"; then
    echo "$1: standard error was: $said"
    echo "expected: cramer: $3: <cause>"
    failed=1
  fi
}

"$@" <"$input" >/dev/full 2>"$work/err"
status=$?
expect "disk full" 1 "impossibile scrivere sullo standard output"

if $closed_output; then
  "$@" <"$input" >&- 2>"$work/err"
  status=$?
  expect "output closed" 1 "impossibile scrivere sullo standard output"
else
  echo "skipped: output closed: the runner reopens a closed standard output"
fi

"$@" </ >"$work/out" 2>"$work/err"
status=$?
expect "input a directory" 1 "impossibile leggere lo standard input"
# What was written before the failure is not lost.
if [ "$(cat "$work/out")" != "$prompt" ]; then
  echo "input a directory: the prompt before the failed read is missing"
  failed=1
fi

"$@" <"$input" >"$work/out" 2>"$work/err"
status=$?
expect "normal run" 0 ""
exit $failed
