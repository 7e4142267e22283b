#!/bin/sh
# Runs a Windows program under Wine, headless, with a prefix of its own in the
# build folder (CRAMER_WINEPREFIX, else ./wineprefix), and Wine's own chatter off.
: "${WINEPREFIX:=${CRAMER_WINEPREFIX:-$PWD/wineprefix}}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko: a console program needs neither, and nothing is downloaded.
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
exec /usr/lib/wine/wine64 "$@"
