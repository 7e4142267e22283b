// The kernels of an x86-64 processor: SSE2 always, AVX2 and AVX-512 when the
// processor running the program has them.
#include <vector>

#include "minori.hpp"
#include "minori_x86.hpp"

namespace minori {

std::vector<Variante> varianti() {
  std::vector<Variante> found{{"SSE2", riempiSse2}};
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) found.push_back({"AVX2", riempiAvx2});
  if (__builtin_cpu_supports("avx512f")) found.push_back({"AVX-512", riempiAvx512});
  return found;
}

}  // namespace minori
