#include "parametro.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "esatto.hpp"

namespace {

// Polynomials with integer coefficients, lowest power first, no trailing
// zero: the determinants' arithmetic, which needs no fraction's reduction.
using PoliIntero = std::vector<Intero>;

void normalizza(PoliIntero& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}

// a * b - c * d.
PoliIntero prodottiMeno(const PoliIntero& a, const PoliIntero& b, const PoliIntero& c,
                        const PoliIntero& d) {
  std::size_t size = std::max(a.empty() || b.empty() ? 0 : a.size() + b.size() - 1,
                              c.empty() || d.empty() ? 0 : c.size() + d.size() - 1);
  PoliIntero r(size);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0) continue;
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  }
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0) continue;
    for (std::size_t j = 0; j < d.size(); ++j) r[i + j] -= c[i] * d[j];
  }
  normalizza(r);
  return r;
}

// p / d where d divides p in the integer polynomials: each step's leading
// quotient is then an integer too.
PoliIntero divisoEsatto(PoliIntero p, const PoliIntero& d) {
  if (p.empty()) return p;
  PoliIntero q(p.size() - d.size() + 1);
  while (!p.empty() && p.size() >= d.size()) {
    const std::size_t shift = p.size() - d.size();
    Intero factor = p.back() / d.back();
    for (std::size_t i = 0; i < d.size(); ++i) p[i + shift] -= factor * d[i];
    q[shift] = std::move(factor);
    p.pop_back();  // cancelled exactly
    normalizza(p);
  }
  normalizza(q);
  return q;
}

}  // namespace

Polinomio determinantePolinomi(std::vector<Polinomio> m, int n) {
  const auto size = static_cast<std::size_t>(n);
  // Each row times the common denominator of its coefficients: the
  // determinant of integer polynomials, divided at the end by their product.
  std::vector<PoliIntero> z(size * size);
  Intero scale = 1;
  for (std::size_t i = 0; i < size; ++i) {
    Intero row = 1;
    for (std::size_t j = 0; j < size; ++j) {
      for (const Razionale& c : m[i * size + j].c) row = lcm(row, denominator(c));
    }
    for (std::size_t j = 0; j < size; ++j) {
      const std::vector<Razionale>& c = m[i * size + j].c;
      PoliIntero& entry = z[i * size + j];
      entry.reserve(c.size());
      for (const Razionale& value : c) entry.push_back(numerator(value) * (row / denominator(value)));
    }
    scale *= row;
  }
  // Bareiss: every division is exact in the polynomials, and the entries
  // stay minors of the matrix instead of growing into fractions.
  auto at = [&z, size](std::size_t i, std::size_t j) -> PoliIntero& { return z[i * size + j]; };
  PoliIntero previous{Intero(1)};
  bool negative = false;
  for (std::size_t k = 0; k < size; ++k) {
    std::size_t pivot = k;
    while (pivot < size && at(pivot, k).empty()) ++pivot;
    if (pivot == size) return {};
    if (pivot != k) {
      for (std::size_t j = 0; j < size; ++j) std::swap(at(pivot, j), at(k, j));
      negative = !negative;
    }
    for (std::size_t i = k + 1; i < size; ++i) {
      for (std::size_t j = k + 1; j < size; ++j) {
        at(i, j) = divisoEsatto(prodottiMeno(at(k, k), at(i, j), at(i, k), at(k, j)), previous);
      }
      at(i, k).clear();
    }
    previous = at(k, k);
  }
  Polinomio d;
  for (const Intero& c : at(size - 1, size - 1)) {
    d.c.push_back(frazioneRidotta(negative ? Intero(-c) : c, scale));
  }
  return d;
}

int gradoPossibile(const Polinomio* a, const Polinomio* b, int n) {
  const auto size = static_cast<std::size_t>(n);
  int sum = 0;
  for (std::size_t i = 0; i < size; ++i) {
    int highest = std::max(b[i].grado(), 0);
    for (std::size_t j = 0; j < size; ++j) highest = std::max(highest, a[i * size + j].grado());
    sum += highest;
  }
  return sum;
}

namespace {

// The sign of p(x), p with integer coefficients: of q^d p(P/Q), summed in
// integers, which spares every step a fraction's reduction.
int segno(const Polinomio& p, const Razionale& x) {
  if (p.zero()) return 0;
  const Intero numerator_x = numerator(x);
  const Intero denominator_x = denominator(x);
  Intero sum = numerator(p.c.back());
  Intero power = 1;
  for (std::size_t i = p.c.size() - 1; i-- > 0;) {
    power *= denominator_x;
    sum = sum * numerator_x + numerator(p.c[i]) * power;
  }
  return sum > 0 ? 1 : sum < 0 ? -1 : 0;
}

// The signs of the Sturm sequence of a square-free p at x, as the number of
// changes between them.
int variazioni(const std::vector<Polinomio>& sturm, const Razionale& x) {
  int changes = 0;
  int last = 0;
  for (const Polinomio& s : sturm) {
    int sign = segno(s, x);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

std::vector<Polinomio> sequenzaSturm(const Polinomio& p) {
  std::vector<Polinomio> sturm{p, primitivo(derivata(p))};
  while (!sturm.back().zero() && sturm.back().grado() > 0) {
    Polinomio rest;
    dividi(sturm[sturm.size() - 2], sturm.back(), nullptr, &rest);
    if (rest.zero()) break;
    // Scaled by a positive number only: the signs are what count.
    sturm.push_back(-primitivo(rest));
  }
  return sturm;
}

Razionale assoluto(const Razionale& x) { return x < 0 ? Razionale(-x) : x; }

// The real nearest to x, decided exactly among the one realeDi gives and its
// two neighbours (realeDi may round twice); beyond the reals' range, its
// value as it is.
double vicino(const Razionale& x) {
  int exponent = 0;
  const double guess = realeDi(x, &exponent);
  if (exponent != 0) return guess;
  double best = guess;
  Razionale error = assoluto(Razionale(x - Razionale(guess)));
  for (double side : {-HUGE_VAL, HUGE_VAL}) {
    const double neighbour = std::nextafter(guess, side);
    if (!std::isfinite(neighbour)) continue;
    Razionale distance = assoluto(Razionale(x - Razionale(neighbour)));
    if (distance < error) {
      best = neighbour;
      error = std::move(distance);
    }
  }
  return best;
}

// Past these the zeros are not sought: coefficients of more bits (after
// the common factor is taken out), or more evaluations of the Sturm
// sequence and of p, would make the wait unbounded for what no exercise
// needs; the discussion is then said to be out of reach, never guessed.
constexpr unsigned kBitMassimi = 320;
constexpr int kValutazioniMassime = 20000;

// Whether a coefficient of p has kBitMassimi bits or more.
bool fuoriPortata(const Polinomio& p) {
  for (const Razionale& c : p.c) {
    if (c != 0 && msb(abs(numerator(c))) >= kBitMassimi) return true;
  }
  return false;
}

// The real zeros of the square-free, primitive p: the rational ones exactly,
// the others as the reals nearest them; false, with nothing
// stored, when they are out of reach (see kBitMassimi).
bool zeri(const Polinomio& p, std::vector<Razionale>* rational, std::vector<double>* other) {
  if (p.grado() < 1) return true;
  if (fuoriPortata(p)) return false;
  int evaluations = 0;
  std::vector<Polinomio> sturm = sequenzaSturm(p);
  // Every zero lies within the Cauchy bound.
  Razionale bound = 0;
  for (const Razionale& c : p.c) bound = std::max(bound, assoluto(Razionale(c / p.guida())));
  bound += 1;
  const Razionale lead = assoluto(p.guida());
  // Intervals (lo, hi] with the count of zeros in them.
  struct Intervallo {
    Razionale lo, hi;
    int count;
  };
  std::vector<Intervallo> pending{{-bound, bound, variazioni(sturm, -bound) - variazioni(sturm, bound)}};
  std::vector<std::pair<Razionale, Razionale>> isolated;
  while (!pending.empty()) {
    if (++evaluations > kValutazioniMassime) return false;
    Intervallo range = pending.back();
    pending.pop_back();
    if (range.count == 0) continue;
    if (range.count == 1) {
      isolated.emplace_back(range.lo, range.hi);
      continue;
    }
    Razionale middle = (range.lo + range.hi) / 2;
    int left = variazioni(sturm, range.lo) - variazioni(sturm, middle);
    pending.push_back({range.lo, middle, left});
    pending.push_back({middle, range.hi, range.count - left});
  }
  std::vector<Razionale> found;
  std::vector<double> approximate;
  for (const auto& interval : isolated) {
    Razionale lo = interval.first;
    Razionale hi = interval.second;
    // A rational zero p/q of a primitive integer polynomial has q dividing
    // its leading coefficient: in an interval narrower than 1/lead at most
    // one such fraction lies, which is tested exactly.
    if (segno(p, hi) == 0) {
      found.push_back(hi);
      continue;
    }
    // One simple zero in (lo, hi] and none at hi: p changes sign there, and
    // lo itself may be a zero of the interval before.
    int sign_lo = -segno(p, hi);
    auto narrow = [&](const Razionale& width) {
      while (hi - lo >= width && ++evaluations <= kValutazioniMassime) {
        Razionale middle = (lo + hi) / 2;
        int sign = segno(p, middle);
        if (sign == 0) {
          lo = hi = middle;
          return;
        }
        if (sign == sign_lo) {
          lo = middle;
        } else {
          hi = middle;
        }
      }
    };
    narrow(Razionale(1) / (2 * lead));
    if (evaluations > kValutazioniMassime) return false;
    if (lo == hi) {
      found.push_back(lo);
      continue;
    }
    // The largest m with m / lead <= hi (the division truncates toward zero).
    const Razionale scaled = hi * lead;
    Intero m = numerator(scaled) / denominator(scaled);
    if (m * denominator(scaled) > numerator(scaled)) m -= 1;
    Razionale candidate(m, numerator(lead));
    if (candidate > lo && candidate <= hi && segno(p, candidate) == 0) {
      found.push_back(candidate);
      continue;
    }
    Razionale size = std::max(assoluto(lo), assoluto(hi));
    narrow(std::max(Razionale(1, 10000000), Razionale(size / 10000000)));
    // Then on, down to a few units of a real's last place, and until both
    // ends round to the same real: the zero, between them, rounds to it
    // too, so the real given is the one nearest the zero.
    narrow(std::max(Razionale(Intero(1), Intero(1) << 1074), Razionale(size / (Intero(1) << 50))));
    while (evaluations <= kValutazioniMassime && vicino(lo) != vicino(hi)) {
      ++evaluations;
      Razionale middle = (lo + hi) / 2;
      if (segno(p, middle) == sign_lo) {
        lo = middle;
      } else {
        hi = middle;
      }
    }
    if (evaluations > kValutazioniMassime) return false;
    approximate.push_back(vicino(hi));
  }
  std::sort(found.begin(), found.end());
  std::sort(approximate.begin(), approximate.end());
  *rational = std::move(found);
  *other = std::move(approximate);
  return true;
}

// The largest whole number m <= x.
Intero pavimento(const Razionale& x) {
  Intero m = numerator(x) / denominator(x);  // truncated toward zero
  if (m * denominator(x) > numerator(x)) m -= 1;
  return m;
}

// The zeros of c k^2 + e k + f (integers, c > 0) when real and not
// rational: (-e ± m√d) / 2c from the discriminant m^2 d; false when there is
// none such, or when d cannot be freed of square factors for sure.
bool zeriQuadratici(const Polinomio& factor, FattoreQuadratico* f) {
  const Intero c = numerator(factor.c[2]);
  const Intero e = numerator(factor.c[1]);
  const Intero constant = numerator(factor.c[0]);
  const Intero discriminant = e * e - 4 * c * constant;
  Intero m;
  if (discriminant <= 0 || !senzaQuadrati(discriminant, &m, &f->d) || f->d == 1) return false;
  f->fattore = factor;
  f->p = Razionale(-e, 2 * c);
  f->q = Razionale(m, 2 * c);
  return true;
}

// Whether the zero x of Q(√d) lies strictly between lo and hi.
bool dentro(const Quadratico& x, const Intero& d, const Razionale& lo, const Razionale& hi) {
  return segnoReale({x.a - lo, x.b}, d) > 0 && segnoReale({x.a - hi, x.b}, d) < 0;
}

// The factors of degree 2 of resto (primitive, with no rational zero) whose
// zeros are real, found among the pairs of its real zeros, `reali` (the
// reals nearest them, ascending). A factor c k^2 + e k + f divides the
// square-free part, so c divides its leading coefficient L, and L times
// the pair's sum and product are whole numbers: each interval around a zero
// is narrowed until those are the only whole numbers in theirs, and each
// candidate is taken only when it divides, with its zeros in the pair's
// intervals. Factors whose zeros are out of reach (beyond the reals, or an
// interval too costly to narrow) are left out, their zeros as reals only.
std::vector<FattoreQuadratico> fattoriQuadratici(const Polinomio& resto,
                                                 const std::vector<double>& reali) {
  std::vector<FattoreQuadratico> found;
  if (resto.grado() < 2 || reali.size() < 2) return found;
  Polinomio square_free;
  dividi(resto, mcd(resto, derivata(resto)), &square_free, nullptr);
  const Polinomio s = primitivo(square_free);
  auto multiplicity = [&resto](FattoreQuadratico* f) {
    Polinomio rest = resto;
    f->molteplicita = 0;
    for (;;) {
      Polinomio q, remainder;
      dividi(rest, f->fattore, &q, &remainder);
      if (!remainder.zero()) return;
      rest = std::move(q);
      ++f->molteplicita;
    }
  };
  if (s.grado() == 2) {
    // The factor is resto's square-free part itself: no interval needed.
    FattoreQuadratico f;
    if (reali.size() == 2 && zeriQuadratici(s, &f)) {
      f.vicini[0] = reali[0];
      f.vicini[1] = reali[1];
      multiplicity(&f);
      found.push_back(std::move(f));
    }
    return found;
  }
  const Intero lead = abs(numerator(s.guida()));
  // Cauchy's bound on the zeros, as a whole number B.
  Intero bound = 0;
  for (const Razionale& c : s.c) bound = std::max(bound, Intero(abs(numerator(c))));
  bound = bound / lead + 2;
  // Intervals narrower than 1 / (4 L B): L times a sum of two zeros is then
  // known to within 1/2B, L times a product to within 3/4.
  const unsigned bits = msb(lead) + msb(bound) + 4;
  const Razionale width(Intero(1), Intero(1) << bits);
  struct Intervallo {
    Razionale lo, hi;
    bool usable = false;
  };
  std::vector<Intervallo> intervals(reali.size());
  int evaluations = 0;
  for (std::size_t i = 0; i < reali.size(); ++i) {
    const double x = reali[i];
    const double below = std::nextafter(x, -HUGE_VAL);
    const double above = std::nextafter(x, HUGE_VAL);
    if (!std::isfinite(below) || !std::isfinite(above)) continue;
    // The zero is nearer x than either neighbour: between the midpoints.
    Intervallo& range = intervals[i];
    range.lo = (Razionale(x) + Razionale(below)) / 2;
    range.hi = (Razionale(x) + Razionale(above)) / 2;
    const int sign_lo = segno(s, range.lo);
    range.usable = sign_lo != 0 && segno(s, range.hi) == -sign_lo;
    while (range.usable && range.hi - range.lo >= width) {
      if (++evaluations > kValutazioniMassime) return found;
      Razionale middle = (range.lo + range.hi) / 2;
      const int sign = segno(s, middle);
      if (sign == 0) {
        range.usable = false;  // a rational zero: none is there
      } else if (sign == sign_lo) {
        range.lo = std::move(middle);
      } else {
        range.hi = std::move(middle);
      }
    }
  }
  std::vector<bool> taken(reali.size(), false);
  for (std::size_t i = 0; i < reali.size(); ++i) {
    for (std::size_t j = i + 1; j < reali.size() && intervals[i].usable && !taken[i]; ++j) {
      if (!intervals[j].usable || taken[j]) continue;
      const Intervallo& x = intervals[i];
      const Intervallo& y = intervals[j];
      const Razionale sum_lo = (x.lo + y.lo) * lead;
      const Intero sum = pavimento((x.hi + y.hi) * lead);
      if (sum < sum_lo) continue;
      const Razionale corners[] = {x.lo * y.lo, x.lo * y.hi, x.hi * y.lo, x.hi * y.hi};
      const Razionale product_lo = *std::min_element(std::begin(corners), std::end(corners)) * lead;
      const Intero product =
          pavimento(*std::max_element(std::begin(corners), std::end(corners)) * lead);
      if (product < product_lo) continue;
      // L k^2 - L(sum) k + L(product), made primitive.
      Polinomio candidate;
      candidate.c = {Razionale(product), Razionale(-sum), Razionale(lead)};
      candidate = primitivo(candidate);
      Polinomio remainder;
      dividi(s, candidate, nullptr, &remainder);
      FattoreQuadratico f;
      if (!remainder.zero() || !zeriQuadratici(candidate, &f) ||
          !dentro(zeroQuadratico(f, -1), f.d, x.lo, x.hi) ||
          !dentro(zeroQuadratico(f, 1), f.d, y.lo, y.hi)) {
        continue;
      }
      f.vicini[0] = reali[i];
      f.vicini[1] = reali[j];
      multiplicity(&f);
      found.push_back(std::move(f));
      taken[i] = taken[j] = true;
    }
  }
  // As a student lists them: ±√2 before ±√3, then 2 ± √3.
  std::sort(found.begin(), found.end(), [](const FattoreQuadratico& x, const FattoreQuadratico& y) {
    if (x.p != y.p) return x.p < y.p;
    return x.q * x.q * x.d < y.q * y.q * y.d;
  });
  return found;
}

}  // namespace

Quadratico zeroQuadratico(const FattoreQuadratico& f, int segno) {
  return {f.p, segno < 0 ? Razionale(-f.q) : f.q};
}

Fattorizzazione fattorizza(const Polinomio& d) {
  Fattorizzazione f;
  Polinomio p = primitivo(d);
  // The same bound as the zeros' search, before the square-free part: the
  // remainders of D and D' with coefficients of thousands of bits took
  // minutes (k^10 beside 1e-999 in a 4x4), for what no exercise has.
  if (fuoriPortata(p)) {
    f.completa = false;
    return f;
  }
  Polinomio square_free;
  dividi(p, mcd(p, derivata(p)), &square_free, nullptr);
  std::vector<Razionale> rational;
  if (!zeri(primitivo(square_free), &rational, &f.altre_radici)) {
    f.completa = false;
    return f;
  }
  Polinomio rest = d;
  for (const Razionale& r : rational) {
    Polinomio factor;
    factor.c = {-r, Razionale(1)};
    int multiplicity = 0;
    for (;;) {
      Polinomio q, remainder;
      dividi(rest, factor, &q, &remainder);
      if (!remainder.zero()) break;
      rest = std::move(q);
      ++multiplicity;
    }
    f.radici.push_back(r);
    f.molteplicita.push_back(multiplicity);
  }
  f.resto = primitivo(rest);
  if (!f.resto.zero() && f.resto.guida() < 0) f.resto = -f.resto;
  f.costante = rest.zero() ? Razionale(0) : rest.guida() / f.resto.guida();
  f.quadratici = fattoriQuadratici(f.resto, f.altre_radici);
  return f;
}

Frazione riduci(const Polinomio& p, const Polinomio& q) {
  Frazione f;
  if (p.zero()) {
    f.denominatore = Polinomio(1);
    return f;
  }
  Polinomio common = mcd(p, q);
  dividi(p, common, &f.numeratore, nullptr);
  dividi(q, common, &f.denominatore, nullptr);
  // One scale for both: integers with no common factor among all of them.
  Polinomio both = f.numeratore;
  both.c.insert(both.c.end(), f.denominatore.c.begin(), f.denominatore.c.end());
  Polinomio scaled = primitivo(both);
  std::size_t i = 0;
  while (both.c[i] == 0) ++i;  // the numerator is not zero
  Razionale scale = scaled.c[i] / both.c[i];
  if (f.denominatore.guida() * scale < 0) scale = -scale;
  for (Razionale& c : f.numeratore.c) c *= scale;
  for (Razionale& c : f.denominatore.c) c *= scale;
  return f;
}

namespace {

std::vector<Razionale> valori(const Polinomio* p, std::size_t count, const Razionale& k) {
  std::vector<Razionale> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(valore(p[i], k));
  return values;
}

// The system at each zero of the factors of degree 2, solved over Q(√d);
// ascending by the zero (by the reals nearest them, which are distinct).
std::vector<CasoIrrazionale> casiIrrazionali(const Polinomio* a, const Polinomio* b, int n,
                                             const Fattorizzazione& f) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<CasoIrrazionale> cases;
  for (std::size_t i = 0; i < f.quadratici.size(); ++i) {
    const FattoreQuadratico& factor = f.quadratici[i];
    for (int sign : {-1, 1}) {
      const Quadratico k = zeroQuadratico(factor, sign);
      std::vector<Quadratico> at_a, at_b;
      for (std::size_t j = 0; j < size * size; ++j) {
        at_a.push_back(valoreQuadratico(a[j], k, factor.d));
      }
      for (std::size_t j = 0; j < size; ++j) at_b.push_back(valoreQuadratico(b[j], k, factor.d));
      cases.push_back({i, sign, risolviQuadratico(std::move(at_a), std::move(at_b), n, factor.d)});
    }
  }
  auto real = [&f](const CasoIrrazionale& c) {
    return f.quadratici[c.fattore].vicini[c.segno < 0 ? 0 : 1];
  };
  std::stable_sort(
      cases.begin(), cases.end(),
      [&real](const CasoIrrazionale& x, const CasoIrrazionale& y) { return real(x) < real(y); });
  return cases;
}

}  // namespace

namespace {

// The determinant of the rows `rows` of (A|b) (column n is b) and the
// columns `cols`, column `replaced` (an index into cols) taken from
// `column` instead when it is not -1.
Polinomio minorePolinomi(const Polinomio* a, const Polinomio* b, int n, const std::vector<int>& rows,
                         const std::vector<int>& cols, int replaced = -1,
                         const std::vector<Polinomio>* column = nullptr) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Polinomio> m;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto row = static_cast<std::size_t>(rows[i]);
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const auto col = static_cast<std::size_t>(cols[c]);
      if (static_cast<int>(c) == replaced) {
        m.push_back((*column)[i]);
      } else {
        m.push_back(col == size ? b[row] : a[row * size + col]);
      }
    }
  }
  return determinantePolinomi(std::move(m), static_cast<int>(rows.size()));
}

// The solutions where M is not zero: Cramer's rule on M's rows, the other
// unknowns made parameters (every unknown one when M is empty).
void soluzioneGenerica(const Polinomio* a, const Polinomio* b, int n, GeneraleParametrica* general) {
  const auto size = static_cast<std::size_t>(n);
  GeneraleParametrica& g = *general;
  for (int j = 0; j < n; ++j) {
    if (std::find(g.colonne.begin(), g.colonne.end(), j) == g.colonne.end()) {
      g.parametri.push_back(j);
    }
  }
  std::vector<Polinomio> terms;
  for (int i : g.righe) terms.push_back(b[static_cast<std::size_t>(i)]);
  std::vector<std::vector<Polinomio>> moved;  // each parameter's column, with its sign
  for (int f : g.parametri) {
    std::vector<Polinomio> column;
    for (int i : g.righe) {
      column.push_back(-a[static_cast<std::size_t>(i) * size + static_cast<std::size_t>(f)]);
    }
    moved.push_back(std::move(column));
  }
  g.incognite.assign(size, std::vector<Frazione>(g.parametri.size() + 1));
  for (std::size_t c = 0; c < g.colonne.size(); ++c) {
    auto j = static_cast<std::size_t>(g.colonne[c]);
    int at = static_cast<int>(c);
    g.incognite[j][0] =
        riduci(minorePolinomi(a, b, n, g.righe, g.colonne, at, &terms), g.minore);
    for (std::size_t f = 0; f < g.parametri.size(); ++f) {
      g.incognite[j][f + 1] =
          riduci(minorePolinomi(a, b, n, g.righe, g.colonne, at, &moved[f]), g.minore);
    }
  }
  for (std::size_t f = 0; f < g.parametri.size(); ++f) {
    auto j = static_cast<std::size_t>(g.parametri[f]);
    g.incognite[j][0] = riduci({}, Polinomio(1));
    for (std::size_t e = 0; e < g.parametri.size(); ++e) {
      g.incognite[j][e + 1] = riduci(Polinomio(e == f ? 1 : 0), Polinomio(1));
    }
  }
}

// D(k) zero for every k: the minor M of A's generic rank, found at the k
// `generic` where A has that rank; where M is not zero the ranks are the
// generic ones but for the common zeros of M's bordered minors with b (when
// the generic system is impossible); the solutions by Cramer's rule on M's
// rows; the critical values and their cases.
void discutiNullo(const Polinomio* a, const Polinomio* b, int n, int generic,
                  DiscussioneParametrica* result) {
  const auto size = static_cast<std::size_t>(n);
  if (result->rango_a == 0) {
    // A zero for every k: b decides, each of its zeros a case.
    Polinomio common;
    for (std::size_t i = 0; i < size; ++i) common = mcd(common, b[i]);
    if (result->rango_ab == 0) {
      // b too: every unknown is free, for every k.
      GeneraleParametrica g;
      g.minore = Polinomio(1);
      soluzioneGenerica(a, b, n, &g);
      result->generale = std::move(g);
      return;
    }
    if (common.grado() < 1) return;
    result->fattori = fattorizza(common);
  } else {
    std::vector<Razionale> at_a = valori(a, size * size, generic);
    std::vector<Razionale> at_b = valori(b, size, generic);
    Discussione there = discuti(at_a.data(), at_b.data(), n);
    GeneraleParametrica g;
    g.righe = there.fondamentale.righe;
    g.colonne = there.fondamentale.colonne;
    g.minore = minorePolinomi(a, b, n, g.righe, g.colonne);
    Polinomio critical = g.minore;
    if (result->rango_ab > result->rango_a) {
      // Compatible where every bordered minor with b vanishes.
      Polinomio common;
      std::vector<int> cols = g.colonne;
      cols.push_back(n);
      for (int i = 0; i < n; ++i) {
        if (std::find(g.righe.begin(), g.righe.end(), i) != g.righe.end()) continue;
        std::vector<int> rows = g.righe;
        rows.insert(std::upper_bound(rows.begin(), rows.end(), i), i);
        common = mcd(common, minorePolinomi(a, b, n, rows, cols));
      }
      if (common.grado() >= 1) critical = critical * common;
    } else {
      soluzioneGenerica(a, b, n, &g);
    }
    result->generale = std::move(g);
    if (critical.grado() < 1) return;
    result->fattori = fattorizza(critical);
  }
  if (!result->fattori.completa) return;
  for (const Razionale& k : result->fattori.radici) {
    CasoCritico c{k, valori(a, size * size, k), valori(b, size, k), {}};
    c.discussione = discuti(c.a.data(), c.b.data(), n);
    result->casi.push_back(std::move(c));
  }
  result->casi_irrazionali = casiIrrazionali(a, b, n, result->fattori);
}

// `d` with every free parameter named around the parameter's letter, so
// that "Per t = 1" is never followed by "x0 = 1 - t".
DiscussioneParametrica nominata(DiscussioneParametrica d, char lettera) {
  if (d.generale) d.generale->nomi = nomiLiberi(d.generale->parametri.size(), lettera);
  for (CasoCritico& c : d.casi) {
    if (c.discussione.generale) {
      c.discussione.generale->nomi = nomiLiberi(c.discussione.generale->parametri.size(), lettera);
    }
  }
  for (CasoIrrazionale& c : d.casi_irrazionali) {
    c.sistema.nomi = nomiLiberi(c.sistema.parametri.size(), lettera);
  }
  return d;
}

}  // namespace

DiscussioneParametrica discutiParametro(const Polinomio* a, const Polinomio* b, int n,
                                        char lettera) {
  const auto size = static_cast<std::size_t>(n);
  DiscussioneParametrica result;
  std::vector<Polinomio> m(a, a + size * size);
  result.d = determinantePolinomi(m, n);
  for (std::size_t c = 0; c < size && n > 1; ++c) {
    std::vector<Polinomio> minor;
    for (std::size_t i = 1; i < size; ++i) {
      for (std::size_t j = 0; j < size; ++j) {
        if (j != c) minor.push_back(m[i * size + j]);
      }
    }
    result.minori.push_back(determinantePolinomi(std::move(minor), n - 1));
  }
  for (std::size_t k = 0; k < size; ++k) {
    std::vector<Polinomio> cramer = m;
    for (std::size_t i = 0; i < size; ++i) cramer[i * size + k] = b[i];
    result.dk.push_back(determinantePolinomi(std::move(cramer), n));
  }
  if (result.d.zero()) {
    // The ranks for a generic k: a nonzero minor of order r is a polynomial
    // of degree at most r times the entries' highest, so among that many
    // values plus one some k keeps it nonzero.
    result.identicamente_nullo = true;
    int degree = 0;
    for (std::size_t i = 0; i < size * size; ++i) degree = std::max(degree, a[i].grado());
    for (std::size_t i = 0; i < size; ++i) degree = std::max(degree, b[i].grado());
    // A k where A has its generic rank: first a large one, where no row is
    // likely to vanish, so that the minor is the topmost one of a generic k.
    constexpr int kLontano = 1000003;
    int generic = 0;
    int last = (n + 1) * std::max(degree, 0);
    for (int t = -1; t <= last; ++t) {
      int k = t < 0 ? kLontano : t;
      std::vector<Razionale> at_a = valori(a, size * size, k);
      std::vector<Razionale> at_b = valori(b, size, k);
      int rank_a = 0;
      int rank_ab = 0;
      ranghi(at_a.data(), at_b.data(), n, &rank_a, &rank_ab);
      if (t < 0 || rank_a > result.rango_a) generic = k;
      result.rango_a = std::max(result.rango_a, rank_a);
      result.rango_ab = std::max(result.rango_ab, rank_ab);
    }
    discutiNullo(a, b, n, generic, &result);
    return nominata(std::move(result), lettera);
  }
  result.rango_a = result.rango_ab = n;
  result.fattori = fattorizza(result.d);
  if (!result.fattori.completa) return nominata(std::move(result), lettera);
  for (const Polinomio& dk : result.dk) result.incognite.push_back(riduci(dk, result.d));
  for (const Razionale& k : result.fattori.radici) {
    CasoCritico critical{k, valori(a, size * size, k), valori(b, size, k), {}};
    critical.discussione = discuti(critical.a.data(), critical.b.data(), n);
    result.casi.push_back(std::move(critical));
  }
  result.casi_irrazionali = casiIrrazionali(a, b, n, result.fattori);
  return nominata(std::move(result), lettera);
}
