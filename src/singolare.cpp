#include "singolare.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "esatto.hpp"

namespace {

using Size = std::size_t;

// A positive real as m * 2^e, m in [0.5, 1): products of n row sums neither
// overflow nor underflow.
struct Scalato {
  double m = 0.5;
  long e = 1;

  void per(double x) {
    int k;
    m = std::frexp(m * x, &k);
    e += k;
  }
};

// Whether x * 2^ex <= y.m * 2^y.e, for x >= 0.
bool nonOltre(double x, long ex, const Scalato& y) {
  if (x == 0) return true;
  int k;
  double m = std::frexp(x, &k);
  long e = ex + k;
  return e < y.e || (e == y.e && m <= y.m);
}

// n!, as a real (n <= 170 stays finite; beyond that no table of the solver
// fits in memory anyway).
double fattoriale(Size n) {
  double f = 1;
  for (Size i = 2; i <= n; ++i) f *= static_cast<double>(i);
  return f;
}

// The exact value of x * 2^esponente, x a finite real.
Razionale esattoDi(double x, long esponente = 0) {
  int e;
  double m = std::frexp(x, &e);
  // m * 2^53 is an integer of at most 53 bits.
  auto mantissa = static_cast<long long>(std::ldexp(m, 53));
  long power = e - 53 + esponente;
  Razionale value{Intero(mantissa)};
  Intero two = Intero(1) << (power < 0 ? -power : power);
  if (power < 0) return value / two;
  return value * two;
}

// The exact value of a line typed; or of `fallback`, the real read from it,
// where the exact grammar refuses the line (an exponent past its limit).
// False when neither gives one, or the line was not kept.
bool esattoTesto(std::string_view typed, double fallback, Razionale* value) {
  if (typed.data() == nullptr) return false;
  char line[kRigaMassima + 1];
  std::memcpy(line, typed.data(), typed.size());
  line[typed.size()] = '\0';
  if (interpretaEsatto(line, value)) return true;
  if (!std::isfinite(fallback)) return false;
  *value = esattoDi(fallback);
  return true;
}

}  // namespace

bool dubbio(const double* a, int n, double d, int scala) {
  if (!std::isfinite(d)) return false;  // from entries that are not finite
  const auto size = static_cast<Size>(n);
  // Every term of the expansion is a product of one entry per row and per
  // column, reached through at most k = n(n+1)/2 roundings (at each order m,
  // one product and m - 1 sums), and no term appears twice: so the expansion
  // in reals is off by at most about k u per(|A|), u = 2^-53, per the
  // permanent; per(|A|) is at most the product of the rows' absolute sums,
  // and of the columns'. Each entry read from a decimal of at most L digits
  // is off by at most (2L + 2) u of itself (a rounding per digit, its
  // quotient's and the sum's, then the power of ten and its product), which
  // moves each term by n times that: L <= 199 on a line. Doubled, to cover
  // the second-order terms and the rounding of the bound itself.
  const double kReading = 2.0 * static_cast<double>(kRigaMassima) + 4;
  const double k =
      static_cast<double>(size * (size + 1) / 2) + static_cast<double>(size) * kReading;
  // The common case, in plain reals: no scaling, and products far from both
  // ends of the range, where underflows (see below) weigh nothing beside
  // the bound. The rows' product alone clears nearly every system; the
  // columns' is only asked for when it does not.
  const double kLontano = 0x1p-900;
  const double factor = 2 * k * 0x1p-53;
  auto lontano = [&](double product) { return product >= kLontano && product <= 1 / kLontano; };
  double rows = 1;
  for (Size i = 0; i < size; ++i) {
    double row = 0;
    for (Size j = 0; j < size; ++j) row += std::fabs(a[i * size + j]);
    rows *= row;
  }
  if (scala == 0 && lontano(rows)) {
    if (std::fabs(d) > factor * rows) return false;
    double columns = 1;
    for (Size j = 0; j < size; ++j) {
      double column = 0;
      for (Size i = 0; i < size; ++i) column += std::fabs(a[i * size + j]);
      columns *= column;
    }
    if (lontano(columns)) return std::fabs(d) <= factor * std::fmin(rows, columns);
  }
  for (Size i = 0; i < size * size; ++i) {
    if (!std::isfinite(a[i])) return false;
  }
  if (d == 0) return true;
  Scalato by_rows, by_columns;
  // Products that underflow lose at most 2^-1074 each, carried up by at most
  // the products of the rows' largest entries above them; at most 3 n! of
  // them on all the paths of the expansion.
  Scalato underflow;
  underflow.per(3 * fattoriale(size));
  for (Size i = 0; i < size; ++i) {
    double row = 0, column = 0, largest = 1;
    for (Size j = 0; j < size; ++j) {
      row += std::fabs(a[i * size + j]);
      column += std::fabs(a[j * size + i]);
      largest = std::fmax(largest, std::fabs(a[i * size + j]));
    }
    if (!std::isfinite(row) || !std::isfinite(column)) return true;  // sums past the range
    if (row == 0 || column == 0) return true;  // a zero line: D is zero
    by_rows.per(row);
    by_columns.per(column);
    underflow.per(largest);
  }
  Scalato bound = nonOltre(by_rows.m, by_rows.e, by_columns) ? by_rows : by_columns;
  bound.per(2 * k);
  bound.e -= 53;
  underflow.e -= 1074;
  // |d| 2^scala <= bound + underflow, tested as below twice the larger.
  Scalato larger = nonOltre(bound.m, bound.e, underflow) ? underflow : bound;
  larger.e += 1;
  return nonOltre(std::fabs(d), scala, larger);
}

bool valoriEsatti(const Testi& testi, const double* a, const double* b, int n,
                  std::vector<Razionale>* ea, std::vector<Razionale>* eb) {
  const auto size = static_cast<Size>(n);
  ea->assign(size * size, Razionale{});
  eb->assign(size, Razionale{});
  // The coefficients' lines, then the known terms'.
  std::vector<std::string_view> typed = testi.ultime(size * size + size);
  for (Size i = 0; i < size * size; ++i) {
    if (!esattoTesto(typed[i], a[i], &(*ea)[i])) return false;
  }
  for (Size i = 0; i < size; ++i) {
    if (!esattoTesto(typed[size * size + i], b[i], &(*eb)[i])) return false;
  }
  return true;
}

Esito decidi(const Testi& testi, const double* a, const double* b, int n, Esito esito, double d,
             int scala, int* rango_a, int* rango_ab) {
  std::vector<Razionale> ea, eb;
  if (!valoriEsatti(testi, a, b, n, &ea, &eb)) return esito;
  Razionale exact = determinante(ea.data(), n);
  if (exact == 0) {
    ranghi(ea.data(), eb.data(), n, rango_a, rango_ab);
    return *rango_ab > *rango_a ? Esito::nessunaSoluzione : Esito::infiniteSoluzioni;
  }
  if (esito != Esito::unaSoluzione || d == 0) return Esito::quasiSingolare;
  // Reals saw D after all: their D is its value to better than the six
  // digits the program prints.
  Razionale error = abs(esattoDi(d, scala) - exact);
  return error * (Intero(1) << 24) <= abs(exact) ? Esito::unaSoluzione : Esito::quasiSingolare;
}
