#include "esatto.hpp"

#include <cstddef>
#include <iostream>
#include <utility>
#include <vector>

#include "input.hpp"
#include "linalg.hpp"

namespace {

using Intero = boost::multiprecision::cpp_int;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipSpace(const char* p) {
  while (isSpace(*p)) ++p;
  return p;
}

// One number of the real grammar from `p`, with the blanks around it. Returns
// where it stopped (the end, or what follows the number), or null when the
// text cannot be such a number.
const char* numero(const char* p, Razionale* value) {
  p = skipSpace(p);
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p = skipSpace(p + 1);

  Intero mantissa = 0;
  long scale = 0;  // digits after the separator
  bool separator = false;
  for (;; ++p) {
    if (isDigit(*p)) {
      mantissa = mantissa * 10 + (*p - '0');
      if (separator) ++scale;
    } else if (*p == '.' || *p == ',') {
      if (separator) return nullptr;
      separator = true;
    } else {
      break;
    }
  }
  p = skipSpace(p);

  long exponent = 0;
  if (*p == 'e' || *p == 'E') {
    p = skipSpace(p + 1);
    bool negative_exponent = *p == '-';
    if (*p == '-' || *p == '+') p = skipSpace(p + 1);
    bool space_seen = false;
    for (; isDigit(*p) || isSpace(*p); ++p) {
      if (isSpace(*p)) {
        space_seen = true;
        continue;
      }
      if (space_seen) return nullptr;
      exponent = exponent * 10 + (*p - '0');
      if (exponent > kEsponenteEsatto) return nullptr;
    }
    if (negative_exponent) exponent = -exponent;
  }

  long power = exponent - scale;
  Intero ten = boost::multiprecision::pow(Intero(10), static_cast<unsigned>(power < 0 ? -power : power));
  *value = power < 0 ? Razionale(mantissa, ten) : Razionale(mantissa * ten);
  if (negative) *value = -*value;
  return p;
}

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

bool interpretaEsatto(const char* line, Razionale* value) {
  Razionale p;
  const char* rest = numero(line, &p);
  if (rest == nullptr) return false;
  if (*rest == '\0') {
    *value = p;
    return true;
  }
  if (*rest != '/') return false;
  Razionale q;
  rest = numero(rest + 1, &q);
  if (rest == nullptr || *rest != '\0' || q == 0) return false;
  *value = p / q;
  return true;
}

std::string testoEsatto(const Razionale& value) {
  std::string text = boost::multiprecision::numerator(value).str();
  const Intero& denominator = boost::multiprecision::denominator(value);
  if (denominator != 1) text += "/" + denominator.str();
  return text;
}

int risolvi(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinanti) {
  auto size = static_cast<std::size_t>(n);
  // Each row times the least common multiple of its denominators: integers,
  // the same solutions, and det(A) times the product of the multipliers.
  std::vector<Intero> m(size * (size + 1));
  Razionale scale = 1;
  for (std::size_t i = 0; i < size; ++i) {
    Intero multiple = boost::multiprecision::denominator(b[i]);
    for (std::size_t j = 0; j < size; ++j) {
      multiple = boost::multiprecision::lcm(multiple, boost::multiprecision::denominator(a[i * size + j]));
    }
    scale *= multiple;
    for (std::size_t j = 0; j <= size; ++j) {
      const Razionale& entry = j < size ? a[i * size + j] : b[i];
      m[i * (size + 1) + j] = boost::multiprecision::numerator(entry) *
                              (multiple / boost::multiprecision::denominator(entry));
    }
  }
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
