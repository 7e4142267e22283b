// Exact rational arithmetic for the exact mode: systems solved from their
// residues modulo many primes, results written as integers or reduced
// fractions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "avanzamento.hpp"
#include "dialogo.hpp"
#include "esito.hpp"
#include "razionale.hpp"

// "7", "-4", "9/2": the reduced fraction, its sign on the numerator.
std::string testoEsatto(const Razionale& value);
// The same, by the name formato.hpp gives a real's text, for the writers of
// both kinds.
inline std::string testo(const Razionale& value) { return testoEsatto(value); }

// Solves A x = b exactly (n >= 1; a and b present), with the outcomes of the
// floating solver: unaSoluzione, infiniteSoluzioni, nessunaSoluzione, or
// senzaMemoria when x is absent (said on standard output). When
// `determinanti` is present (n + 1 entries) it receives det(A), then on
// unaSoluzione the n determinants of Cramer's rule.
// `avanzamento`, when present, follows the work.
Esito risolvi(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinanti,
              Avanzamento* avanzamento = nullptr);
// The same, a shortage said by `dialogo` rather than on standard output.
Esito risolvi(Dialogo& dialogo, Razionale* a, Razionale* b, Razionale* x, int n,
              Razionale* determinanti, Avanzamento* avanzamento = nullptr);

// The moduli of the exact solver: the i-th prime below 2^62, from the top.
std::uint64_t primoModulare(std::size_t i);

// The determinant of the n x n row-major matrix `a` (n >= 1), exactly.
Razionale determinante(const Razionale* a, int n);

// The real nearest `value` (to within a unit of its last bit) as m *
// 2^*esponente: *esponente is 0 where m is a normal real, else m is in
// [0.5, 1) and the exponent takes what reals cannot hold.
double realeDi(const Razionale& value, int* esponente);

// num / den as a reduced fraction (den not zero), reduced by Euclid's
// remainders: quick also when one of them is far longer than the other.
Razionale frazioneRidotta(const Intero& num, const Intero& den);

// Fraction-free (Bareiss) elimination of the rows x cols row-major integer
// matrix m in place, the pivots taken column by column from the left, only
// among the first `limit` rows and columns. After step k every entry below
// and right of the pivots is the minor of the pivot rows and columns with
// its own row and column added. Returns the pivot columns; *segno, when
// present, receives the sign of the row swaps made.
std::vector<std::size_t> eliminaSenzaFrazioni(std::vector<Intero>& m, std::size_t rows,
                                              std::size_t cols, std::size_t limit,
                                              int* segno = nullptr);

// The ranks of the n x n matrix a and of a with the column b beside it, by
// fraction-free elimination.
void ranghi(const Razionale* a, const Razionale* b, int n, int* rango_a, int* rango_ab);
