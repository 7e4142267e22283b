// The exact mode's number: a fraction of two integers of any size.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

using Razionale = boost::multiprecision::cpp_rational;
using Intero = boost::multiprecision::cpp_int;

// Exponents beyond this magnitude are refused, so that no line costs
// unbounded time or memory.
inline constexpr int kEsponenteEsatto = 1000;
