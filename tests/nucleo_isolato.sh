#!/bin/sh
# The kernels built for wider instruction sets (AVX2, AVX-512) define only
# their own functions: a standard-library function defined there (a weak
# std::fill that the compiler did not inline) could be the copy the linker
# keeps for the whole program, and then a processor without those
# instructions would crash wherever the program calls it.
# Usage: nucleo_isolato.sh NM OBJECT... (the objects may come as one
# argument, separated by semicolons, as CMake passes a list)
nm=$1
shift
checked=0
status=0
for object in $(printf '%s\n' "$@" | tr ';' '\n'); do
  case $object in
    *minori_avx2.cpp.o|*minori_avx2.cpp.obj|*minori_avx512.cpp.o|*minori_avx512.cpp.obj) ;;
    *) continue ;;
  esac
  checked=$((checked + 1))
  # Each defined function's name (code: the types T, t, W and w; data such
  # as a sanitizer's type information runs no instruction), without its
  # template arguments and its parameters: what is left names its scope.
  names=$("$nm" -C --defined-only "$object" |
    awk 'substr($0, 18, 1) ~ /[TtWw]/ { s = substr($0, 20)
      while (s ~ /<[^<>]*>/) gsub(/<[^<>]*>/, "", s); sub(/\(.*/, "", s); print s }')
  bad=$(printf '%s\n' "$names" | grep -E '(^| )std::' || true)
  if [ -n "$bad" ]; then
    echo "FAILED: $object defines standard-library symbols:"
    printf '%s\n' "$bad" | head -20
    status=1
  fi
done
if [ "$checked" -ne 2 ]; then
  echo "FAILED: $checked kernel objects found among the library's, not 2"
  exit 1
fi
[ "$status" -eq 0 ] && echo "ok: $checked kernel objects define no standard-library symbol"
exit $status
