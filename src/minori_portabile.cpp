// The kernel of minori_nucleo.inc for every processor but x86-64, in vectors
// of two reals: the compiler makes them NEON on ARM, plain code elsewhere.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "minori.hpp"

namespace minori {
namespace portabile {
constexpr std::size_t kLarghezza = 2;
#include "minori_nucleo.inc"
}  // namespace portabile

std::vector<Variante> varianti() { return {{"portable, 2 reals a vector", portabile::riempi}}; }

}  // namespace minori
