// Random worksheets: a seed (the first 8 bytes), a number of versions (the
// next byte) and a recipe (the rest, as typed). Every exercise made is of its
// place's kind and size and as nice as promised (checked here with integer
// arithmetic of the target's own), the versions of a place are as hard as
// each other, no system comes twice; or the sheet is refused. Never a loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "genera.hpp"
#include "opzioni.hpp"
#include "parametro.hpp"
#include "scheda.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using Grande = __int128;

// The rank of the rows × columns matrix m, by fraction-free elimination
// (Bareiss): every entry stays a minor, small for these systems.
int rango(std::vector<Grande> m, int rows, int columns) {
  int rank = 0;
  Grande previous = 1;
  for (int c = 0; c < columns && rank < rows; ++c) {
    int pivot = rank;
    while (pivot < rows && m[static_cast<std::size_t>(pivot * columns + c)] == 0) ++pivot;
    if (pivot == rows) continue;
    for (int j = 0; j < columns; ++j) {
      std::swap(m[static_cast<std::size_t>(pivot * columns + j)], m[static_cast<std::size_t>(rank * columns + j)]);
    }
    const Grande p = m[static_cast<std::size_t>(rank * columns + c)];
    for (int i = rank + 1; i < rows; ++i) {
      const Grande f = m[static_cast<std::size_t>(i * columns + c)];
      for (int j = 0; j < columns; ++j) {
        Grande& x = m[static_cast<std::size_t>(i * columns + j)];
        x = (p * x - f * m[static_cast<std::size_t>(rank * columns + j)]) / previous;
      }
    }
    previous = p;
    ++rank;
  }
  return rank;
}

// The determinant of the n × n m, by the same elimination.
Grande determinante(std::vector<Grande> m, int n) {
  Grande previous = 1;
  int sign = 1;
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    while (pivot < n && m[static_cast<std::size_t>(pivot * n + c)] == 0) ++pivot;
    if (pivot == n) return 0;
    if (pivot != c) {
      sign = -sign;
      for (int j = 0; j < n; ++j) std::swap(m[static_cast<std::size_t>(pivot * n + j)], m[static_cast<std::size_t>(c * n + j)]);
    }
    for (int i = c + 1; i < n; ++i) {
      for (int j = c + 1; j < n; ++j) {
        Grande& x = m[static_cast<std::size_t>(i * n + j)];
        x = (m[static_cast<std::size_t>(c * n + c)] * x - m[static_cast<std::size_t>(i * n + c)] * m[static_cast<std::size_t>(c * n + j)]) / previous;
      }
    }
    previous = m[static_cast<std::size_t>(c * n + c)];
  }
  return sign * previous;
}

Grande assoluto(Grande x) { return x < 0 ? -x : x; }

// A at k (integer): its entries are integer polynomials of degree at most 1.
std::vector<Grande> in(const std::vector<Polinomio>& a, int k) {
  std::vector<Grande> m;
  for (const Polinomio& p : a) {
    Grande value = 0;
    for (std::size_t i = p.c.size(); i-- > 0;) {
      check(denominator(p.c[i]) == 1);
      value = value * k + static_cast<long long>(numerator(p.c[i]));
    }
    m.push_back(value);
  }
  return m;
}

// What every exercise promises: small entries, no zero row or column, few zeros.
void bella(const std::vector<Grande>& a, int n) {
  int zeros = 0;
  for (int i = 0; i < n; ++i) {
    bool row = false, column = false;
    for (int j = 0; j < n; ++j) {
      const Grande x = a[static_cast<std::size_t>(i * n + j)];
      check(assoluto(x) <= 9);
      row = row || x != 0;
      column = column || a[static_cast<std::size_t>(j * n + i)] != 0;
      zeros += x == 0 ? 1 : 0;
    }
    check(row && column);
  }
  check(zeros <= n / 2);
}

void esercizio(const Esercizio& e, const Posto& place) {
  const int n = e.n;
  check(n == place.n && e.tipo == place.tipo);
  if (e.tipo == Tipo::parametrico) {
    check(e.ak.size() == static_cast<std::size_t>(n * n) && e.bk.size() == static_cast<std::size_t>(n));
    // D(k)'s zeros: one or two whole numbers in -9..9, and all of its zeros.
    Fattorizzazione f = fattorizza(determinantePolinomi(e.ak, n));
    std::vector<int> zeros;
    for (int k = -9; k <= 9; ++k) {
      if (determinante(in(e.ak, k), n) == 0) zeros.push_back(k);
    }
    check(!zeros.empty() && zeros.size() <= 2 && f.resto.grado() <= 0 && f.radici.size() == zeros.size());
    for (std::size_t i = 0; i < zeros.size(); ++i) check(f.radici[i] == zeros[i]);
    return;
  }
  std::vector<Grande> a(e.a.begin(), e.a.end());
  std::vector<Grande> ab;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) ab.push_back(a[static_cast<std::size_t>(i * n + j)]);
    check(e.b[static_cast<std::size_t>(i)] >= -99 && e.b[static_cast<std::size_t>(i)] <= 99);
    ab.push_back(e.b[static_cast<std::size_t>(i)]);
  }
  bella(a, n);
  const Grande d = determinante(a, n);
  if (e.tipo == Tipo::determinato) {
    check(d != 0 && assoluto(d) <= (n <= 4 ? 99 : 999));
    // Whole unknowns in -9..9: each D_j a multiple of D.
    for (int j = 0; j < n; ++j) {
      std::vector<Grande> replaced = a;
      for (int i = 0; i < n; ++i) replaced[static_cast<std::size_t>(i * n + j)] = e.b[static_cast<std::size_t>(i)];
      const Grande dj = determinante(replaced, n);
      check(dj % d == 0 && assoluto(dj / d) <= 9);
    }
    return;
  }
  const int rank_a = rango(a, n, n);
  const int rank_ab = rango(ab, n, n + 1);
  check(d == 0 && rank_a >= n - 2 && rank_a < n);
  check(e.tipo == Tipo::impossibile ? rank_ab == rank_a + 1 : rank_ab == rank_a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::uint64_t seme = 0;
  std::memcpy(&seme, data, 8);
  seme &= kSemeMassimo;
  const std::string versions = std::to_string(data[8] % 4 + 1);
  const std::string recipe(reinterpret_cast<const char*>(data) + 9, size - 9);
  if (recipe.find('\0') != std::string::npos) return 0;
  const std::string seed = std::to_string(seme);
  std::vector<const char*> argv{"cramer", "--genera", recipe.c_str(), "--seme", seed.c_str()};
  if (versions != "1") {
    argv.push_back("--versioni");
    argv.push_back(versions.c_str());
  }
  Opzioni options;
  std::string problem;
  if (leggiOpzioni(static_cast<int>(argv.size()), argv.data(), &options, &problem) != Comando::scheda) return 0;
  // Small sheets: each run quick (a 6x6 costs as nine 2x2), every kind and
  // size reached.
  if (options.esercizi * options.versioni > 8) return 0;
  std::vector<Posto> places = postiScheda(options, seme);
  int work = 0;
  for (const Posto& place : places) work += place.n * place.n * options.versioni;
  if (work > 80) return 0;
  auto sheets = generaVersioni(places, options.versioni, seme);
  if (!sheets) return 0;
  std::set<std::vector<std::vector<std::string>>> seen;
  for (const std::vector<Esercizio>& sheet : *sheets) {
    check(sheet.size() == places.size());
    for (std::size_t p = 0; p < places.size(); ++p) {
      esercizio(sheet[p], places[p]);
      check(difficolta(sheet[p]) == difficolta((*sheets)[0][p]));
      // No system twice, whatever the order of its equations.
      const Esercizio& e = sheet[p];
      std::vector<std::vector<std::string>> rows;
      for (int i = 0; i < e.n; ++i) {
        std::vector<std::string> row;
        for (int j = 0; j <= e.n; ++j) {
          const auto at = static_cast<std::size_t>(i * e.n + j);
          const auto term = static_cast<std::size_t>(i);
          row.push_back(e.tipo == Tipo::parametrico ? testoPolinomio(j < e.n ? e.ak[at] : e.bk[term], 'k')
                                                    : std::to_string(j < e.n ? e.a[at] : e.b[term]));
        }
        rows.push_back(row);
      }
      std::sort(rows.begin(), rows.end());
      check(seen.insert(rows).second);
    }
  }
  return 0;
}
