#!/bin/sh
# Usage: zip_test.sh ZIP VERSION SOURCE_DIR WINE READER
# The Windows zip: exactly its four files, the text ones with CR LF line
# ends, the license that of the sources, and a cramer.exe that runs a
# transcript under WINE and carries VERSION in its version resource.
zip=$1 version=$2 source=$3 wine=$4 reader=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "$*"
  failed=1
}

unzip -Z1 "$zip" | sort >"$work/files"
printf '%s\n' cramer.exe LEGGIMI.txt LICENSE.txt TERZE-PARTI.txt | sort >"$work/expected"
cmp -s "$work/expected" "$work/files" || fail "files: $(diff "$work/expected" "$work/files")"
unzip -q "$zip" -d "$work/zip"

cr=$(printf '\r')
for text in LEGGIMI.txt LICENSE.txt TERZE-PARTI.txt; do
  lines=$(wc -l <"$work/zip/$text")
  [ "$lines" -gt 0 ] && [ "$(grep -c "$cr\$" "$work/zip/$text")" -eq "$lines" ] ||
    fail "$text: not every line ends in CR LF"
done
sed "s/$cr\$//" "$work/zip/LICENSE.txt" | cmp -s - "$source/LICENSE" ||
  fail "LICENSE.txt is not the LICENSE of the sources"
grep -q "cramer $version per Windows" "$work/zip/LEGGIMI.txt" || fail "LEGGIMI.txt is not of $version"

exe=$work/zip/cramer.exe
sh "$source/tests/transcripts/run.sh" --crlf "$source/tests/transcripts/dialogue" 0 "$wine" "$exe" ||
  fail "transcript dialogue"
sh "$source/tests/version_resource.sh" "$version" "$wine" "$reader" "$exe" || fail "version resource"
exit $failed
