#include "esatto.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "dialogo.hpp"
#include "esito.hpp"

namespace {

// The ranks of the n x n integer matrix in the first columns of m and of all
// of m, by fraction-free elimination in place: past A's rank its rows are
// zero in A's columns, and the last column adds one rank where it is not.
void ranghiInteri(std::vector<Intero>& m, std::size_t n, int* rango_a, int* rango_ab) {
  std::size_t rank = eliminaSenzaFrazioni(m, n, n + 1, n).size();
  bool more = false;
  for (std::size_t i = rank; i < n; ++i) more = more || m[i * (n + 1) + n] != 0;
  *rango_a = static_cast<int>(rank);
  *rango_ab = static_cast<int>(rank) + (more ? 1 : 0);
}

}  // namespace

std::string testoEsatto(const Razionale& value) {
  std::string text = boost::multiprecision::numerator(value).str();
  const Intero& denominator = boost::multiprecision::denominator(value);
  if (denominator != 1) text += "/" + denominator.str();
  return text;
}

namespace {

using Primo = std::uint64_t;

// The greatest common divisor by Euclid's remainders, never negative: much
// faster than the library's own when one number is far longer than the other.
Intero mcd(Intero a, Intero b) {
  a = boost::multiprecision::abs(a);
  b = boost::multiprecision::abs(b);
  if (a <= UINT64_MAX && b <= UINT64_MAX) {
    return std::gcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
  }
  while (b != 0) {
    a %= b;
    std::swap(a, b);
  }
  return a;
}

// num / den reduced (den not zero). The library reduces every fraction it
// makes by a binary gcd, whose cost grows with the longer number even where
// nothing is left to take out: a whole number is made as one, and where one
// number is far longer than the other Euclid's remainders reduce it first.
// Two long numbers of like length are left to the library alone.
Razionale frazione(Intero num, Intero den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::size_t shorter = num == 0 ? 0 : boost::multiprecision::msb(boost::multiprecision::abs(num));
  std::size_t longer = boost::multiprecision::msb(den);
  if (shorter > longer) std::swap(shorter, longer);
  if (shorter > 4096 && longer < 2 * shorter) return Razionale(num, den);
  Intero g = mcd(num, den);
  if (g != 1) {
    num /= g;
    den /= g;
  }
  if (den == 1) return Razionale(num);
  return Razionale(num, den);
}

// The system as integers: M = diag(rho) A diag(sigma), with b' = diag(rho) b
// as its column n, so that M y = b' gives x = diag(sigma) y and
// det(A) = det(M) / (prod rho * prod sigma). Each column is cleared of its
// denominators and each row of b's, then rows and columns are divided by
// their common content: what the entries share never grows the arithmetic.
// The factors stay unreduced integer fractions until the results.
struct Interi {
  std::size_t n;
  std::vector<Intero> m;  // n x (n + 1), row-major
  std::vector<Intero> sigma_num, sigma_den;
  Intero scale_num = 1, scale_den = 1;  // prod rho * prod sigma
};

Interi interi(const Razionale* a, const Razionale* b, std::size_t n) {
  using boost::multiprecision::denominator;
  using boost::multiprecision::numerator;
  const std::size_t width = n + 1;
  Interi s{n, std::vector<Intero>(n * width), std::vector<Intero>(n, Intero(1)),
           std::vector<Intero>(n, Intero(1))};
  std::vector<Intero>& columns = s.sigma_num;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const Intero& d = denominator(a[i * n + j]);
      if (d != 1) columns[j] = columns[j] / mcd(columns[j], d) * d;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Intero row = b == nullptr ? Intero(1) : denominator(b[i]);
    Intero content = 0;
    for (std::size_t j = 0; j <= n; ++j) {
      Intero& entry = s.m[i * width + j];
      if (j < n) {
        entry = numerator(a[i * n + j]) * (columns[j] / denominator(a[i * n + j])) * row;
      } else if (b != nullptr) {
        entry = numerator(b[i]);
      }
      if (content != 1) content = mcd(content, entry);
    }
    if (content > 1) {
      for (std::size_t j = 0; j <= n; ++j) s.m[i * width + j] /= content;
      s.scale_den *= content;
    }
    s.scale_num *= row;
  }
  for (std::size_t j = 0; j < n; ++j) {
    Intero content = 0;
    for (std::size_t i = 0; i < n && content != 1; ++i) content = mcd(content, s.m[i * width + j]);
    if (content > 1) {
      for (std::size_t i = 0; i < n; ++i) s.m[i * width + j] /= content;
      s.sigma_den[j] = content;
    }
    s.scale_num *= s.sigma_num[j];
    s.scale_den *= s.sigma_den[j];
  }
  return s;
}

Primo moltiplica(Primo a, Primo b, Primo p) {
  return static_cast<Primo>(static_cast<unsigned __int128>(a) * b % p);
}

Primo potenza(Primo base, Primo e, Primo p) {
  Primo result = 1;
  for (; e != 0; e >>= 1) {
    if (e & 1) result = moltiplica(result, base, p);
    base = moltiplica(base, base, p);
  }
  return result;
}

// a^-1 modulo p (a not zero), by the extended Euclid: every quotient and
// coefficient fits in 64 bits, and no 128-bit division is needed.
Primo inverso(Primo a, Primo p) {
  std::int64_t t = 0, next_t = 1;
  Primo r = p, next_r = a;
  while (next_r != 0) {
    Primo q = r / next_r;
    std::int64_t step = t - static_cast<std::int64_t>(q) * next_t;
    t = next_t;
    next_t = step;
    Primo rest = r - q * next_r;
    r = next_r;
    next_r = rest;
  }
  return t < 0 ? static_cast<Primo>(t + static_cast<std::int64_t>(p)) : static_cast<Primo>(t);
}

// Deterministic for every 64-bit number (Miller-Rabin with these bases).
bool primo(Primo n) {
  for (Primo q : {2u, 3u, 5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u, 37u}) {
    if (n % q == 0) return n == q;
  }
  Primo d = n - 1;
  int r = 0;
  for (; (d & 1) == 0; d >>= 1) ++r;
  for (Primo base : {2u, 325u, 9375u, 28178u, 450775u, 9780504u, 1795265022u}) {
    Primo x = potenza(base % n, d, n);
    if (x == 0 || x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < r && composite; ++i) {
      x = moltiplica(x, x, n);
      composite = x != n - 1;
    }
    if (composite) return false;
  }
  return true;
}

// The primes below 2^62, from the top down, one per call. The first ones,
// which every system needs, come from a table: a small system would spend
// more on finding its prime than on solving.
class Primi {
 public:
  Primo prossimo() {
    if (count_ < std::size(kPrimi)) return next_ = (Primo{1} << 62) - kPrimi[count_++];
    do next_ -= 2;
    while (!primo(next_));
    return next_;
  }

 private:
  // 2^62 less these are the 32 largest primes below it.
  static constexpr std::uint16_t kPrimi[] = {
      57,  87,  117, 143, 153, 167, 171, 195, 203, 273, 287, 317, 443, 483, 495, 575,
      581, 603, 633, 663, 765, 773, 777, 791, 813, 831, 923, 981, 993, 1001, 1007, 1017};
  std::size_t count_ = 0;
  Primo next_ = 0;
};

Primo residuo(const Intero& value, Primo p) {
  auto r = static_cast<Primo>(boost::multiprecision::abs(value) % p);
  return value < 0 && r != 0 ? p - r : r;
}

// An integer rebuilt from its residues modulo growing products of primes
// (Garner's scheme), read in the range (-P/2, P/2].
class Cinese {
 public:
  void aggiungi(Primo r, Primo p) {
    Primo held = residuo(value_, p);
    Primo inverse = inverso(residuo(product_, p), p);
    Primo t = moltiplica(r >= held ? r - held : r + (p - held), inverse, p);
    value_ += product_ * t;
    product_ *= p;
  }
  Intero valore() const { return value_ > product_ / 2 ? Intero(value_ - product_) : value_; }

 private:
  Intero value_ = 0;
  Intero product_ = 1;
};

// Gaussian elimination of [M | b'] modulo p: det(M), and, when that is not
// zero, y * det(M) modulo p (each one det(M_k), M with column k replaced),
// in cramer. When `cramer` is null only the determinant is wanted.
Primo eliminaModulo(const Interi& s, Primo p, std::vector<Primo>& work, std::vector<Primo>* cramer) {
  const std::size_t n = s.n, width = n + 1;
  work.resize(n * width);
  for (std::size_t i = 0; i < work.size(); ++i) work[i] = residuo(s.m[i], p);
  auto at = [&](std::size_t i, std::size_t j) -> Primo& { return work[i * width + j]; };
  Primo det = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    while (pivot < n && at(pivot, c) == 0) ++pivot;
    if (pivot == n) return 0;
    if (pivot != c) {
      for (std::size_t j = c; j < width; ++j) std::swap(at(pivot, j), at(c, j));
      det = p - det;
    }
    det = moltiplica(det, at(c, c), p);
    Primo inverse = inverso(at(c, c), p);
    for (std::size_t i = c + 1; i < n; ++i) {
      Primo factor = moltiplica(at(i, c), inverse, p);
      if (factor == 0) continue;
      for (std::size_t j = c + 1; j < width; ++j) {
        Primo t = moltiplica(factor, at(c, j), p);
        at(i, j) = at(i, j) >= t ? at(i, j) - t : at(i, j) + (p - t);
      }
    }
  }
  if (cramer == nullptr) return det;
  cramer->resize(n);
  for (std::size_t i = n; i-- > 0;) {
    Primo sum = at(i, n);
    for (std::size_t j = i + 1; j < n; ++j) {
      Primo t = moltiplica(at(i, j), (*cramer)[j], p);
      sum = sum >= t ? sum - t : sum + (p - t);
    }
    (*cramer)[i] = moltiplica(sum, inverso(at(i, i), p), p);
  }
  for (Primo& y : *cramer) y = moltiplica(y, det, p);
  return det;
}

// Bits enough for the residues to fix det(M) and every det(M_k), whose
// magnitudes Hadamard's inequality bounds by the product of the rows' norms
// (b' included), with the sign.
double bitNecessari(const Interi& s) {
  const std::size_t n = s.n, width = n + 1;
  double bits = 2;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t widest = 0;
    for (std::size_t j = 0; j < width; ++j) {
      const Intero& entry = s.m[i * width + j];
      if (entry == 0) continue;
      std::size_t length = boost::multiprecision::msb(boost::multiprecision::abs(entry)) + 1;
      widest = std::max(widest, length);
    }
    bits += static_cast<double>(widest) + 0.5 * std::log2(static_cast<double>(width));
  }
  return bits;
}

// det(M) and, with `cramer`, every det(M_k), exactly: their residues modulo
// as many primes as the bound asks, rebuilt. det(M) takes every prime; the
// det(M_k) take those where det(M) is not zero, which only finitely many
// primes divide. A zero det(M) leaves `cramer` alone.
Intero determinantiModulari(const Interi& s, std::vector<Intero>* cramer, Avanzamento* progress) {
  const double needed = bitNecessari(s);
  if (progress != nullptr) progress->totale = static_cast<std::uint64_t>(needed / 61) + 1;
  Primi primes;
  Cinese d;
  std::vector<Cinese> numerators(cramer == nullptr ? 0 : s.n);
  std::vector<Primo> work, residues;
  double all = 0, useful = 0;
  while (all < needed || (cramer != nullptr && useful < needed)) {
    Primo p = primes.prossimo();
    Primo det = eliminaModulo(s, p, work, cramer == nullptr ? nullptr : &residues);
    d.aggiungi(det, p);
    all += std::log2(static_cast<double>(p)) - 1e-9;
    if (progress != nullptr) ++progress->fatto;
    if (all >= needed && d.valore() == 0) return 0;
    if (cramer == nullptr || det == 0) continue;
    for (std::size_t k = 0; k < s.n; ++k) numerators[k].aggiungi(residues[k], p);
    useful += std::log2(static_cast<double>(p)) - 1e-9;
  }
  if (cramer != nullptr) {
    cramer->resize(s.n);
    for (std::size_t k = 0; k < s.n; ++k) (*cramer)[k] = numerators[k].valore();
  }
  return d.valore();
}

}  // namespace

std::uint64_t primoModulare(std::size_t i) {
  Primi primes;
  Primo p = 0;
  for (std::size_t k = 0; k <= i; ++k) p = primes.prossimo();
  return p;
}

Razionale determinante(const Razionale* a, int n) {
  Interi s = interi(a, nullptr, static_cast<std::size_t>(n));
  return frazione(determinantiModulari(s, nullptr, nullptr) * s.scale_den, s.scale_num);
}

Esito risolvi(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinanti,
              Avanzamento* avanzamento) {
  DialogoTesto text;
  return risolvi(text, a, b, x, n, determinanti, avanzamento);
}

Esito risolvi(Dialogo& dialogo, Razionale* a, Razionale* b, Razionale* x, int n,
              Razionale* determinanti, Avanzamento* avanzamento) {
  const auto size = static_cast<std::size_t>(n);
  Interi s = interi(a, b, size);
  std::vector<Intero> numerators;
  Intero det_m = determinantiModulari(s, x == nullptr ? nullptr : &numerators, avanzamento);
  if (determinanti != nullptr) determinanti[0] = frazione(det_m * s.scale_den, s.scale_num);
  if (x == nullptr) {
    dialogo.memoriaInsufficiente();
    return Esito::senzaMemoria;
  }
  if (det_m == 0) {
    int rank_a, rank_ab;
    ranghiInteri(s.m, size, &rank_a, &rank_ab);
    return rank_ab > rank_a ? Esito::nessunaSoluzione : Esito::infiniteSoluzioni;
  }
  for (std::size_t k = 0; k < size; ++k) {
    // x_k = sigma_k det(M_k) / det(M), and det(A_k) = x_k det(A).
    x[k] = frazione(s.sigma_num[k] * numerators[k], s.sigma_den[k] * det_m);
    if (determinanti != nullptr) {
      determinanti[k + 1] = frazione(numerators[k] * s.sigma_num[k] * s.scale_den,
                                     s.sigma_den[k] * s.scale_num);
    }
  }
  return Esito::unaSoluzione;
}

std::vector<std::size_t> eliminaSenzaFrazioni(std::vector<Intero>& m, std::size_t rows,
                                              std::size_t cols, std::size_t limit, int* segno) {
  auto at = [&](std::size_t i, std::size_t j) -> Intero& { return m[i * cols + j]; };
  std::vector<std::size_t> pivots;
  Intero previous = 1;
  std::size_t rank = 0;
  int sign = 1;
  for (std::size_t c = 0; c < std::min(cols, limit) && rank < std::min(rows, limit); ++c) {
    std::size_t p = rank;
    while (p < std::min(rows, limit) && at(p, c) == 0) ++p;
    if (p == std::min(rows, limit)) continue;
    if (p != rank) {
      for (std::size_t j = 0; j < cols; ++j) std::swap(at(p, j), at(rank, j));
      sign = -sign;
    }
    for (std::size_t i = rank + 1; i < rows; ++i) {
      for (std::size_t j = c + 1; j < cols; ++j) {
        at(i, j) = (at(rank, c) * at(i, j) - at(i, c) * at(rank, j)) / previous;
      }
      at(i, c) = 0;
    }
    previous = at(rank, c);
    pivots.push_back(c);
    ++rank;
  }
  if (segno != nullptr) *segno = sign;
  return pivots;
}

Razionale frazioneRidotta(const Intero& num, const Intero& den) { return frazione(num, den); }

double realeDi(const Razionale& value, int* esponente) {
  *esponente = 0;
  if (value == 0) return 0;
  using boost::multiprecision::msb;
  const Intero num = boost::multiprecision::abs(boost::multiprecision::numerator(value));
  const Intero& den = boost::multiprecision::denominator(value);
  // A quotient of 64 to 66 bits: rounded once more to a real's 53.
  long shift = 64 - (static_cast<long>(msb(num)) - static_cast<long>(msb(den)));
  Intero q = shift >= 0 ? Intero(num << static_cast<unsigned long>(shift)) / den
                        : num / Intero(den << static_cast<unsigned long>(-shift));
  double m = q.convert_to<double>();
  if (value < 0) m = -m;
  constexpr long kLimite = 1L << 30;
  long e = std::clamp(-shift, -kLimite, kLimite);
  double scaled = std::ldexp(m, static_cast<int>(e));
  if (std::fpclassify(scaled) == FP_NORMAL) return scaled;
  int k;
  double fraction = std::frexp(m, &k);
  *esponente = static_cast<int>(e + k);
  return fraction;
}

void ranghi(const Razionale* a, const Razionale* b, int n, int* rango_a, int* rango_ab) {
  // Scaling rows and columns by nonzero factors keeps both ranks.
  Interi s = interi(a, b, static_cast<std::size_t>(n));
  ranghiInteri(s.m, static_cast<std::size_t>(n), rango_a, rango_ab);
}
