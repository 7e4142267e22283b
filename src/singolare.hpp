// The zero test of the real solver made sound: a D that reals cannot tell
// from rounding noise is decided from the exact values of the typed entries.
#pragma once

#include <vector>

#include "esito.hpp"
#include "input.hpp"
#include "razionale.hpp"

// Whether D = d * 2^scala, the expansion of the n*n matrix `a` in reals, may
// be rounding noise: zero, or no larger than the bound of the errors made in
// reading the entries from decimals and in expanding. Cheap; false is sure.
// False also where an entry is not finite: no exact value can be had then.
bool dubbio(const double* a, int n, double d, int scala);

// The exact values of the lines in `testi` (the n*n coefficients, then the n
// known terms), or of the reals read from them where the exact grammar
// refuses a line, into ea and eb. False where one is not finite.
bool valoriEsatti(const Testi& testi, const double* a, const double* b, int n,
                  std::vector<Razionale>* ea, std::vector<Razionale>* eb);

// The outcome of a system whose D was in doubt, from the exact values of the
// lines in `testi` (the n*n coefficients, then the n known terms; `a` and
// `b`, the reals read from them, where a line does not give one; where one
// of those is not finite, `esito` stands). An exact
// zero D gives infiniteSoluzioni or nessunaSoluzione from the exact ranks,
// stored in *rango_a and *rango_ab; a nonzero one gives unaSoluzione when
// d * 2^scala agrees with it to within 2^-24, else quasiSingolare. `esito` is the real solver's
// outcome.
Esito decidi(const Testi& testi, const double* a, const double* b, int n, Esito esito, double d,
             int scala, int* rango_a, int* rango_ab);
