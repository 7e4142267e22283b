#include "genera.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "discussione.hpp"
#include "esatto.hpp"
#include "parametro.hpp"
#include "razionale.hpp"

namespace {

std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

std::uint64_t ruota(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Casuale::Casuale(std::uint64_t seme) {
  for (std::uint64_t& word : s_) word = splitmix(seme);
}

std::uint64_t Casuale::prossimo() {
  const std::uint64_t result = ruota(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = ruota(s_[3], 45);
  return result;
}

int Casuale::tra(int lo, int hi) {
  // Rejection keeps every value equally likely; no library distribution,
  // whose results differ between libraries.
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = prossimo();
  } while (draw >= limit);
  return lo + static_cast<int>(draw % span);
}

namespace {

constexpr int kCoefficienteMassimo = 9;
constexpr int kNotoMassimo = 99;
constexpr int kIncognitaMassima = 9;

using Matrice = std::vector<int>;  // n x n, row by row

int& voce(Matrice& m, int n, int i, int j) {
  return m[static_cast<std::size_t>(i * n + j)];
}
int voce(const Matrice& m, int n, int i, int j) {
  return m[static_cast<std::size_t>(i * n + j)];
}

// A draw from a list of equally likely values.
template <std::size_t N>
int una(Casuale& random, const std::array<int, N>& values) {
  return values[static_cast<std::size_t>(random.tra(0, static_cast<int>(N) - 1))];
}

// Whether A looks like a textbook's: no zero row or column, few zeros.
bool bella(const Matrice& a, int n) {
  int zeros = 0;
  for (int i = 0; i < n; ++i) {
    bool row = false;
    bool column = false;
    for (int j = 0; j < n; ++j) {
      row = row || voce(a, n, i, j) != 0;
      column = column || voce(a, n, j, i) != 0;
      zeros += voce(a, n, i, j) == 0 ? 1 : 0;
    }
    if (!row || !column) return false;
  }
  return zeros <= n / 2;
}

// An invertible A of small entries with |D| from 1 to `limit`, seldom 1
// unless `limit` is 1:
// a triangular matrix of small pivots, mixed by row and column operations
// that keep D and the entries' bounds, then its rows and columns shuffled.
Matrice invertibile(Casuale& random, int n, long long limit) {
  constexpr std::array<int, 12> kPivot = {1, -1, 1, -1, 1, 2, -2, 3, -3, 2, 4, 5};
  for (;;) {
    Matrice a(static_cast<std::size_t>(n * n), 0);
    long long product = 1;
    for (int i = 0; i < n; ++i) {
      voce(a, n, i, i) = una(random, kPivot);
      product *= voce(a, n, i, i);
      for (int j = i + 1; j < n; ++j) voce(a, n, i, j) = random.tra(-3, 3);
    }
    if (std::llabs(product) > limit) continue;
    if (std::llabs(product) == 1 && limit > 1 && random.tra(0, 3) != 0) continue;
    for (int step = 0; n > 1 && step < 8 * n * n; ++step) {
      int i = random.tra(0, n - 1);
      int j = random.tra(0, n - 2);
      if (j >= i) ++j;
      int c = random.tra(1, 2) * (random.tra(0, 1) == 0 ? -1 : 1);
      bool rows = random.tra(0, 1) == 0;
      bool fits = true;
      for (int k = 0; k < n && fits; ++k) {
        int value = rows ? voce(a, n, i, k) + c * voce(a, n, j, k)
                         : voce(a, n, k, i) + c * voce(a, n, k, j);
        fits = std::abs(value) <= kCoefficienteMassimo;
      }
      if (!fits) continue;
      for (int k = 0; k < n; ++k) {
        if (rows) {
          voce(a, n, i, k) += c * voce(a, n, j, k);
        } else {
          voce(a, n, k, i) += c * voce(a, n, k, j);
        }
      }
    }
    for (int i = n - 1; i > 0; --i) {
      int r = random.tra(0, i);
      int s = random.tra(0, i);
      for (int k = 0; k < n; ++k) std::swap(voce(a, n, i, k), voce(a, n, r, k));
      for (int k = 0; k < n; ++k) std::swap(voce(a, n, k, i), voce(a, n, k, s));
    }
    if (bella(a, n)) return a;
  }
}

std::vector<Razionale> esatti(const std::vector<int>& values) {
  return {values.begin(), values.end()};
}

// b = A x, when every known term is within its bounds and not all are zero.
std::optional<std::vector<int>> noti(const Matrice& a, int n, const std::vector<int>& x) {
  std::vector<int> b(static_cast<std::size_t>(n), 0);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    int sum = 0;
    for (int j = 0; j < n; ++j) sum += voce(a, n, i, j) * x[static_cast<std::size_t>(j)];
    if (std::abs(sum) > kNotoMassimo) return std::nullopt;
    any = any || sum != 0;
    b[static_cast<std::size_t>(i)] = sum;
  }
  if (!any) return std::nullopt;
  return b;
}

std::vector<int> incognite(Casuale& random, int n) {
  std::vector<int> x(static_cast<std::size_t>(n));
  for (int& value : x) value = random.tra(-kIncognitaMassima, kIncognitaMassima);
  return x;
}

std::optional<Esercizio> determinato(Casuale& random, int n) {
  const long long limit = n <= 4 ? 99 : 999;
  Matrice a = invertibile(random, n, limit);
  long long d = std::llabs(static_cast<long long>(determinante(esatti(a).data(), n)));
  if (d < 1 || d > limit) return std::nullopt;
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (auto b = noti(a, n, incognite(random, n))) {
      return Esercizio{n, Tipo::determinato, std::move(a), std::move(*b), {}, {}};
    }
  }
  return std::nullopt;
}

// Whether the general solution of an indeterminate system, as the
// discussion writes it, has small whole numbers only.
bool soluzioneBella(const Matrice& a, const std::vector<int>& b, int n) {
  Discussione d = discuti(esatti(a).data(), esatti(b).data(), n);
  for (const Lineare& form : d.generale->incognite) {
    if (denominator(form.costante) != 1 || abs(form.costante) > kNotoMassimo / 3) return false;
    for (const Razionale& c : form.coefficienti) {
      if (denominator(c) != 1 || abs(c) > kIncognitaMassima) return false;
    }
  }
  return true;
}

// Whether no equation repeats another, or the other's opposite.
bool distinte(const Matrice& a, const std::vector<int>& b, int n) {
  for (int i = 0; i < n; ++i) {
    for (int s = i + 1; s < n; ++s) {
      bool same = b[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(s)];
      bool opposite = b[static_cast<std::size_t>(i)] == -b[static_cast<std::size_t>(s)];
      for (int k = 0; k < n; ++k) {
        same = same && voce(a, n, i, k) == voce(a, n, s, k);
        opposite = opposite && voce(a, n, i, k) == -voce(a, n, s, k);
      }
      if (same || opposite) return false;
    }
  }
  return true;
}

// Swaps rows i and s of A and b.
void scambia(Matrice& a, std::vector<int>& b, int n, int i, int s) {
  for (int k = 0; k < n; ++k) std::swap(voce(a, n, i, k), voce(a, n, s, k));
  std::swap(b[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(s)]);
}

// A system of rank r < n: r independent rows, the others their combinations
// with small coefficients, the known terms those of a whole solution, moved
// off by a little in a dependent row for an impossible system. An
// indeterminate one starts from rows whose leftmost r x r minor M is 1 or
// -1: that is the minor the discussion takes while those rows stay on top,
// and it makes the general solution whole.
std::optional<Esercizio> singolare(Casuale& random, int n, Tipo tipo) {
  const int r = n >= 3 && random.tra(0, 3) == 0 ? n - 2 : n - 1;
  Matrice a(static_cast<std::size_t>(n * n));
  std::vector<int> x = incognite(random, n);
  if (tipo == Tipo::indeterminato) {
    // M x' + N t = M x0 has the solutions x' = x0 + C t where N = -M C: with
    // x0 and C small, so is the general solution.
    Matrice corner = invertibile(random, r, 1);
    for (int i = 0; i < r; ++i) {
      for (int j = r; j < n; ++j) voce(a, n, i, j) = 0;
    }
    for (int k = r; k < n; ++k) {
      x[static_cast<std::size_t>(k)] = 0;
      std::vector<int> c(static_cast<std::size_t>(r));
      for (int& value : c) value = random.tra(-3, 3);
      for (int i = 0; i < r; ++i) {
        int sum = 0;
        for (int j = 0; j < r; ++j) sum -= voce(corner, r, i, j) * c[static_cast<std::size_t>(j)];
        if (std::abs(sum) > kCoefficienteMassimo) return std::nullopt;
        voce(a, n, i, k) = sum;
      }
    }
    for (int i = 0; i < r; ++i) {
      for (int j = 0; j < r; ++j) voce(a, n, i, j) = voce(corner, r, i, j);
    }
  } else {
    Matrice independent = invertibile(random, n, n <= 4 ? 99 : 999);
    std::copy_n(independent.begin(), r * n, a.begin());
  }
  for (int i = r; i < n; ++i) {
    std::vector<int> c(static_cast<std::size_t>(r));
    int nonzero = 0;
    // A multiple of a single row at least doubles it.
    constexpr std::array<int, 4> kMultiplo = {-3, -2, 2, 3};
    for (int& value : c) {
      value = r == 1 ? una(random, kMultiplo) : random.tra(-2, 2);
      nonzero += value != 0 ? 1 : 0;
    }
    if (nonzero < std::min(2, r)) return std::nullopt;
    for (int k = 0; k < n; ++k) {
      int sum = 0;
      for (int j = 0; j < r; ++j) sum += c[static_cast<std::size_t>(j)] * voce(a, n, j, k);
      if (std::abs(sum) > kCoefficienteMassimo) return std::nullopt;
      voce(a, n, i, k) = sum;
    }
  }
  if (!bella(a, n)) return std::nullopt;
  auto b = noti(a, n, x);
  if (!b) return std::nullopt;
  if (!distinte(a, *b, n)) return std::nullopt;
  if (tipo == Tipo::impossibile) {
    int row = random.tra(r, n - 1);
    int shift = random.tra(1, 5) * (random.tra(0, 1) == 0 ? -1 : 1);
    int& value = (*b)[static_cast<std::size_t>(row)];
    value += shift;
    if (std::abs(value) > kNotoMassimo) return std::nullopt;
  }
  // The dependent rows anywhere, not always last; an indeterminate system's
  // only where its general solution stays whole.
  Matrice shuffled = a;
  std::vector<int> shuffled_b = *b;
  for (int i = n - 1; i > 0; --i) scambia(shuffled, shuffled_b, n, i, random.tra(0, i));
  if (tipo != Tipo::indeterminato || soluzioneBella(shuffled, shuffled_b, n)) {
    a = std::move(shuffled);
    *b = std::move(shuffled_b);
  } else if (!soluzioneBella(a, *b, n)) {
    return std::nullopt;
  }
  int rank_a = 0;
  int rank_ab = 0;
  ranghi(esatti(a).data(), esatti(*b).data(), n, &rank_a, &rank_ab);
  if (rank_a != r || rank_ab != (tipo == Tipo::impossibile ? r + 1 : r)) return std::nullopt;
  return Esercizio{n, tipo, std::move(a), std::move(*b), {}, {}};
}

// A system with k in one or two coefficients (on the diagonal two times in
// three), added to those of an invertible one, sometimes in a known term
// too; kept when D(k)'s zeros are one or two whole numbers in -9..9 and
// nothing else.
std::optional<Esercizio> parametrico(Casuale& random, int n) {
  const auto size = static_cast<std::size_t>(n);
  Matrice a0 = invertibile(random, n, n <= 4 ? 99 : 999);
  auto b0 = noti(a0, n, incognite(random, n));
  if (!b0) return std::nullopt;
  Esercizio exercise{n, Tipo::parametrico, {}, {}, {}, {}};
  for (int value : a0) exercise.ak.emplace_back(Razionale(value));
  for (int value : *b0) exercise.bk.emplace_back(Razionale(value));
  constexpr std::array<int, 4> kMultiplo = {1, 1, -1, 2};
  const int count = n >= 2 && random.tra(0, 2) == 0 ? 2 : 1;
  for (int c = 0; c < count; ++c) {
    int i = random.tra(0, n - 1);
    int j = random.tra(0, 2) < 2 ? i : random.tra(0, n - 1);
    Polinomio& entry = exercise.ak[static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j)];
    if (entry.grado() >= 1) return std::nullopt;
    // k itself, or k beside a small number.
    Razionale constant = random.tra(0, 1) == 0 ? Razionale(0) : entry.zero() ? Razionale(0) : entry.c[0];
    if (abs(constant) > 5) constant = 0;
    entry = Polinomio::monomio(una(random, kMultiplo), 1) + Polinomio(constant);
  }
  if (random.tra(0, 3) == 0) {
    Polinomio& term = exercise.bk[static_cast<std::size_t>(random.tra(0, n - 1))];
    term = term + Polinomio::monomio(1, 1);
  }
  Polinomio d = determinantePolinomi(exercise.ak, n);
  if (d.grado() < 1) return std::nullopt;
  Fattorizzazione f = fattorizza(d);
  if (f.radici.empty() || f.radici.size() > 2 || f.resto.grado() > 0) return std::nullopt;
  for (const Razionale& r : f.radici) {
    if (denominator(r) != 1 || abs(r) > kIncognitaMassima) return std::nullopt;
  }
  return exercise;
}

// The system with its equations in a fixed order: two exercises that differ
// only in the order of their equations have the same.
std::vector<std::string> forma(const Esercizio& exercise) {
  const auto n = static_cast<std::size_t>(exercise.n);
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < n; ++i) {
    std::string row;
    for (std::size_t j = 0; j <= n; ++j) {
      if (exercise.tipo == Tipo::parametrico) {
        row += testoPolinomio(j < n ? exercise.ak[i * n + j] : exercise.bk[i], 'k') + ";";
      } else {
        row += std::to_string(j < n ? exercise.a[i * n + j] : exercise.b[i]) + ";";
      }
    }
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Tries in a row that may find nothing new before the kind is taken as
// spent: the 864 indeterminate 2x2 systems are all found long before.
constexpr int kTentativiMassimi = 20000;

// The band of a magnitude: 0 for 0, 1 for 1-9, 2 for 10-99, ...
int fascia(const Intero& value) {
  Intero size = abs(value);
  int band = 0;
  while (size > 0) {
    ++band;
    size /= 10;
  }
  return band;
}

int fascia(const Razionale& value) { return fascia(Intero(numerator(value))); }

}  // namespace

Difficolta difficolta(const Esercizio& exercise, const Difficolta* target) {
  const int n = exercise.n;
  Difficolta d;
  // The cheap measures first: against a target, the first that differs ends
  // the count (what is returned then differs from it too).
  if (exercise.tipo == Tipo::parametrico) {
    for (const Polinomio& p : exercise.ak) d.zeri += p.zero() ? 1 : 0;
    if (target != nullptr && d.zeri != target->zeri) return d;
    d.determinante = static_cast<int>(fattorizza(determinantePolinomi(exercise.ak, n)).radici.size());
    return d;
  }
  for (int value : exercise.a) d.zeri += value == 0 ? 1 : 0;
  if (target != nullptr && d.zeri != target->zeri) return d;
  const std::vector<Razionale> a = esatti(exercise.a);
  const std::vector<Razionale> b = esatti(exercise.b);
  const Razionale det = determinante(a.data(), n);
  d.determinante = fascia(det);
  if (target != nullptr && d.determinante != target->determinante) return d;
  if (exercise.tipo == Tipo::determinato) {
    // x_j = D_j / D: whole numbers here, as the generator makes them.
    for (int j = 0; j < n; ++j) {
      std::vector<Razionale> replaced = a;
      for (int i = 0; i < n; ++i) replaced[static_cast<std::size_t>(i * n + j)] = b[static_cast<std::size_t>(i)];
      d.risposta = std::max(d.risposta, fascia(Razionale(determinante(replaced.data(), n) / det)));
    }
    return d;
  }
  int rank_ab = 0;
  ranghi(a.data(), b.data(), n, &d.rango, &rank_ab);
  if (exercise.tipo == Tipo::indeterminato && (target == nullptr || d.rango == target->rango)) {
    Discussione w = discuti(a.data(), b.data(), n);
    for (const Lineare& form : w.generale->incognite) {
      d.risposta = std::max(d.risposta, fascia(form.costante));
      for (const Razionale& c : form.coefficienti) d.risposta = std::max(d.risposta, fascia(c));
    }
  }
  return d;
}

std::vector<Posto> posti(int count, int n, Tipo tipo, Casuale& random) {
  std::vector<Posto> places;
  if (tipo != Tipo::misto) return std::vector<Posto>(static_cast<std::size_t>(count), Posto{n, tipo});
  const int determined = (count + 1) / 2;
  const int impossible = (count + 2) / 4;
  for (int k = 0; k < count; ++k) {
    places.push_back({n, k < determined                ? Tipo::determinato
                         : k < determined + impossible ? Tipo::impossibile
                                                       : Tipo::indeterminato});
  }
  for (int i = count - 1; i > 0; --i) {
    std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(random.tra(0, i))]);
  }
  return places;
}

std::optional<Esercizio> generaDeterminato(Casuale& random, int n) {
  return determinato(random, n);
}
std::optional<Esercizio> generaImpossibile(Casuale& random, int n) {
  return singolare(random, n, Tipo::impossibile);
}
std::optional<Esercizio> generaIndeterminato(Casuale& random, int n) {
  return singolare(random, n, Tipo::indeterminato);
}
std::optional<Esercizio> generaParametrico(Casuale& random, int n) {
  return parametrico(random, n);
}

std::optional<std::vector<std::vector<Esercizio>>> generaVersioni(const std::vector<Posto>& places,
                                                                  int versioni, std::uint64_t seme,
                                                                  Generatore (*generatore)(Tipo)) {
  Casuale random(seme);
  std::set<std::vector<std::string>> seen;
  std::vector<std::vector<Esercizio>> sheets(static_cast<std::size_t>(versioni));
  std::vector<Difficolta> hardness;
  for (int v = 0; v < versioni; ++v) {
    for (std::size_t p = 0; p < places.size(); ++p) {
      int tries = 0;
      for (;;) {
        if (++tries > kTentativiMassimi) return std::nullopt;
        std::optional<Esercizio> exercise = generatore(places[p].tipo)(random, places[p].n);
        if (!exercise) continue;
        // A later version's exercise as hard as the first's, in the same place.
        if (v > 0 && !(difficolta(*exercise, &hardness[p]) == hardness[p])) continue;
        if (!seen.insert(forma(*exercise)).second) continue;
        if (v == 0 && versioni > 1) hardness.push_back(difficolta(*exercise));
        sheets[static_cast<std::size_t>(v)].push_back(std::move(*exercise));
        break;
      }
    }
  }
  return sheets;
}
