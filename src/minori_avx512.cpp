// The kernel of minori_nucleo.inc, built for AVX512 (see CMakeLists.txt).
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "minori_x86.hpp"

namespace minori {
namespace avx512 {
constexpr std::size_t kLarghezza = 8;
#include "minori_nucleo.inc"
}  // namespace avx512

void riempiAvx512(const Lavoro& work) { avx512::riempi(work); }

}  // namespace minori
