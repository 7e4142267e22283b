#!/bin/sh
# Usage: version_resource.sh VERSION WINE READER PROGRAM
# The version resource of PROGRAM (a cramer.exe), as READER reads it back
# through Windows' own GetFileVersionInfoW under WINE, must carry the number
# that PROGRAM's --version prints, which must be VERSION.
version=$1 wine=$2 reader=$3 program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

said=$("$wine" "$program" --version | tr -d '\r')
if [ "$said" != "cramer $version" ]; then
  echo "--version printed '$said', expected 'cramer $version'"
  failed=1
fi
number=${said#cramer }
if ! "$wine" "$reader" "$program" | tr -d '\r' >"$work/fields"; then
  echo "no version resource in $program"
  exit 1
fi

# NAME|VALUE: what Windows' Properties -> Details must show.
while IFS='|' read -r name expected; do
  actual=$(sed -n "s/^$name=//p" "$work/fields")
  if [ "$actual" != "$expected" ]; then
    echo "$name is '$actual', expected '$expected'"
    failed=1
  fi
done <<ROWS
FILEVERSION|$number.0
PRODUCTVERSION|$number.0
FileVersion|$number
ProductVersion|$number
Translation|041004b0
FileDescription|Risolve sistemi lineari con la regola di Cramer
ProductName|cramer
OriginalFilename|cramer.exe
LegalCopyright|Copyright (c) 2026 the cramer authors, licenza MIT
ROWS
[ "$failed" -ne 0 ] && cat "$work/fields"
exit $failed
