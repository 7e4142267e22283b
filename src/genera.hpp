// Exercises for a worksheet: square systems of small whole numbers that a
// student can solve by hand, the same for a seed on every build.
#pragma once

#include <cstdint>
#include <vector>

#include "polinomio.hpp"
#include "tipo.hpp"

// The project's own generator (xoshiro256**, seeded through splitmix64):
// the same numbers for a seed with every compiler and library.
class Casuale {
 public:
  explicit Casuale(std::uint64_t seme);
  std::uint64_t prossimo();
  // A whole number from lo to hi, each as likely (lo <= hi).
  int tra(int lo, int hi);

 private:
  std::uint64_t s_[4];
};

// One exercise: n x n coefficients row by row and n known terms; `tipo` is
// never misto. A parametric one has its entries in `ak` and `bk`,
// polynomials in k, and `a` and `b` empty.
struct Esercizio {
  int n = 0;
  Tipo tipo = Tipo::determinato;
  std::vector<int> a;
  std::vector<int> b;
  std::vector<Polinomio> ak;
  std::vector<Polinomio> bk;
};

// `count` exercises of dimension n (2 to 6) and kind `tipo` (misto mixes the
// other three), all different even with their equations reordered.
// Coefficients in -9..9, no zero row or column and few zeros, known terms in
// -99..99; |D| from 1 to 99 up to n = 4, to 999 beyond, seldom 1; unknowns
// of a determined system whole in -9..9; the others of rank n - 1 (from
// n = 3 sometimes n - 2). A parametric one has k in one or two coefficients
// (k, k + c, 2k + c), sometimes in a known term, and a D(k) whose zeros
// are one or two whole numbers in -9..9, all of them.
std::vector<Esercizio> generaEsercizi(int count, int n, Tipo tipo, std::uint64_t seme);
