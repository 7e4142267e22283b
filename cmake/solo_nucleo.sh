#!/bin/sh
# Usage: solo_nucleo.sh NM OBJECT...
# The objects of the kernel files, each built for its own instruction set,
# must define no function or object of the standard library: the linker
# keeps one copy of such a symbol for the whole program, and may keep the one
# built with AVX-512 instructions for a processor that has none.
nm=$1
shift
status=0
for object in "$@"; do
  case "$object" in
    *minori_sse2.cpp.o* | *minori_avx2.cpp.o* | *minori_avx512.cpp.o*) ;;
    *) continue ;;
  esac
  # Defined symbols (upper case: global or weak) in namespace std.
  found=$("$nm" "$object" | awk '$2 ~ /^[A-Z]$/ && $2 != "U" && $3 ~ /^_Z(N[KVRO]*)?S[tabiods]/ { print $3 }')
  if [ -n "$found" ]; then
    echo "$object defines code of the standard library:" >&2
    echo "$found" >&2
    status=1
  fi
done
exit $status
