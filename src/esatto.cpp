#include "esatto.hpp"

#include <cstddef>
#include <iostream>
#include <utility>
#include <vector>

#include "linalg.hpp"

namespace {

// Fraction-free (Bareiss) elimination of the n x (n + 1) integer matrix m in
// place, pivoting on the first non-zero entry of each column. Every entry
// stays an integer: each division is exact. Returns the rank of the first n
// columns; `sign` receives the sign of the row permutation.
std::size_t elimina(std::vector<Intero>& m, std::size_t n, int* sign) {
  const std::size_t width = n + 1;
  auto at = [&](std::size_t i, std::size_t j) -> Intero& { return m[i * width + j]; };
  Intero previous = 1;
  std::size_t rank = 0;
  *sign = 1;
  for (std::size_t c = 0; c < n && rank < n; ++c) {
    std::size_t pivot = rank;
    while (pivot < n && at(pivot, c) == 0) ++pivot;
    if (pivot == n) continue;
    if (pivot != rank) {
      for (std::size_t j = 0; j < width; ++j) std::swap(at(pivot, j), at(rank, j));
      *sign = -*sign;
    }
    for (std::size_t i = rank + 1; i < n; ++i) {
      for (std::size_t j = c + 1; j < width; ++j) {
        at(i, j) = (at(rank, c) * at(i, j) - at(i, c) * at(rank, j)) / previous;
      }
      at(i, c) = 0;
    }
    previous = at(rank, c);
    ++rank;
  }
  return rank;
}

}  // namespace

std::string testoEsatto(const Razionale& value) {
  std::string text = boost::multiprecision::numerator(value).str();
  const Intero& denominator = boost::multiprecision::denominator(value);
  if (denominator != 1) text += "/" + denominator.str();
  return text;
}

namespace {

// Each row of the n x n matrix a and of b (null: zeros) times the least
// common multiple of its denominators, into the n x (n + 1) integer matrix m:
// the same solutions, and det(A) times the returned product of the multipliers.
Razionale interi(const Razionale* a, const Razionale* b, std::size_t size, std::vector<Intero>& m) {
  m.assign(size * (size + 1), Intero(0));
  Razionale scale = 1;
  for (std::size_t i = 0; i < size; ++i) {
    Intero multiple = b == nullptr ? Intero(1) : boost::multiprecision::denominator(b[i]);
    for (std::size_t j = 0; j < size; ++j) {
      multiple = boost::multiprecision::lcm(multiple, boost::multiprecision::denominator(a[i * size + j]));
    }
    scale *= multiple;
    for (std::size_t j = 0; j <= size; ++j) {
      if (j == size && b == nullptr) continue;
      const Razionale& entry = j < size ? a[i * size + j] : b[i];
      m[i * (size + 1) + j] = boost::multiprecision::numerator(entry) *
                              (multiple / boost::multiprecision::denominator(entry));
    }
  }
  return scale;
}

}  // namespace

Razionale determinante(const Razionale* a, int n) {
  auto size = static_cast<std::size_t>(n);
  std::vector<Intero> m;
  Razionale scale = interi(a, nullptr, size, m);
  int sign;
  if (elimina(m, size, &sign) < size) return 0;
  return Razionale(sign * m[size * (size + 1) - 2]) / scale;
}

int risolvi(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinanti) {
  auto size = static_cast<std::size_t>(n);
  std::vector<Intero> m;
  Razionale scale = interi(a, b, size, m);
  int sign;
  std::size_t rank = elimina(m, size, &sign);
  auto at = [&](std::size_t i, std::size_t j) -> const Intero& { return m[i * (size + 1) + j]; };
  Razionale d = rank < size ? Razionale(0) : Razionale(sign * at(size - 1, size - 1)) / scale;
  if (determinanti != nullptr) determinanti[0] = d;
  if (x == nullptr) {
    std::cout << "Impossibile continuare l'esecuzione: memoria insufficiente.\n";
    return kSenzaMemoria;
  }
  if (rank < size) {
    // The rows past the rank are zero in A; b decides whether they hold.
    for (std::size_t i = rank; i < size; ++i) {
      if (at(i, size) != 0) return kNessunaSoluzione;
    }
    return kInfiniteSoluzioni;
  }
  for (std::size_t i = size; i-- > 0;) {
    Razionale sum = at(i, size);
    for (std::size_t j = i + 1; j < size; ++j) sum -= at(i, j) * x[j];
    x[i] = sum / at(i, i);
  }
  if (determinanti != nullptr) {
    for (std::size_t k = 0; k < size; ++k) determinanti[k + 1] = x[k] * d;
  }
  return kRisolto;
}
