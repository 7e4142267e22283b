// Systems with a parameter: the discussion "al variare di k", exact over the
// rationals. D(k) and each D_i(k), D(k) factored over its rational zeros
// and its factors of degree 2, the solution for every other k, and each
// zero discussed apart: a rational one over the rationals, one p ± q√d over
// Q(√d).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "discussione.hpp"
#include "polinomio.hpp"
#include "quadratico.hpp"
#include "razionale.hpp"

// The largest system the discussion takes: its determinants are worked by
// fraction-free elimination over the polynomials.
inline constexpr int kParametroMassimo = 10;

// The highest degree in k the discussion takes for D(k) and each D_i(k):
// beyond it their zeros would cost more than anyone waits.
inline constexpr int kGradoMassimo = 40;

// A bound on the degree of D(k) and of each D_i(k): the sum over the rows
// of the highest degree in each row of (A|b).
int gradoPossibile(const Polinomio* a, const Polinomio* b, int n);

// A factor of degree 2 of resto with real zeros: c k^2 + e k + f (integers
// with no common factor, c > 0), its multiplicity in resto, and its zeros
// p - q√d and p + q√d (q > 0, d > 1 without square factors), with the
// reals nearest them as altre_radici gives them.
struct FattoreQuadratico {
  Polinomio fattore;
  int molteplicita = 1;
  Razionale p;
  Razionale q;
  Intero d;
  double vicini[2] = {0, 0};
};

// D(k) = costante * (k - radici[0])^molteplicita[0] * ... * resto, where
// resto has integer coefficients with no common factor, a positive leading
// one and no rational zero; altre_radici are its real zeros, ascending,
// each the real nearest to it. quadratici are the factors of degree 2 of
// resto with real zeros, as far as they are found, by p and then by q√d:
// their zeros are among altre_radici, and written exactly.
struct Fattorizzazione {
  bool completa = true;  // false when the zeros were out of reach: nothing else holds
  Razionale costante;
  std::vector<Razionale> radici;  // ascending
  std::vector<int> molteplicita;
  Polinomio resto;
  std::vector<double> altre_radici;
  std::vector<FattoreQuadratico> quadratici;
};

// x_i(k) = numeratore / denominatore, reduced: integer coefficients with no
// common factor, the denominator's leading coefficient positive.
struct Frazione {
  Polinomio numeratore;
  Polinomio denominatore;
};

// The system at a critical value of k, with its answer for a zero D.
struct CasoCritico {
  Razionale k;
  std::vector<Razionale> a, b;
  Discussione discussione;
};

// The system at a zero p + segno q√d of the factor quadratici[fattore]:
// its ranks and, when indeterminate, its solutions, exactly over Q(√d)
// (see risolviQuadratico).
struct CasoIrrazionale {
  std::size_t fattore = 0;
  int segno = 1;
  SistemaQuadratico sistema;
};

// When D(k) is zero for every k: the minor M of A that gives the rank for a
// generic k (its rows and columns, its determinant), and when the system is
// then indeterminate its solutions for every k where M is not zero: each
// unknown as a constant and a coefficient per parameter, reduced fractions
// (the parameters stand for the unknowns outside M's columns).
struct GeneraleParametrica {
  std::vector<int> righe, colonne;
  Polinomio minore;
  std::vector<int> parametri;
  std::vector<std::vector<Frazione>> incognite;  // [unknown][0: constant, 1 + f: parameter f]
  std::vector<std::string> nomi;                 // each parameter's name
};

// The whole discussion of A(k) x = b(k), n x n (1 <= n <= kParametroMassimo).
// When D(k) is zero for every k, `identicamente_nullo` says so; rango_a and
// rango_ab are then the ranks for a generic k, `generale` the minor that
// gives them (none when A is zero for every k) and the solutions, and the
// critical values (in `fattori`, with their cases) are where the ranks may
// change: the zeros of M and, for a system impossible for a generic k, the
// common zeros of M's bordered minors with the known terms.
struct DiscussioneParametrica {
  Polinomio d;
  std::vector<Polinomio> minori;  // of A's first row, for D's expansion
  std::vector<Polinomio> dk;
  bool identicamente_nullo = false;
  Fattorizzazione fattori;
  std::vector<Frazione> incognite;
  std::vector<CasoCritico> casi;
  // Two per factor of fattori.quadratici, ascending by their zero.
  std::vector<CasoIrrazionale> casi_irrazionali;
  int rango_a = 0;
  int rango_ab = 0;
  std::optional<GeneraleParametrica> generale;
};

// Its free parameters, at every k and at each critical value, are named by
// nomiLiberi around the parameter's letter `lettera`.
DiscussioneParametrica discutiParametro(const Polinomio* a, const Polinomio* b, int n,
                                        char lettera = 'k');

// The determinant of the n x n row-major matrix of polynomials, exactly.
Polinomio determinantePolinomi(std::vector<Polinomio> m, int n);

// D = costante * product of (k - r)^m * resto, as above; not `completa`
// when D's coefficients are too large, or its zeros too close, to be
// found exactly in a bounded time.
Fattorizzazione fattorizza(const Polinomio& d);

// The zero of the factor f on the side `segno` (-1 the lower, 1 the upper):
// p + segno q√d, as a number of Q(√d).
Quadratico zeroQuadratico(const FattoreQuadratico& f, int segno);

// p / q reduced as Frazione says (q not zero).
Frazione riduci(const Polinomio& p, const Polinomio& q);
