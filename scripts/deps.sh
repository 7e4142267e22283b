#!/bin/sh
# Checks the Debian packages the build needs and installs the missing ones
# (as root), or says which command would. Writes only to stderr, so that the
# program's own output stays clean under `make run`.
# Usage: deps.sh [check|web] [extra packages...]
# Without either: what `make run` and `make test` need, the native build and
# its tests. With `web`: also the browser build's (Emscripten, node, and the
# npm packages of web/package-lock.json, installed with `npm ci`). With
# `check`: also what `make check` adds (valgrind, the packages and their
# checks, the browser build and Chromium for its test with poppler's tools,
# which read back the page's printed PDF, the Windows and ARM cross builds
# and their emulators).
packages="cmake make g++ clang libclang-rt-14-dev libgtest-dev libeigen3-dev libboost-dev tmux"
web=false
if [ "$1" = web ] || [ "$1" = check ]; then
  web=true
  packages="$packages emscripten nodejs"
  # node's own packages may bring npm with them; Debian's is for Debian's node.
  command -v npm >/dev/null 2>&1 || packages="$packages npm"
fi
if [ "$1" = web ]; then
  shift
fi
if [ "$1" = check ]; then
  shift
  packages="$packages libbenchmark-dev time valgrind lintian mandoc groff-base dpkg-dev fakeroot \
zip unzip chromium poppler-utils"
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
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
    exit 1
  fi
  echo "Installing:$missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  # Another apt-get may hold the lock for a while: wait for it.
  apt-get update >&2 &&
    apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends $missing >&2 || exit 1
fi
# The npm packages as the lock file pins them, again whenever it changes.
if $web; then
  web_dir=$(dirname "$0")/../web
  if [ ! -f "$web_dir/node_modules/.package-lock.json" ] ||
     [ "$web_dir/package-lock.json" -nt "$web_dir/node_modules/.package-lock.json" ]; then
    echo "Installing the npm packages of web/package-lock.json" >&2
    (cd "$web_dir" && npm ci --ignore-scripts --no-audit --no-fund >&2) || exit 1
  fi
fi
