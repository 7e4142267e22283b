#!/bin/sh
# Usage: wine_console.sh WINE_WRAPPER CRAMER_EXE
# cramer.exe in a console, as a person at the keyboard meets it: Wine's
# console in a terminal (tmux), read through tmux's screen rather than the
# raw bytes. The drawing shows real glyphs and the error exit's pause waits
# for one key.
wine=$1
exe=$2
export LC_ALL=C.UTF-8
server="cramer-$$"
tmux() { command tmux -L "$server" "$@"; }
trap 'tmux kill-server 2>/dev/null' EXIT

screen() { tmux capture-pane -p -J -t console; }
# Waits (up to 60 s) until the screen shows the fixed string $1.
wait_for() {
  tries=0
  while ! screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
      echo "never shown: $1"
      screen
      exit 1
    fi
    sleep 0.1
  done
}
failed=0
expect_line() {
  if ! screen | grep -qxF -- "$1"; then
    echo "line not on the screen: $1"
    failed=1
  fi
}

tmux new-session -d -s console -x 160 -y 50 "'$wine' '$exe'; echo EXIT=\$?; sleep 60"
wait_for "altrimenti inserisci 0 per uscire dal programma:"
for key in 2 2 1 1 3 3 5; do
  tmux send-keys -t console "$key" Enter
done
wait_for "x1 = 1.4"
expect_line "Il programma proseguirà alla risoluzione del seguente sistema:"
expect_line "┌                ┐ ┌    ┐   ┌    ┐"
expect_line "│ 2     1        │ │ x0 │   │ 3  │"
expect_line "│ 1     3        │ │ x1 │ = │ 5  │"
expect_line "└                ┘ └    ┘   └    ┘"
expect_line "x0 = 0.8"

tmux send-keys -t console 2147483647 Enter
wait_for "Premere un tasto per continuare . . ."
expect_line "Errore nella funzione \"prendiMatrice\". Il programma verrà terminato."
sleep 1
if screen | grep -q "EXIT="; then
  echo "the pause did not wait for a key"
  failed=1
fi
tmux send-keys -t console x
wait_for "EXIT="
expect_line "EXIT=1"
exit $failed
