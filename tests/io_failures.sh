#!/bin/sh
# Usage: io_failures.sh CRAMER TRANSCRIPTS_DIR
# A console that cannot be written or read is never a success: the program
# stops with status 1 and says why on standard error.
cramer=$1
input=$2/dialogue.in
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
prompt="Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire dal programma: "

# expect NAME STATUS STDERR: compares the last run with what it should be.
expect() {
  if [ "$status" -ne "$2" ]; then
    echo "$1: exit status $status, expected $2"
    failed=1
  fi
  if [ "$(cat "$work/err")" != "$3" ]; then
    echo "$1: standard error was:"
    cat "$work/err"
    echo "expected: $3"
    failed=1
  fi
}

"$cramer" <"$input" >/dev/full 2>"$work/err"
status=$?
expect "disk full" 1 "cramer: impossibile scrivere sullo standard output: No space left on device"

"$cramer" <"$input" >&- 2>"$work/err"
status=$?
expect "output closed" 1 "cramer: impossibile scrivere sullo standard output: Bad file descriptor"

"$cramer" </ >"$work/out" 2>"$work/err"
status=$?
expect "input a directory" 1 "cramer: impossibile leggere lo standard input: Is a directory"
# What was written before the failure is not lost.
if [ "$(cat "$work/out")" != "$prompt" ]; then
  echo "input a directory: the prompt before the failed read is missing"
  failed=1
fi

"$cramer" <"$input" >"$work/out" 2>"$work/err"
status=$?
expect "normal run" 0 ""
exit $failed
