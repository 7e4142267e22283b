#include "linalg.hpp"

#include <Eigen/LU>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "dialogo.hpp"
#include "minori.hpp"
#include "platform.hpp"

// The expansion along the first row computes the same minors over and over:
// a minor of order m always keeps the bottom m rows, so it is fixed by the set
// of columns it keeps. Each distinct minor is computed once, bottom-up, with
// the very operations the expansion would use (same operands, same order, each
// product and sum rounded), so the result is the same bits in about n*2^(n-1)
// multiply-adds instead of e*n!. A set of columns is a bit mask; every mask
// is larger than the masks of its own minors, so ascending order is enough.

namespace {

using Size = std::size_t;
using Mask = std::uint64_t;

// Systems this small are solved before a helper thread would have started.
constexpr Size kOrdineParallelo = 10;

// From this order on, the tables are filled by a vector kernel.
constexpr Size kOrdineVettoriale = 12;

// How the tables are filled: a vector kernel, or (null) the scalar loops.
using minori::Nucleo;

Nucleo nucleoPer(Nucleo preferred, Size n) { return n >= kOrdineVettoriale ? preferred : nullptr; }

// The fastest kernel this processor runs, found once.
Nucleo migliore() {
  static const Nucleo best = minori::varianti().back().riempi;
  return best;
}

// The determinant is zero only when it compares equal to zero: no tolerance.
bool nullo(double value) { return std::fpclassify(value) == FP_ZERO; }

// Entries in a table of all column sets of n columns.
Size insiemi(Size n) { return Size{1} << n; }

// Bytes of a table of all column sets of n columns; SIZE_MAX when that does
// not fit in a size_t.
Size byteTabella(Size n) {
  if (n >= static_cast<Size>(std::numeric_limits<Size>::digits) - 3) return SIZE_MAX;
  return insiemi(n) * sizeof(double);
}

// A table of all column sets of n columns, or null when it cannot be had
// within `available` bytes or at all.
std::unique_ptr<double[]> tabella(Size n, Size available = SIZE_MAX) {
  Size bytes = byteTabella(n);
  if (bytes == SIZE_MAX || bytes > available) return nullptr;
  return allocaReali(insiemi(n));
}

// Adds the terms of the columns in `rest` to `sum`, in ascending column order,
// as the expansion does: minor * (+/- entry) + sum, the sign alternating from
// `negative`. `minor(c)` and `entry(c)` give the minor and entry of column c.
// Terms go in pairs so that the sign costs nothing.
template <typename Minor, typename Entry>
inline double termini(double sum, Mask rest, bool negative, Minor minor, Entry entry) {
  if (negative && rest != 0) {
    int c = std::countr_zero(rest);
    sum = minor(c) * -entry(c) + sum;
    rest &= rest - 1;
  }
  while (rest != 0) {
    int c = std::countr_zero(rest);
    sum = minor(c) * entry(c) + sum;
    rest &= rest - 1;
    if (rest == 0) break;
    c = std::countr_zero(rest);
    sum = minor(c) * -entry(c) + sum;
    rest &= rest - 1;
  }
  return sum;
}

// table[S] := determinant of the minor on the bottom |S| rows and columns S,
// for every non-empty S.
void tabellaMinori(const double* a, Size n, double* table) {
  Mask all = (Mask{1} << n) - 1;
  for (Mask s = 1; s <= all; ++s) {
    auto order = static_cast<Size>(std::popcount(s));
    const double* row = a + (n - order) * n;
    if (order == 1) {
      table[s] = row[std::countr_zero(s)];
      continue;
    }
    table[s] = termini(
        0.0, s, false, [&](int c) { return table[s ^ (Mask{1} << c)]; },
        [&](int c) { return row[c]; });
  }
}

// Where the minor of the column set `set`, of m columns, stands in a table
// filled by `nucleo` (null: the scalar loops).
Size posizione(Nucleo nucleo, Mask set, Size m) {
  return nucleo == nullptr ? static_cast<Size>(set) : minori::indice(set, m);
}

// The determinant of Cramer matrix k (column k replaced by b). Its minors
// without column k are A's own, read from `minors_a`; the ones with it are
// built in `table`, indexed by their column set with bit k squeezed out.
double detCramer(const double* a, const double* b, Size n, Size k, const double* minors_a,
                 double* table) {
  Mask k_bit = Mask{1} << k;
  Mask low = k_bit - 1;
  Mask last = (Mask{1} << (n - 1)) - 1;
  table[0] = b[n - 1];
  for (Mask j = 1; j <= last; ++j) {
    Mask s = ((j & ~low) << 1) | (j & low) | k_bit;
    auto order = static_cast<Size>(std::popcount(s));
    Size r = n - order;
    const double* row = a + r * n;
    // Columns before k, then k itself (b's entry, A's minor), then the rest,
    // which sit one bit lower in j than in s.
    auto own_minor = [&](int p) { return table[j ^ (Mask{1} << p)]; };
    Mask before = j & low;
    double sum = termini(0.0, before, false, own_minor, [&](int c) { return row[c]; });
    bool negative = (std::popcount(before) & 1) != 0;
    double t = negative ? -b[r] : b[r];
    sum = minors_a[s ^ k_bit] * t + sum;
    table[j] = termini(sum, j & ~low, !negative, own_minor, [&](int p) { return row[p + 1]; });
  }
  return table[last];
}

// Starts `job` on a thread of its own; false when the system has none to give.
template <typename Job>
bool avvia(std::vector<std::thread>& threads, Job job) {
  try {
    threads.emplace_back(std::move(job));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// What the solves of the Cramer matrices share: the system, A's table, and
// where each result goes (see cramer).
struct Cramer {
  Nucleo nucleo;
  const double* a;
  const double* b;
  double d;
  double* x;
  Size n;
  const double* minori_a;
  const double* voci;
  double* numeratori;
  Avanzamento* avanzamento;
  double* minori_cramer;

  // Takes what the filled table of Cramer matrix k gives: D_k, x[k] and the
  // minors of its first row.
  void risultati(Size k, const double* table) const {
    double numeratore = table[insiemi(n - 1) - 1];
    if (numeratori != nullptr) numeratori[k] = numeratore;
    if (minori_cramer != nullptr && n >= 2) {
      // Without column k the minor is A's own; the others hold column k,
      // squeezed out of their index.
      Mask all = (Mask{1} << n) - 1;
      Mask last = (Mask{1} << (n - 1)) - 1;
      for (Size c = 0; c < n; ++c) {
        minori_cramer[k * n + c] =
            c == k ? minori_a[posizione(nucleo, all ^ (Mask{1} << c), n)]
                   : table[posizione(nucleo, last ^ (Mask{1} << (c < k ? c : c - 1)), n - 1)];
      }
    }
    x[k] = numeratore / d;
    // Each determinant of Cramer's rule: (n + 1) * 2^(n - 2) multiply-adds.
    if (avanzamento != nullptr) avanzamento->fatto += (n + 1) << (n - 2);
  }
};

using Tabelle = std::vector<std::unique_ptr<double[]>>;

// A table to each thread, the matrices taken in turn from the last: those
// whose column k falls among the lanes cost the most, and the thread that
// finishes last should be on a cheap one.
void unaTabellaPerThread(const Cramer& job, Tabelle& tables) {
  std::atomic<Size> next{0};
  auto work = [&](double* table) {
    for (Size taken; (taken = next++) < job.n;) {
      Size k = job.n - 1 - taken;
      if (job.nucleo != nullptr) {
        job.nucleo({job.a, job.b, job.n, k, job.minori_a, job.voci, table});
      } else {
        detCramer(job.a, job.b, job.n, k, job.minori_a, table);
      }
      job.risultati(k, table);
    }
  };
  std::vector<std::thread> threads;
  for (Size t = 1; t < tables.size(); ++t) {
    if (!avvia(threads, [&work, &tables, t] { work(tables[t].get()); })) break;
  }
  work(tables[0].get());
  for (auto& thread : threads) thread.join();
}

// A table to each pair of threads, filled by both together, matrices t,
// t + count, ...; side 0 ends each table last and takes its results. A pair
// whose second thread cannot be had fills alone.
void unaTabellaPerCoppia(const Cramer& job, Tabelle& tables) {
  const Size count = tables.size();
  std::unique_ptr<minori::Intesa[]> intese(new minori::Intesa[count]);
  auto side = [&](Size t, int lato, minori::Intesa* intesa) {
    std::uint64_t giro = 0;
    for (Size k = t; k < job.n; k += count, ++giro) {
      minori::Lavoro work{job.a, job.b, job.n, k, job.minori_a, job.voci, tables[t].get()};
      work.intesa = intesa;
      work.lato = lato;
      work.giro = giro;
      job.nucleo(work);
      if (lato == 0) job.risultati(k, tables[t].get());
    }
  };
  std::vector<std::thread> threads;
  std::vector<std::pair<Size, minori::Intesa*>> here;  // sides 0 this thread runs
  for (Size t = 0; t < count; ++t) {
    minori::Intesa* intesa = &intese[t];
    if (!avvia(threads, [&side, t, intesa] { side(t, 1, intesa); })) intesa = nullptr;
    if (t == 0 || !avvia(threads, [&side, t, intesa] { side(t, 0, intesa); })) {
      here.emplace_back(t, intesa);
    }
  }
  for (auto [t, intesa] : here) side(t, 0, intesa);
  for (auto& thread : threads) thread.join();
}

// Fills x[k] = det(Cramer matrix k) / d for every k, sharing the columns out
// among as many tables as there are cores, or pairs of cores, and as tables
// fit in `available` bytes, all counted at once: memory not yet touched does
// not show as taken. When `job.minori_cramer` is present, row k of it (n
// reals) receives the minors of the first row of Cramer matrix k. False when
// not even one table could be had.
bool cramer(const Cramer& job, Size available) {
  const Size n = job.n;
  Size cores = n < kOrdineParallelo ? 1 : processori();
  Size fit = available / byteTabella(n - 1);
  // Where a table for every thread does not fit, two threads share each one
  // (see minori::Intesa) rather than one of them stand idle.
  bool pairs = job.nucleo != nullptr && cores >= 2 && fit < std::min(cores, n);
  Size wanted = pairs ? cores / 2 : cores;
  Tabelle tables;
  while (tables.size() < std::min({wanted, n, fit})) {
    auto table = tabella(n - 1);
    if (!table) break;
    tables.push_back(std::move(table));
  }
  if (tables.empty()) return false;
  if (pairs) {
    unaTabellaPerCoppia(job, tables);
  } else {
    unaTabellaPerThread(job, tables);
  }
  return true;
}

// For a zero determinant: the ranks of A and of A with b, which tell whether
// b lies outside the column space of A. Only meaningful for finite entries,
// which the caller has checked.
void ranghi(const double* a, const double* b, Size n, int* rank_a, int* rank_ab) {
  using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
  auto count = static_cast<Eigen::Index>(n);
  Eigen::Map<const Matrix> coefficients(a, count, count);
  Matrix augmented(count, count + 1);
  augmented.leftCols(count) = coefficients;
  // b brought to A's magnitude by a power of two, so that the rank's
  // tolerance, which follows the largest entry, does not take all of A, or
  // all of b, for rounding noise.
  double largest_a = coefficients.cwiseAbs().maxCoeff();
  double largest_b = Eigen::Map<const Eigen::VectorXd>(b, count).cwiseAbs().maxCoeff();
  int shift = largest_a == 0 || largest_b == 0 ? 0 : std::ilogb(largest_a) - std::ilogb(largest_b);
  for (Eigen::Index i = 0; i < count; ++i) {
    augmented(i, count) = std::ldexp(b[static_cast<Size>(i)], shift);
  }
  Eigen::FullPivLU<Matrix> lu_a(coefficients);
  Eigen::FullPivLU<Matrix> lu_ab(augmented);
  *rank_a = static_cast<int>(lu_a.rank());
  *rank_ab = static_cast<int>(lu_ab.rank());
}

// The outcome of a zero determinant with finite entries, from the ranks of A
// and of A with b, which `prima_riga` (when present) receives.
Esito verdetto(const double* a, const double* b, Size n, PrimaRiga* prima_riga) {
  int rank_a, rank_ab;
  ranghi(a, b, n, &rank_a, &rank_ab);
  if (prima_riga != nullptr) {
    prima_riga->rango_a = rank_a;
    prima_riga->rango_ab = rank_ab;
  }
  return rank_ab > rank_a ? Esito::nessunaSoluzione : Esito::infiniteSoluzioni;
}

bool tuttiFiniti(const double* values, Size count) {
  for (Size i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// Fills A's table with the vector kernel, on two threads from the order where
// that pays (see minori::Intesa); each thread also takes the first touch of
// its quarters' fresh pages.
void riempiA(Nucleo nucleo, const double* a, const double* b, Size n, const double* entries,
             double* table) {
  minori::Lavoro whole{a, b, n, kNessuna, nullptr, entries, table};
  if (n < kOrdineParallelo || processori() < 2) return nucleo(whole);
  minori::Intesa intesa;
  minori::Lavoro first = whole, second = whole;
  first.intesa = second.intesa = &intesa;
  second.lato = 1;
  std::thread helper;
  try {
    helper = std::thread(nucleo, second);
  } catch (const std::system_error&) {
    return nucleo(whole);  // one thread, same results
  }
  nucleo(first);
  helper.join();
}

}  // namespace

namespace minori {

std::vector<double> voci(const double* a, const double* b, std::size_t n) {
  std::vector<double> entries((n + 1) * (n + 1) * kCorsie, 0.0);
  for (std::size_t count = 0; count <= n; ++count) {
    for (std::size_t c = 0; c <= n; ++c) {
      for (std::size_t h = 0; h < kCorsie; ++h) {
        std::size_t order = count + static_cast<std::size_t>(std::popcount(h));
        if (order == 0 || order > n) continue;  // no minor of that order
        std::size_t r = n - order;
        double entry = c < n ? a[r * n + c] : b == nullptr ? 0.0 : b[r];
        entries[(count * (n + 1) + c) * kCorsie + h] = entry;
      }
    }
  }
  return entries;
}

double detCon(Nucleo nucleo, const double* a, std::size_t n) {
  auto table = tabella(n);
  if (!table) return std::numeric_limits<double>::quiet_NaN();
  nucleo = nucleoPer(nucleo, n);
  if (nucleo == nullptr) {
    tabellaMinori(a, n, table.get());
  } else {
    std::vector<double> entries = voci(a, nullptr, n);
    riempiA(nucleo, a, nullptr, n, entries.data(), table.get());
  }
  return table[insiemi(n) - 1];
}

Esito risolviCon(Nucleo nucleo, double* a, double* b, double* x, int n, double* determinanti,
                 std::size_t (*disponibile)(), Avanzamento* avanzamento, PrimaRiga* prima_riga) {
  auto size = static_cast<Size>(n);
  // A's table, n * 2^(n - 1) multiply-adds, then n determinants of Cramer's
  // rule; counted only where the counts fit.
  Avanzamento* progress = size >= 2 && size < 40 ? avanzamento : nullptr;
  if (progress != nullptr) {
    progress->totale = (std::uint64_t{size} << (size - 1)) + size * ((size + 1) << (size - 2));
  }
  nucleo = nucleoPer(nucleo, size);
  auto room = [&](Size bytes) { return spazioPer(bytes, disponibile); };
  auto minors_a = tabella(size, room(byteTabella(size)));
  if (!minors_a) return Esito::senzaMemoria;
  std::vector<double> entries;
  if (nucleo == nullptr) {
    tabellaMinori(a, size, minors_a.get());
  } else {
    entries = voci(a, b, size);
    riempiA(nucleo, a, b, size, entries.data(), minors_a.get());
  }
  double d = minors_a[insiemi(size) - 1];
  if (progress != nullptr) progress->fatto += std::uint64_t{size} << (size - 1);
  if (determinanti != nullptr) determinanti[0] = d;
  if (prima_riga != nullptr && prima_riga->a != nullptr && size >= 2) {
    Mask all = (Mask{1} << size) - 1;
    for (Size c = 0; c < size; ++c) {
      prima_riga->a[c] = minors_a[posizione(nucleo, all ^ (Mask{1} << c), size)];
    }
  }
  if (x == nullptr) return Esito::senzaMemoria;
  if (nullo(d)) {
    if (!tuttiFiniti(a, size * size) || !tuttiFiniti(b, size)) return Esito::infiniteSoluzioni;
    return verdetto(a, b, size, prima_riga);
  }
  const Cramer job{.nucleo = nucleo, .a = a, .b = b, .d = d, .x = x, .n = size,
                   .minori_a = minors_a.get(), .voci = entries.data(),
                   .numeratori = determinanti == nullptr ? nullptr : determinanti + 1,
                   .avanzamento = progress,
                   .minori_cramer = prima_riga == nullptr ? nullptr : prima_riga->cramer};
  if (!cramer(job, room(byteTabella(size)))) {
    return Esito::senzaMemoria;
  }
  return Esito::unaSoluzione;
}

}  // namespace minori

double det(double* a, int n) { return minori::detCon(migliore(), a, static_cast<Size>(n)); }

Esito risolvi(double* a, double* b, double* x, int n) {
  return risolvi(a, b, x, n, nullptr, memoriaDisponibile);
}

Esito risolvi(double* a, double* b, double* x, int n, double* determinanti,
              std::size_t (*disponibile)(), Avanzamento* avanzamento, int* scala,
              PrimaRiga* prima_riga) {
  DialogoTesto text;
  return risolvi(text, a, b, x, n, determinanti, disponibile, avanzamento, scala, prima_riga);
}

namespace {

// Whether the determinants of a system with finite entries fell out of the
// range of a real: D zero (perhaps an underflow) or D or a D_k infinite or
// not-a-number (an overflow). `d` holds D, then the D_k on unaSoluzione.
bool fuoriScala(const double* a, const double* b, Size n, Esito outcome, const double* d) {
  if (outcome != Esito::unaSoluzione && outcome != Esito::infiniteSoluzioni &&
      outcome != Esito::nessunaSoluzione) {
    return false;
  }
  if (!tuttiFiniti(a, n * n) || !tuttiFiniti(b, n)) return false;
  if (outcome != Esito::unaSoluzione) return true;  // D is zero
  return !tuttiFiniti(d, n + 1);
}

// Each row of A and b times the power of two that brings the row's largest
// coefficient into [1, 2): exact for every entry within 2^1074 of it, and
// every D_k / D stays as it was. Returns the sum of the exponents taken out:
// each determinant of the scaled system times 2^sum is the original one.
// `first` receives row 0's.
int scalaRighe(const double* a, const double* b, Size n, double* scaled_a, double* scaled_b,
               int* first) {
  int total = 0;
  for (Size i = 0; i < n; ++i) {
    double largest = 0;
    for (Size j = 0; j < n; ++j) largest = std::max(largest, std::fabs(a[i * n + j]));
    int e = largest == 0 ? 0 : std::ilogb(largest);
    for (Size j = 0; j < n; ++j) scaled_a[i * n + j] = std::ldexp(a[i * n + j], -e);
    scaled_b[i] = std::ldexp(b[i], -e);
    if (i == 0) *first = e;
    total += e;
  }
  return total;
}

// Whether a zero determinant of the row-scaled matrix is a true zero: every
// entry came through the scaling whole, and none is so small that a product
// of n of them could underflow.
bool zeroSicuro(const double* a, const double* scaled_a, Size n) {
  const double smallest = std::ldexp(1.0, -1022 / static_cast<int>(n));
  for (Size i = 0; i < n * n; ++i) {
    if (scaled_a[i] == 0 ? a[i] != 0 : std::fabs(scaled_a[i]) < smallest) return false;
  }
  return true;
}

// risolvi without a word: a shortage is only its outcome.
Esito risolviMuto(double* a, double* b, double* x, int n, double* determinanti,
                  std::size_t (*disponibile)(), Avanzamento* avanzamento, int* scala,
                  PrimaRiga* prima_riga) {
  auto size = static_cast<Size>(n);
  if (scala != nullptr) *scala = 0;
  std::vector<double> own;
  if (determinanti == nullptr && x != nullptr) {
    own.resize(size + 1);
    determinanti = own.data();
  }
  Esito outcome = minori::risolviCon(migliore(), a, b, x, n, determinanti, disponibile, avanzamento,
                                     prima_riga);
  if (x == nullptr || !fuoriScala(a, b, size, outcome, determinanti)) return outcome;
  // The expansion left the range of a real on the way: solve again with the
  // rows scaled by powers of two, which moves every determinant by the same
  // factor and no quotient. A zero that stays zero was no underflow.
  std::vector<double> scaled_a(size * size), scaled_b(size), scaled_x(size), scaled_d(size + 1);
  int first = 0;
  int total = scalaRighe(a, b, size, scaled_a.data(), scaled_b.data(), &first);
  // The scaled system's minors go to the caller only once they are the ones used.
  std::vector<double> scaled_minors(prima_riga == nullptr ? 0 : size + size * size);
  PrimaRiga scaled_row;
  if (prima_riga != nullptr) scaled_row = {scaled_minors.data(), scaled_minors.data() + size};
  Esito scaled = minori::risolviCon(migliore(), scaled_a.data(), scaled_b.data(), scaled_x.data(),
                                    n, scaled_d.data(), disponibile, nullptr,
                                    prima_riga == nullptr ? nullptr : &scaled_row);
  // The first attempt's values are out of range: without the retry there is
  // no result.
  if (scaled == Esito::senzaMemoria) return Esito::senzaMemoria;
  std::copy(scaled_d.begin(), scaled_d.end(), determinanti);
  if (scala != nullptr) *scala = total;
  if (prima_riga != nullptr) {
    if (prima_riga->a != nullptr) std::copy_n(scaled_row.a, size, prima_riga->a);
    if (prima_riga->cramer != nullptr) {
      std::copy_n(scaled_row.cramer, size * size, prima_riga->cramer);
    }
    prima_riga->rango_a = scaled_row.rango_a;
    prima_riga->rango_ab = scaled_row.rango_ab;
    prima_riga->esponente_voci = first;
    prima_riga->esponente_minori = total - first;
  }
  if (scaled == Esito::unaSoluzione && tuttiFiniti(scaled_d.data(), size + 1)) {
    std::copy(scaled_x.begin(), scaled_x.end(), x);
    return Esito::unaSoluzione;
  }
  // Still out of range (b far larger than A, entries of very different
  // magnitudes in one row), or a zero that may be an underflow of its own:
  // reals cannot tell, and the program says so rather than guess.
  if (scaled == Esito::unaSoluzione ||
      (outcome == Esito::unaSoluzione && !zeroSicuro(a, scaled_a.data(), size))) {
    return Esito::fuoriIntervallo;
  }
  // Singular: the ranks of the system as typed, whose known terms cannot
  // have left the range with the scaling.
  return verdetto(a, b, size, prima_riga);
}

}  // namespace

Esito risolvi(Dialogo& dialogo, double* a, double* b, double* x, int n, double* determinanti,
              std::size_t (*disponibile)(), Avanzamento* avanzamento, int* scala,
              PrimaRiga* prima_riga) {
  Esito outcome =
      risolviMuto(a, b, x, n, determinanti, disponibile, avanzamento, scala, prima_riga);
  // Said once, after the attempt that met it: the solver writes nothing else.
  if (outcome == Esito::senzaMemoria) dialogo.memoriaInsufficiente();
  return outcome;
}
