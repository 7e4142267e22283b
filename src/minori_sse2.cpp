// The kernel of minori_nucleo.inc, built for SSE2 (see CMakeLists.txt).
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
namespace sse2 {
constexpr std::size_t kLarghezza = 2;
#include "minori_nucleo.inc"
}  // namespace sse2

void riempiSse2(const Lavoro& work) { sse2::riempi(work); }

}  // namespace minori
