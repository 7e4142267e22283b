// The whole answer when D = 0, exactly: the ranks of A and of (A|b)
// justified by a nonzero minor and its bordered minors (Kronecker's
// theorem), and the solutions of an indeterminate system in parameters, by
// Cramer's rule on the reduced system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "razionale.hpp"
#include "sviluppo.hpp"

// Up to this order of system every minor is worked out along its first row;
// beyond it the bordered minors and the reduced D_k are given as values.
inline constexpr int kMinoriSvolti = 4;

// costante + the sum over j of coefficienti[j] times parameter j. A shorter
// list of coefficients counts as zeros after it. A form to be written may
// point at its parameters' names; sums and products keep the pointer.
template <typename Scalare>
struct LineareDi {
  Scalare costante{};
  std::vector<Scalare> coefficienti;
  const std::vector<std::string>* nomi = nullptr;
};
using Lineare = LineareDi<Razionale>;

// Sums and products of forms; a product needs one of the two constant,
// as every product of a determinant with a single parametric column is.
template <typename S>
LineareDi<S> operator+(const LineareDi<S>& x, const LineareDi<S>& y) {
  LineareDi<S> sum = x.coefficienti.size() >= y.coefficienti.size() ? x : y;
  const LineareDi<S>& other = x.coefficienti.size() >= y.coefficienti.size() ? y : x;
  sum.costante = x.costante + y.costante;
  sum.nomi = x.nomi != nullptr ? x.nomi : y.nomi;
  for (std::size_t j = 0; j < other.coefficienti.size(); ++j) {
    sum.coefficienti[j] = x.coefficienti.size() >= y.coefficienti.size()
                              ? x.coefficienti[j] + y.coefficienti[j]
                              : y.coefficienti[j] + x.coefficienti[j];
  }
  return sum;
}

template <typename S>
LineareDi<S> operator*(const LineareDi<S>& x, const S& factor) {
  LineareDi<S> product{x.costante * factor, {}, x.nomi};
  for (const S& c : x.coefficienti) product.coefficienti.push_back(c * factor);
  return product;
}

template <typename S>
LineareDi<S> operator-(const LineareDi<S>& x) {
  return x * S(-1);
}

template <typename S>
LineareDi<S> operator-(const LineareDi<S>& x, const LineareDi<S>& y) {
  return x + -y;
}

template <typename S>
bool costante(const LineareDi<S>& x) {
  for (const S& c : x.coefficienti) {
    if (c != 0) return false;
  }
  return true;
}

template <typename S>
LineareDi<S> operator*(const LineareDi<S>& x, const LineareDi<S>& y) {
  return costante(y) ? x * y.costante : y * x.costante;
}

template <typename S>
bool operator==(const LineareDi<S>& x, const LineareDi<S>& y) {
  return costante(x - y) && x.costante == y.costante;
}

// A minor of (A|b): its rows and columns ascending, column n standing for
// the known terms; its entries row by row; its determinant, expanded along
// the first row where worked (else `sviluppo` holds only the value).
struct Minore {
  std::vector<int> righe;
  std::vector<int> colonne;
  std::vector<Razionale> voci;
  Sviluppo<Razionale> sviluppo;
};

// Cramer's rule on the reduced system: the equations of the fundamental
// minor's rows, the unknowns outside its columns made parameters and brought
// to the right-hand side.
struct SoluzioneGenerale {
  std::vector<int> parametri;         // the unknown each parameter stands for, ascending
  std::vector<Lineare> termini;       // the right-hand side of each equation kept
  std::vector<Sviluppo<Lineare>> dk;  // D_k of each unknown of the minor's columns
  std::vector<Lineare> incognite;     // every unknown in the parameters
  std::vector<std::string> nomi;      // each parameter's name, as nomiLiberi chose it
};

// What decides a system whose D is zero. The fundamental minor has as
// columns the leftmost independent columns of A, as rows the topmost
// independent rows among those columns; it is empty when A is zero. Its
// bordered minors: every one inside A (all zero), then those with the known
// terms, in the order of the added row: all of them (zero) for a compatible
// system, the first nonzero one for an impossible one; when A is zero, the
// first nonzero known term alone.
struct Discussione {
  int rango_a = 0;
  int rango_ab = 0;
  bool svolti = false;  // whether the bordered minors and the D_k are worked
  Minore fondamentale;
  std::vector<Minore> orlati;
  std::optional<SoluzioneGenerale> generale;  // for an indeterminate system
};

// The discussion of the n x n system A x = b (n >= 1, det(A) = 0); minors
// are worked along their first row up to n = kMinoriSvolti, the
// fundamental one always.
Discussione discuti(const Razionale* a, const Razionale* b, int n);

// The names of p free parameters: t; t, s; t, s, u; beyond, t1 ... tp. A
// letter `occupata` already names something else (a system's parameter) and
// is skipped: with t taken, s; s, u; s, u, v; beyond, s1 ... sp.
std::vector<std::string> nomiLiberi(std::size_t p, char occupata = '\0');
