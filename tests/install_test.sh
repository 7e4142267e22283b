#!/bin/sh
# Usage: install_test.sh BUILD_DIR
# `cmake --install` puts the program in bin and its manual page in
# share/man/man1, where `man` finds it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work" >/dev/null || exit 1
failed=0
for file in bin/cramer share/man/man1/cramer.1; do
  if [ ! -f "$work/$file" ]; then
    echo "not installed: $file"
    failed=1
  fi
done
MANPATH=$work/share/man man -w cramer | grep -qx "$work/share/man/man1/cramer.1" ||
  { echo "man does not find the page"; failed=1; }
exit $failed
