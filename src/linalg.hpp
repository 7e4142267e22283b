// Linear algebra: the determinant by cofactor expansion along the first row,
// and the solution of A x = b by Cramer's rule.
#pragma once

#include <cstddef>

#include "avanzamento.hpp"
#include "dialogo.hpp"
#include "esito.hpp"
#include "platform.hpp"
#include "prima_riga.hpp"

// Determinant of the n*n row-major matrix `a` (n >= 1), bit for bit the value
// of the expansion along the first row, columns summed from 0 up. `a` is only
// read. Not-a-number when its working memory cannot be had.
double det(double* a, int n);

// Solves A x = b (n >= 1; a and b present) by Cramer's rule into x. A zero
// determinant gives nessunaSoluzione when the finite system is inconsistent,
// infiniteSoluzioni otherwise; x is written only on unaSoluzione. a and b are
// only read. On senzaMemoria it has said why.
Esito risolvi(double* a, double* b, double* x, int n);

// The same; when `determinanti` is present (n + 1 reals) it receives det(A),
// then on unaSoluzione the n determinants of Cramer's rule, the very reals that
// were divided. `disponibile` tells how many bytes of memory can still be had:
// the solver takes fewer threads rather than more than that. `avanzamento`,
// when present, follows the work. When the entries are finite but D or a D_k
// under- or overflows, the system is solved again with its rows scaled by
// powers of two: the unknowns come from the scaled determinants, which
// `determinanti` then holds, and `scala` (when present; else 0) receives
// the power of two that gives the true ones, D = determinanti[0] * 2^scala.
// When even those leave the range, or D was no zero before and is after,
// the outcome is fuoriIntervallo: reals cannot tell. `prima_riga`, when present, receives
// the minors and ranks above, those of the scaled system after a scaling.
Esito risolvi(double* a, double* b, double* x, int n, double* determinanti,
              std::size_t (*disponibile)() = memoriaDisponibile, Avanzamento* avanzamento = nullptr,
              int* scala = nullptr, PrimaRiga* prima_riga = nullptr);
// The same, a shortage said by `dialogo` rather than on standard output.
Esito risolvi(Dialogo& dialogo, double* a, double* b, double* x, int n, double* determinanti,
              std::size_t (*disponibile)() = memoriaDisponibile, Avanzamento* avanzamento = nullptr,
              int* scala = nullptr, PrimaRiga* prima_riga = nullptr);
