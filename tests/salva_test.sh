#!/bin/sh
# Usage: salva_test.sh TRANSCRIPTS_DIR COMMAND...
# --salva FILE keeps the session as it shows, in UTF-8 with LF line ends: the
# prompts, each line typed after its prompt, the drawing, the unknowns; the
# console gets the same bytes as without it. A FILE that cannot be written
# is refused before anything is read: status 2, one line on standard error.
transcripts=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
prompt="Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire dal programma: "

printf '1\n2\n4\n0\n' >"$work/in"
"$@" --salva "$work/copia.txt" <"$work/in" >"$work/out" 2>"$work/err"
status=$?
{
  printf '%s1\n' "$prompt"
  printf 'Inserirsci gli elementi della matrice dei coefficienti delle incognite:\na(0,0) = 2\n'
  printf 'Inserisci il vettore dei termini noti:\nb(0) = 4\n'
  printf 'Il programma proseguir\303\240 alla risoluzione del seguente sistema:\n'
  printf '\342\224\214\t \342\224\220 \342\224\214    \342\224\220   \342\224\214 \t \342\224\220\n'
  printf '\342\224\202 2\t \342\224\202 \342\224\202 x0 \342\224\202 = \342\224\202 4\t \342\224\202\n'
  printf '\342\224\224\t \342\224\230 \342\224\224    \342\224\230   \342\224\224 \t \342\224\230\n'
  printf '\nx0 = 2\n\n%s0\n' "$prompt"
} >"$work/expected"
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  echo "a run with --salva: status $status, standard error: $(cat "$work/err")"
  failed=1
fi
if ! cmp -s "$work/expected" "$work/copia.txt"; then
  echo "the copy differs from the session:"
  diff "$work/expected" "$work/copia.txt" | head -20
  failed=1
fi
"$@" <"$work/in" >"$work/plain"
if ! cmp -s "$work/plain" "$work/out"; then
  echo "the console got other bytes with --salva than without"
  failed=1
fi

# A longer dialogue: refused values, a solved system; the copy, without the
# lines typed, is the console's output in UTF-8.
"$@" --salva "$work/dialogo.txt" <"$transcripts/dialogue.in" >"$work/out"
if ! cmp -s "$transcripts/dialogue.out" "$work/out"; then
  echo "dialogue: the console's output changed with --salva"
  failed=1
fi
if ! grep -q "^${prompt}abc\$" "$work/dialogo.txt" || ! grep -q '^a(1,1) = 4$' "$work/dialogo.txt"; then
  echo "dialogue: a line typed is missing after its prompt:"
  head -5 "$work/dialogo.txt"
  failed=1
fi

mkdir "$work/sola"
for target in "$work/nessuna/cartella/copia.txt" "$work/sola"; do
  "$@" --salva "$target" <"$work/in" >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [ -s "$work/out" ] ||
     ! grep -q "^cramer: impossibile scrivere '$target'" "$work/err"; then
    echo "--salva $target: status $status, output $(wc -c <"$work/out") bytes, error: $(cat "$work/err")"
    failed=1
  fi
done
exit $failed
