/*
 * Exact arithmetic on polynomials held as vectors of rational coefficients, the lowest power
 * first. Results whose top coefficients may cancel are stripped of them before they are returned,
 * because zero(), grado() and guida() look only at the vector's length and last element. Plain
 * division stays in the rationals, while mcd goes through primitivo to integer coefficients and
 * comes back monic at the end. The text of a polynomial is the joined terms of terminiPolinomio,
 * so the two forms cannot differ.
 */
#include "polinomio.hpp"

#include <algorithm>
#include <utility>

#include "esatto.hpp"

Polinomio::Polinomio(Razionale value) {
  // A zero constant must leave the vector empty: {0} would have degree 0 and compare unequal to
  // the zero polynomial.
  if (value != 0) c.push_back(std::move(value));
}

Polinomio Polinomio::monomio(Razionale coefficient, std::size_t power) {
  Polinomio p;
  if (coefficient == 0) return p;
  p.c.assign(power + 1, Razionale(0));
  p.c[power] = std::move(coefficient);
  return p;
}

void Polinomio::normalizza() {
  while (!c.empty() && c.back() == 0) c.pop_back();
}

bool operator==(const Polinomio& p, const Polinomio& q) { return p.c == q.c; }

Polinomio operator+(const Polinomio& p, const Polinomio& q) {
  // Starting from the longer operand gives every index of the shorter one a place in sum. Only
  // equal degrees can cancel at the top: (k^2 + k) + (-k^2 + 1) gives {1, 1, 0}, cut to {1, 1}.
  Polinomio sum = p.c.size() >= q.c.size() ? p : q;
  const Polinomio& other = p.c.size() >= q.c.size() ? q : p;
  for (std::size_t i = 0; i < other.c.size(); ++i) sum.c[i] += other.c[i];
  sum.normalizza();
  return sum;
}

Polinomio operator-(const Polinomio& p) {
  Polinomio negative = p;
  for (Razionale& value : negative.c) value = -value;
  return negative;
}

Polinomio operator-(const Polinomio& p, const Polinomio& q) { return p + -q; }

Polinomio operator*(const Polinomio& p, const Polinomio& q) {
  Polinomio product;
  // Returning here also keeps the size below from wrapping: two empty vectors would ask for 0 + 0
  // - 1 coefficients.
  if (p.zero() || q.zero()) return product;
  product.c.assign(p.c.size() + q.c.size() - 1, Razionale(0));
  for (std::size_t i = 0; i < p.c.size(); ++i) {
    if (p.c[i] == 0) continue;
    for (std::size_t j = 0; j < q.c.size(); ++j) product.c[i + j] += p.c[i] * q.c[j];
  }
  product.normalizza();
  return product;
}

void dividi(const Polinomio& p, const Polinomio& d, Polinomio* quotient, Polinomio* remainder) {
  Polinomio rest = p;
  Polinomio q;
  if (rest.grado() >= d.grado()) {
    q.c.assign(static_cast<std::size_t>(rest.grado() - d.grado() + 1), Razionale(0));
  }
  while (!rest.zero() && rest.grado() >= d.grado()) {
    auto shift = static_cast<std::size_t>(rest.grado() - d.grado());
    // Each turn cancels the leading term of rest. For k^2 - 1 by k - 1: shift 1 and factor 1 leave
    // k - 1, then shift 0 and factor 1 leave zero, so the quotient is k + 1.
    Razionale factor = rest.guida() / d.guida();
    for (std::size_t i = 0; i < d.c.size(); ++i) rest.c[i + shift] -= factor * d.c[i];
    q.c[shift] = factor;
    rest.c.pop_back();  // cancelled exactly
    rest.normalizza();
  }
  q.normalizza();
  // The outputs are written after the last read of p and d, so either may be the same object as an
  // operand; a null pointer skips that result.
  if (quotient != nullptr) *quotient = std::move(q);
  if (remainder != nullptr) *remainder = std::move(rest);
}

namespace {

// The coefficients of primitivo(p), integers.
std::vector<Intero> interi(const Polinomio& p) {
  std::vector<Intero> z;
  for (const Razionale& c : primitivo(p).c) z.push_back(numerator(c));
  return z;
}

// The remainder of a by b (b not zero) up to a rational factor, kept
// primitive: each step a times b's leading coefficient, less a multiple of
// b, then divided by the coefficients' common factor; integers throughout,
// without a fraction's reduction at every operation.
std::vector<Intero> restoPrimitivo(std::vector<Intero> a, const std::vector<Intero>& b) {
  while (!a.empty() && a.size() >= b.size()) {
    const std::size_t shift = a.size() - b.size();
    // Copied before the loop below rescales a, which would change it. With a = 2k^2 + 1 and b = 3k
    // + 1 the first step gives -2k + 3, the second 11, which its own factor reduces to 1.
    const Intero lead_a = a.back();
    for (Intero& c : a) c *= b.back();
    for (std::size_t i = 0; i < b.size(); ++i) a[i + shift] -= lead_a * b[i];
    a.pop_back();  // cancelled exactly
    while (!a.empty() && a.back() == 0) a.pop_back();
    // gcd(0, c) is the magnitude of c, so 0 is the neutral start; it stays 0 when a has emptied,
    // and then nothing is divided.
    Intero common = 0;
    for (const Intero& c : a) common = gcd(common, c);
    if (common > 1) {
      for (Intero& c : a) c /= common;
    }
  }
  return a;
}

}  // namespace

Polinomio mcd(const Polinomio& p, const Polinomio& q) {
  // Primitive from the start: a common factor such as 10^-309 in every
  // coefficient would otherwise ride along every division.
  std::vector<Intero> a = interi(p);
  std::vector<Intero> b = interi(q);
  // Euclid's algorithm: each remainder is shorter than b, so the loop ends. The rational factors
  // dropped on the way do not matter, as the result is made monic below.
  while (!b.empty()) {
    std::vector<Intero> rest = restoPrimitivo(std::move(a), b);
    a = std::move(b);
    b = std::move(rest);
  }
  Polinomio result;
  for (const Intero& c : a) result.c.push_back(frazioneRidotta(c, a.back()));
  return result;
}

Polinomio derivata(const Polinomio& p) {
  Polinomio d;
  for (std::size_t i = 1; i < p.c.size(); ++i) d.c.push_back(p.c[i] * static_cast<long>(i));
  d.normalizza();
  return d;
}

Razionale valore(const Polinomio& p, const Razionale& x) {
  Razionale sum = 0;
  // Horner's rule from the top power down; the test comes before the decrement, so the unsigned
  // index stops at 0. For 2k^2 + 1 at 3 the sum runs 2, 6, 19.
  for (std::size_t i = p.c.size(); i-- > 0;) sum = sum * x + p.c[i];
  return sum;
}

Polinomio primitivo(const Polinomio& p) {
  if (p.zero()) return p;
  Intero common_denominator = 1;
  for (const Razionale& value : p.c) {
    common_denominator = lcm(common_denominator, denominator(value));
  }
  Intero common_factor = 0;
  for (const Razionale& value : p.c) {
    common_factor = gcd(common_factor, Intero(numerator(value) * (common_denominator /
                                                                  denominator(value))));
  }
  // For 2/3 + 4/3k the common denominator is 3, the integers 2 and 4 share 2, and the scale 3/2
  // gives 1 + 2k. The factor is not zero, because p has a nonzero coefficient.
  Razionale scale(common_denominator, common_factor);
  if (scale < 0) scale = -scale;
  Polinomio result = p;
  for (Razionale& value : result.c) value *= scale;
  return result;
}

std::vector<std::string> terminiPolinomio(const Polinomio& p, char lettera) {
  if (p.zero()) return {"0"};
  std::vector<std::string> terms;
  for (std::size_t i = p.c.size(); i-- > 0;) {
    const Razionale& value = p.c[i];
    if (value == 0) continue;
    bool negative = value < 0;
    std::string text = terms.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
    Razionale size = negative ? Razionale(-value) : value;
    // A coefficient of 1 is dropped before the letter but must be kept for the constant term,
    // which would otherwise be a bare sign.
    if (size != 1 || i == 0) text += testoEsatto(size);
    if (i >= 1) text += lettera;
    if (i >= 2) text += "^" + std::to_string(i);
    terms.push_back(std::move(text));
  }
  return terms;
}

std::string testoPolinomio(const Polinomio& p, char lettera) {
  std::string text;
  for (const std::string& term : terminiPolinomio(p, lettera)) text += term;
  return text;
}
