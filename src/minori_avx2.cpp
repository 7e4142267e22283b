// The kernel of minori_nucleo.inc, built for AVX2 (see CMakeLists.txt).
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
namespace avx2 {
constexpr std::size_t kLarghezza = 4;
#include "minori_nucleo.inc"
}  // namespace avx2

void riempiAvx2(const Lavoro& work) { avx2::riempi(work); }

}  // namespace minori
