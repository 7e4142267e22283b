#!/bin/sh
# Builds the Debian binary package of a built cramer, with dpkg-deb.
# Usage: deb.sh OUTDIR BINARY MANPAGE VERSION COMPILER STRIP
# MANPAGE is cramer.1 with its version filled in; COMPILER is the one that
# built BINARY, which tells the architecture and where its C library is;
# STRIP is the strip of the same binutils. Prints the path of the package.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
outdir=$1 binary=$2 manpage=$3 version=$4 compiler=$5 strip=$6

# The changelog must say what this version brings before it is packaged.
newest=$(dpkg-parsechangelog -l "$here/changelog" -SVersion)
if [ "$newest" != "$version" ]; then
  echo "deb.sh: the newest entry of packaging/changelog is $newest, the program is $version" >&2
  exit 1
fi
maintainer=$(dpkg-parsechangelog -l "$here/changelog" -SMaintainer)
triplet=$("$compiler" -dumpmachine)
arch=$(dpkg-architecture -t"$triplet" -qDEB_HOST_ARCH 2>/dev/null)
libc_dir=$(dirname "$(readlink -f "$("$compiler" -print-file-name=libc.so.6)")")
# Every file dated by the changelog: the same sources give the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/debian/cramer
doc=$root/usr/share/doc/cramer
install -d -m 755 "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$doc"
install -m 755 "$binary" "$root/usr/bin/cramer"
"$strip" --remove-section=.comment --remove-section=.note "$root/usr/bin/cramer"
gzip -9n <"$manpage" >"$root/usr/share/man/man1/cramer.1.gz"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
cp "$here/copyright" "$doc/copyright"
# The GCC runtime is in the package only where it is linked statically.
if ! readelf -d "$binary" | grep -q 'NEEDED.*libstdc++'; then
  cat "$here/copyright-gcc" >>"$doc/copyright"
fi
chmod 644 "$doc/copyright" "$doc/changelog.gz" "$root/usr/share/man/man1/cramer.1.gz"

# The libraries' packages state the versions the program needs. A cross C
# library names its package with the architecture, which for a package of
# that same architecture goes without saying.
printf 'Source: cramer\n\nPackage: cramer\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -l"$libc_dir" debian/cramer/usr/bin/cramer |
  sed -n "s/^shlibs:Depends=//p" | sed "s/:$arch\([ ,]\|\$\)/\1/g")

{
  echo "Package: cramer"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: $maintainer"
  echo "Installed-Size: $(du -k -s "$root/usr" | cut -f1)"
  if [ -n "$depends" ]; then echo "Depends: $depends"; fi
  echo "Section: math"
  echo "Priority: optional"
  cat <<'EOF'
Description: solve linear systems by Cramer's rule, in Italian
 cramer is an interactive console program that solves square systems of
 linear equations A x = b by Cramer's rule. It asks, in Italian, for the
 dimension, the coefficients and the known terms one value per line, draws
 the system between box brackets and prints the unknowns, or says that the
 system has no solution or infinitely many.
 .
 Values may use a point or a comma as the decimal separator. The option -p
 shows the determinants; -e computes with exact fractions. Input may come
 from a file, one value per line.
EOF
} >"$root/DEBIAN/control"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$outdir"
deb=$outdir/cramer_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
