// Polynomials in one parameter with rational coefficients: the entries of a
// system with a parameter, its determinants, and the arithmetic that factors
// and reduces them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "razionale.hpp"

// c[0] + c[1] k + c[2] k^2 + ...; no trailing zero coefficient (zero is empty).
struct Polinomio {
  std::vector<Razionale> c;

  Polinomio() = default;
  Polinomio(Razionale value);
  static Polinomio monomio(Razionale coefficient, std::size_t power);

  bool zero() const { return c.empty(); }
  // The degree; -1 for zero.
  int grado() const { return static_cast<int>(c.size()) - 1; }
  const Razionale& guida() const { return c.back(); }
  void normalizza();  // drops trailing zeros
};

bool operator==(const Polinomio& p, const Polinomio& q);
Polinomio operator+(const Polinomio& p, const Polinomio& q);
Polinomio operator-(const Polinomio& p, const Polinomio& q);
Polinomio operator-(const Polinomio& p);
Polinomio operator*(const Polinomio& p, const Polinomio& q);

// p = quotient * d + remainder, the remainder's degree below d's (d not zero).
void dividi(const Polinomio& p, const Polinomio& d, Polinomio* quotient, Polinomio* remainder);

// The monic greatest common divisor (zero when both are).
Polinomio mcd(const Polinomio& p, const Polinomio& q);

Polinomio derivata(const Polinomio& p);
Razionale valore(const Polinomio& p, const Razionale& x);

// The polynomial times the positive rational that makes its coefficients
// integers with no common factor (zero stays zero).
Polinomio primitivo(const Polinomio& p);

// "k^2 - 3/2k + 1": the highest power first, a coefficient 1 not written, a
// fraction before the letter; "0" for zero. `lettera` names the parameter.
std::string testoPolinomio(const Polinomio& p, char lettera);
// The same text in its terms, each after the first with its sign: "k^2",
// " - 3/2k", " + 1"; where a long line may be broken.
std::vector<std::string> terminiPolinomio(const Polinomio& p, char lettera);

// An entry of a system with a parameter, for the dialogue's readers: the
// letter is set before it is read.
struct VoceParametrica {
  char lettera = 'k';
  Polinomio valore;
};
