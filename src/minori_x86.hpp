// The x86-64 builds of the kernel of minori_nucleo.inc, one per instruction
// set, each compiled with its own flag (see CMakeLists.txt).
#pragma once

#include "minori.hpp"

namespace minori {

void riempiSse2(const Lavoro& work);
void riempiAvx2(const Lavoro& work);
void riempiAvx512(const Lavoro& work);

}  // namespace minori
