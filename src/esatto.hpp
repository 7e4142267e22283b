// Exact rational arithmetic for the exact mode: values read as the very
// numbers their text denotes, systems solved by fraction-free elimination,
// results written as integers or reduced fractions.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string>

using Razionale = boost::multiprecision::cpp_rational;

// Exponents beyond this magnitude are refused, so that no line costs
// unbounded time or memory.
inline constexpr int kEsponenteEsatto = 1000;

// Parses a whole NUL-terminated line: a number of the real grammar (sign,
// point or comma, exponent), or two of them as p/q. On success stores the
// exact value and returns true; false for q = 0, an exponent beyond
// kEsponenteEsatto, or a line outside the grammar (*value unchanged).
bool interpretaEsatto(const char* line, Razionale* value);

// "7", "-4", "9/2": the reduced fraction, its sign on the numerator.
std::string testoEsatto(const Razionale& value);

// Solves A x = b exactly (n >= 1; a and b present), with the outcomes of the
// floating solver: 0 solved, 1 infinitely many solutions, 2 none, -1 x absent
// (said on standard output). When `determinanti` is present (n + 1 entries)
// it receives det(A), then on outcome 0 the n determinants of Cramer's rule.
int risolvi(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinanti);
