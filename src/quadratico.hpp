// Numbers a + b√d of the field Q(√d), a and b rational, d > 1 a whole
// number without square factors: the exact arithmetic of a system with a
// parameter at a zero p ± q√d of D(k) that is not rational.
#pragma once

#include <string>
#include <vector>

#include "polinomio.hpp"
#include "razionale.hpp"

// a + b√d; the field's d is given apart, to each operation that needs it.
struct Quadratico {
  Razionale a;
  Razionale b;
};

bool nullo(const Quadratico& x);
bool operator==(const Quadratico& x, const Quadratico& y);
Quadratico somma(const Quadratico& x, const Quadratico& y);
Quadratico differenza(const Quadratico& x, const Quadratico& y);
Quadratico prodotto(const Quadratico& x, const Quadratico& y, const Intero& d);
// x / y, y not zero: x times the conjugate a - b√d of y, over the rational
// a^2 - d b^2 (never zero, √d not being rational).
Quadratico quoziente(const Quadratico& x, const Quadratico& y, const Intero& d);

// The sign of the real number a + b√d: -1, 0 or 1, decided exactly.
int segnoReale(const Quadratico& x, const Intero& d);

// p(x), by Horner's rule.
Quadratico valoreQuadratico(const Polinomio& p, const Quadratico& x, const Intero& d);

// valore = m^2 d with d free of square factors (m, d > 0), for valore > 0;
// false when that cannot be told by trial divisions up to kDivisoreMassimo
// (what is left then may still hold the square of a larger prime).
inline constexpr unsigned kDivisoreMassimo = 1u << 16;
bool senzaQuadrati(const Intero& valore, Intero* m, Intero* d);

// The n x n row-major system A x = b over Q(√d), by Gauss-Jordan
// elimination with the pivots taken column by column from the left: the
// ranks of A and of (A|b); when they are equal, `parametri` are the unknowns
// outside the pivots' columns (ascending) and `incognite` every unknown as
// its constant and its coefficient of each parameter ([unknown][0: the
// constant, 1 + f: parameter f]); both empty for an impossible system.
struct SistemaQuadratico {
  int rango_a = 0;
  int rango_ab = 0;
  std::vector<int> parametri;
  std::vector<std::vector<Quadratico>> incognite;
  std::vector<std::string> nomi;  // each parameter's name
};
SistemaQuadratico risolviQuadratico(std::vector<Quadratico> a, std::vector<Quadratico> b, int n,
                                    const Intero& d);
