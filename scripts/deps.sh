#!/bin/sh
# Checks the Debian packages the build needs and installs the missing ones
# (as root), or says which command would. Writes only to stderr, so that the
# program's own output stays clean under `make run`.
# Usage: deps.sh [check] [extra packages...]
# Without `check`: what `make run` and `make test` need, the native build and
# its tests. With it: also what `make check` adds (valgrind, the packages and
# their checks, the Windows and ARM cross builds and their emulators).
packages="cmake make g++ clang libclang-rt-14-dev libgtest-dev libeigen3-dev libboost-dev tmux"
if [ "$1" = check ]; then
  shift
  packages="$packages libbenchmark-dev time valgrind lintian mandoc groff-base dpkg-dev fakeroot \
zip unzip"
  # On x86-64 the Windows build (MinGW-w64, Wine) and the ARM build (the aarch64
  # cross compiler, qemu-user) are built and tested too; elsewhere they do not exist.
  if [ "$(dpkg --print-architecture 2>/dev/null)" = amd64 ]; then
    packages="$packages g++-mingw-w64-x86-64-posix wine64 g++-aarch64-linux-gnu qemu-user"
  fi
fi
packages="$packages $*"
missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
  exit 1
fi
echo "Installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update >&2 && apt-get install -y --no-install-recommends $missing >&2
