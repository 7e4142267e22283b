// Exercises for a worksheet: square systems of small whole numbers that a
// student can solve by hand, the same for a seed on every build.
#pragma once

#include <cstdint>
#include <optional>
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

// Every exercise made here has coefficients in -9..9, no zero row or column and few zeros, known terms in
// -99..99; |D| from 1 to 99 up to n = 4, to 999 beyond, seldom 1; unknowns
// of a determined system whole in -9..9; the others of rank n - 1 (from
// n = 3 sometimes n - 2). A parametric one has k in one or two coefficients
// (k, k + c, 2k + c), sometimes in a known term, and a D(k) whose zeros
// are one or two whole numbers in -9..9, all of them.
//
// One place of a sheet: the dimension (2 to 6) and kind (never misto) that
// every version has there.
struct Posto {
  int n = 3;
  Tipo tipo = Tipo::determinato;
};

// What makes two exercises of a place equally hard: the band of |D| (1-9,
// 10-99, 100-999; 0 when D = 0, and for a parametric one its count of
// critical values), the band of the answer's largest numerator (1-9,
// 10-99, ...; 0 without one), the number of zero coefficients, and for
// D = 0 the rank of A.
struct Difficolta {
  int determinante = 0;
  int risposta = 0;
  int zeri = 0;
  int rango = 0;
  bool operator==(const Difficolta&) const = default;
};
// With `target`, the count may stop at the first measure that differs from
// it: the result then differs from it too, sooner.
Difficolta difficolta(const Esercizio& exercise, const Difficolta* target = nullptr);

// One try at an exercise of dimension n of one kind, as described above:
// none when it came out unfit. The worksheet's table of kinds holds them.
using Generatore = std::optional<Esercizio> (*)(Casuale& random, int n);
std::optional<Esercizio> generaDeterminato(Casuale& random, int n);
std::optional<Esercizio> generaImpossibile(Casuale& random, int n);
std::optional<Esercizio> generaIndeterminato(Casuale& random, int n);
std::optional<Esercizio> generaParametrico(Casuale& random, int n);

// `count` places of dimension n and kind `tipo`: misto is half determined,
// a quarter impossible, a quarter indeterminate (rounded), in an order drawn
// from `random`.
std::vector<Posto> posti(int count, int n, Tipo tipo, Casuale& random);

// The exercises of `versioni` versions of the places (versions[v][p]), all
// different even with their equations reordered; the versions' exercises of
// a place equally hard, each tried by `generatore(kind)`. None when, after
// many tries, no further different exercise is found: fewer exist than
// asked for.
std::optional<std::vector<std::vector<Esercizio>>> generaVersioni(const std::vector<Posto>& places,
                                                                  int versioni, std::uint64_t seme,
                                                                  Generatore (*generatore)(Tipo));
