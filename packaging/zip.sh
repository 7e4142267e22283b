#!/bin/sh
# Builds the Windows zip of a built cramer.exe: the program, the Italian guide,
# the license and the third-party notices, the text files with CR LF line ends.
# Usage: zip.sh OUTDIR EXE VERSION COMPILER STRIP
# COMPILER is the one that built EXE, which tells whose runtime is linked in;
# STRIP is the strip of the same binutils. Prints the path of the zip.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
outdir=$1 exe=$2 version=$3 compiler=$4 strip=$5
# Every file dated by the changelog, cramer.exe's header too (strip writes
# it): the same sources give the same zip.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
runtime=$(readlink -f "$("$compiler" -print-file-name=libmingwex.a)")
runtime_package=$(dpkg -S "$runtime" | cut -d: -f1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=$work/files
mkdir "$files"

# windows FILE: FILE as Windows text, CR LF, with a byte order mark when it is
# not plain ASCII, so that Notepad reads it as UTF-8.
windows() {
  if LC_ALL=C grep -q "$(printf '[^\t -~]')" "$1"; then printf '\357\273\277'; fi
  sed 's/$/\r/' "$1"
}
# section TITLE: a heading of the notices.
section() {
  printf '\n\n%s\n' "$1"
  echo "$1" | sed 's/./=/g'
  echo
}

"$strip" -o "$files/cramer.exe" "$exe"
sed "s/@VERSION@/$version/" "$here/LEGGIMI.txt" >"$work/LEGGIMI.txt"
windows "$work/LEGGIMI.txt" >"$files/LEGGIMI.txt"
windows "$here/../LICENSE" >"$files/LICENSE.txt"
{
  cat "$here/TERZE-PARTI.txt"
  section "1. cramer, Boost, Eigen, GCC"
  cat "$here/copyright" "$here/copyright-gcc"
  section "2. Mozilla Public License 2.0"
  cat /usr/share/common-licenses/MPL-2.0
  section "3. Apache License 2.0"
  cat /usr/share/common-licenses/Apache-2.0
  section "4. MinGW-w64 ($runtime_package)"
  cat "/usr/share/doc/$runtime_package/copyright"
} >"$work/TERZE-PARTI.txt"
windows "$work/TERZE-PARTI.txt" >"$files/TERZE-PARTI.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$files"/*

mkdir -p "$outdir"
zip=$(cd "$outdir" && pwd)/cramer-$version-win64.zip
rm -f "$zip"
(cd "$files" && TZ=UTC zip -X -q "$zip" cramer.exe LEGGIMI.txt LICENSE.txt TERZE-PARTI.txt)
echo "$zip"
