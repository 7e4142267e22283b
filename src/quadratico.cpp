#include "quadratico.hpp"

#include <cstddef>
#include <utility>

bool nullo(const Quadratico& x) { return x.a == 0 && x.b == 0; }

bool operator==(const Quadratico& x, const Quadratico& y) { return x.a == y.a && x.b == y.b; }

Quadratico somma(const Quadratico& x, const Quadratico& y) { return {x.a + y.a, x.b + y.b}; }

Quadratico differenza(const Quadratico& x, const Quadratico& y) { return {x.a - y.a, x.b - y.b}; }

Quadratico prodotto(const Quadratico& x, const Quadratico& y, const Intero& d) {
  return {x.a * y.a + x.b * y.b * d, x.a * y.b + x.b * y.a};
}

Quadratico quoziente(const Quadratico& x, const Quadratico& y, const Intero& d) {
  const Razionale norm = y.a * y.a - y.b * y.b * d;
  Quadratico product = prodotto(x, {y.a, -y.b}, d);
  return {product.a / norm, product.b / norm};
}

int segnoReale(const Quadratico& x, const Intero& d) {
  const int sign_a = x.a > 0 ? 1 : x.a < 0 ? -1 : 0;
  const int sign_b = x.b > 0 ? 1 : x.b < 0 ? -1 : 0;
  if (sign_b == 0 || sign_a == sign_b) return sign_a != 0 ? sign_a : sign_b;
  if (sign_a == 0) return sign_b;
  // Opposite signs: the larger of a^2 and b^2 d has its way.
  const Razionale square_a = x.a * x.a;
  const Razionale square_b = x.b * x.b * d;
  return square_a > square_b ? sign_a : sign_b;  // never equal: √d is not rational
}

Quadratico valoreQuadratico(const Polinomio& p, const Quadratico& x, const Intero& d) {
  Quadratico value;
  for (std::size_t i = p.c.size(); i-- > 0;) {
    value = prodotto(value, x, d);
    value.a += p.c[i];
  }
  return value;
}

bool senzaQuadrati(const Intero& valore, Intero* m, Intero* d) {
  if (valore <= 0) return false;
  Intero rest = valore;
  Intero root = 1;
  Intero free = 1;
  // Every factor up to the cube root of what is left: what then remains
  // has at most two prime factors, both past that root.
  for (unsigned f = 2; Intero(f) * f * f <= rest; f += f == 2 ? 1 : 2) {
    if (f > kDivisoreMassimo) return false;
    bool odd = false;
    while (rest % f == 0) {
      rest /= f;
      odd = !odd;
      if (!odd) root *= f;
    }
    if (odd) free *= f;
  }
  // 1, a prime, two different primes, or the square of one.
  const Intero s = sqrt(rest);
  if (rest > 1 && s * s == rest) {
    root *= s;
  } else {
    free *= rest;
  }
  *m = std::move(root);
  *d = std::move(free);
  return true;
}

SistemaQuadratico risolviQuadratico(std::vector<Quadratico> a, std::vector<Quadratico> b, int n,
                                    const Intero& d) {
  const auto size = static_cast<std::size_t>(n);
  auto at = [&a, size](std::size_t i, std::size_t j) -> Quadratico& { return a[i * size + j]; };
  SistemaQuadratico result;
  std::vector<std::size_t> pivots;  // the pivot's column, row by row
  std::size_t row = 0;
  for (std::size_t col = 0; col < size && row < size; ++col) {
    std::size_t pivot = row;
    while (pivot < size && nullo(at(pivot, col))) ++pivot;
    if (pivot == size) continue;
    if (pivot != row) {
      for (std::size_t j = 0; j < size; ++j) std::swap(at(pivot, j), at(row, j));
      std::swap(b[pivot], b[row]);
    }
    // The pivot's row made 1 at the pivot, then cleared from every other row.
    const Quadratico head = at(row, col);
    for (std::size_t j = col; j < size; ++j) at(row, j) = quoziente(at(row, j), head, d);
    b[row] = quoziente(b[row], head, d);
    for (std::size_t i = 0; i < size; ++i) {
      if (i == row || nullo(at(i, col))) continue;
      const Quadratico factor = at(i, col);
      for (std::size_t j = col; j < size; ++j) {
        at(i, j) = differenza(at(i, j), prodotto(factor, at(row, j), d));
      }
      b[i] = differenza(b[i], prodotto(factor, b[row], d));
    }
    pivots.push_back(col);
    ++row;
  }
  result.rango_a = static_cast<int>(row);
  result.rango_ab = result.rango_a;
  for (std::size_t i = row; i < size; ++i) {
    if (!nullo(b[i])) result.rango_ab = result.rango_a + 1;
  }
  if (result.rango_ab != result.rango_a) return result;
  std::vector<bool> pivot_column(size, false);
  for (std::size_t col : pivots) pivot_column[col] = true;
  for (std::size_t j = 0; j < size; ++j) {
    if (!pivot_column[j]) result.parametri.push_back(static_cast<int>(j));
  }
  const std::size_t count = result.parametri.size();
  result.incognite.assign(size, std::vector<Quadratico>(count + 1));
  // A free unknown is its own parameter; a pivot's, its row's known term
  // less the free unknowns' columns.
  for (std::size_t f = 0; f < count; ++f) {
    result.incognite[static_cast<std::size_t>(result.parametri[f])][f + 1].a = 1;
  }
  for (std::size_t r = 0; r < pivots.size(); ++r) {
    std::vector<Quadratico>& x = result.incognite[pivots[r]];
    x[0] = b[r];
    for (std::size_t f = 0; f < count; ++f) {
      const Quadratico& c = at(r, static_cast<std::size_t>(result.parametri[f]));
      x[f + 1] = {-c.a, -c.b};
    }
  }
  return result;
}
