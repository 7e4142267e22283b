#!/bin/sh
# Usage: deb_test.sh DEB VERSION ARCH TRANSCRIPTS [RUNNER...]
# The Debian package DEB: its name, version and architecture, exactly the
# files it should hold, and, unpacked into a scratch folder, a program that
# runs a transcript byte for byte (through RUNNER, e.g. an emulator) and
# prints VERSION, with a manual page and a changelog of that version.
deb=$1 version=$2 arch=$3 transcripts=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "$*"
  failed=1
}

# FIELD|VALUE: the control fields dpkg-deb --info shows.
while IFS='|' read -r field expected; do
  actual=$(dpkg-deb --field "$deb" "$field")
  [ "$actual" = "$expected" ] || fail "$field is '$actual', expected '$expected'"
done <<ROWS
Package|cramer
Version|$version
Architecture|$arch
Section|math
ROWS
depends=$(dpkg-deb --field "$deb" Depends)
case "$depends" in
  *:*) fail "Depends names an architecture: $depends" ;;
esac
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 2 ] || fail "no long description"

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort >"$work/files"
sort >"$work/expected" <<'FILES'
./usr/bin/cramer
./usr/share/doc/cramer/changelog.gz
./usr/share/doc/cramer/copyright
./usr/share/man/man1/cramer.1.gz
FILES
cmp -s "$work/expected" "$work/files" || fail "files: $(diff "$work/expected" "$work/files")"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/cramer
sh "$transcripts/run.sh" "$transcripts/dialogue" 0 "$@" "$program" || fail "transcript dialogue"
said=$("$@" "$program" --version)
[ "$said" = "cramer $version" ] || fail "--version printed '$said', expected 'cramer $version'"
doc=$work/root/usr/share
zcat "$doc/man/man1/cramer.1.gz" >"$work/cramer.1"
mandoc -T lint -W warning "$work/cramer.1" || fail "the manual page does not lint clean"
grep -q "^\.TH CRAMER 1 .* \"cramer $version\"" "$work/cramer.1" || fail "the manual page is not of $version"
zcat "$doc/doc/cramer/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -SVersion)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
head -1 "$doc/doc/cramer/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
exit $failed
