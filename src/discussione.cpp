#include "discussione.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "esatto.hpp"

namespace {

using Size = std::size_t;

// The pivot columns of the rows x cols row-major matrix m by Gaussian
// elimination, taking the columns from the left: the leftmost columns that
// are independent of those before them.
std::vector<Size> colonnePivot(std::vector<Razionale> m, Size rows, Size cols) {
  std::vector<Size> pivots;
  Size rank = 0;
  for (Size c = 0; c < cols && rank < rows; ++c) {
    Size p = rank;
    while (p < rows && m[p * cols + c] == 0) ++p;
    if (p == rows) continue;
    for (Size j = c; j < cols; ++j) std::swap(m[p * cols + j], m[rank * cols + j]);
    for (Size i = rank + 1; i < rows; ++i) {
      if (m[i * cols + c] == 0) continue;
      Razionale f = m[i * cols + c] / m[rank * cols + c];
      for (Size j = c; j < cols; ++j) m[i * cols + j] -= f * m[rank * cols + j];
    }
    pivots.push_back(c);
    ++rank;
  }
  return pivots;
}

// The minor of m (order `order`, row-major) without row 0 and column c.
template <typename T>
std::vector<T> senzaPrimaRiga(const std::vector<T>& m, Size order, Size c) {
  std::vector<T> minor;
  for (Size i = 1; i < order; ++i) {
    for (Size j = 0; j < order; ++j) {
      if (j != c) minor.push_back(m[i * order + j]);
    }
  }
  return minor;
}

// The determinant by the expansion along the first row, terms added from
// column 0 up: for the small orders that are worked out.
template <typename T>
T sviluppato(const std::vector<T>& m, Size order) {
  if (order == 1) return m[0];
  T sum{};
  for (Size c = 0; c < order; ++c) {
    T term = m[c] * sviluppato(senzaPrimaRiga(m, order, c), order - 1);
    sum = c % 2 == 0 ? T(sum + term) : T(sum - term);
  }
  return sum;
}

Razionale determinanteDi(const std::vector<Razionale>& m, Size order) {
  if (order <= static_cast<Size>(kMinoriSvolti)) return sviluppato(m, order);
  return determinante(m.data(), static_cast<int>(order));
}

// The expansion of m along its first row, its minors included when `worked`.
template <typename T, typename Determinante>
Sviluppo<T> sviluppa(const std::vector<T>& m, Size order, bool worked, Determinante det) {
  Sviluppo<T> expansion;
  expansion.valore = det(m, order);
  if (!worked) return expansion;
  expansion.voci.assign(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(order));
  for (Size c = 0; c < order && order >= 2; ++c) {
    expansion.minori.push_back(det(senzaPrimaRiga(m, order, c), order - 1));
  }
  return expansion;
}

// (A|b) read as one n x (n + 1) matrix.
struct Completa {
  const Razionale* a;
  const Razionale* b;
  Size n;
  const Razionale& operator()(Size i, Size j) const { return j == n ? b[i] : a[i * n + j]; }
};

// The entries of (A|b) in `rows` and `cols`, row by row.
std::vector<Razionale> voci(const Completa& m, const std::vector<int>& rows,
                            const std::vector<int>& cols) {
  std::vector<Razionale> entries;
  for (int i : rows) {
    for (int j : cols) entries.push_back(m(static_cast<Size>(i), static_cast<Size>(j)));
  }
  return entries;
}

// `sorted` with `added` put in its place.
std::vector<int> con(std::vector<int> sorted, int added) {
  Size at = 0;
  while (at < sorted.size() && sorted[at] < added) ++at;
  sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), added);
  return sorted;
}

// How many of `sorted` are above `value`: the swaps that bring a row or
// column added last to its place.
Size sopra(const std::vector<int>& sorted, int value) {
  Size count = 0;
  for (int v : sorted) count += v > value ? 1 : 0;
  return count;
}

}  // namespace

std::string nomeParametro(std::size_t j, std::size_t p) {
  static const char* const kNomi[] = {"t", "s", "u"};
  if (p <= 3) return kNomi[j];
  return "t" + std::to_string(j + 1);
}

Discussione discuti(const Razionale* a, const Razionale* b, int n) {
  const auto size = static_cast<Size>(n);
  const Completa full{a, b, size};
  Discussione out;
  out.svolti = n <= kMinoriSvolti;
  // Columns of the fundamental minor: A's leftmost independent ones; its
  // rows: the topmost independent rows among them, the pivot columns of
  // their transpose.
  std::vector<Size> cols = colonnePivot(std::vector<Razionale>(a, a + size * size), size, size);
  const Size r = cols.size();
  std::vector<Razionale> transposed(r * size);
  for (Size c = 0; c < r; ++c) {
    for (Size i = 0; i < size; ++i) transposed[c * size + i] = a[i * size + cols[c]];
  }
  std::vector<Size> rows = colonnePivot(std::move(transposed), r, size);
  Minore& fundamental = out.fondamentale;
  for (Size c = 0; c < r; ++c) {
    fundamental.righe.push_back(static_cast<int>(rows[c]));
    fundamental.colonne.push_back(static_cast<int>(cols[c]));
  }
  out.rango_a = static_cast<int>(r);
  out.rango_ab = out.rango_a;
  if (r == 0) {
    // No minor but the known terms: the first nonzero one, else none.
    for (Size i = 0; i < size; ++i) {
      if (b[i] == 0) continue;
      Minore term{{static_cast<int>(i)}, {n}, {b[i]}, {}};
      term.sviluppo.voci = term.voci;
      term.sviluppo.valore = b[i];
      out.orlati.push_back(std::move(term));
      out.rango_ab = 1;
      break;
    }
  } else {
    fundamental.voci = voci(full, fundamental.righe, fundamental.colonne);
    fundamental.sviluppo = sviluppa(fundamental.voci, r, true, determinanteDi);
  }
  const Razionale& d = fundamental.sviluppo.valore;
  // Y = M^-1 (A|b)'s rows of M, by Gauss-Jordan on [M | those rows]: each
  // bordered minor is then M times an entry of the Schur complement.
  const Size width = r + size + 1;
  std::vector<Razionale> y(r * width);
  for (Size i = 0; i < r; ++i) {
    for (Size c = 0; c < r; ++c) y[i * width + c] = fundamental.voci[i * r + c];
    for (Size j = 0; j <= size; ++j) y[i * width + r + j] = full(rows[i], j);
  }
  for (Size c = 0; c < r; ++c) {
    Size p = c;
    while (y[p * width + c] == 0) ++p;  // M is not singular
    for (Size j = 0; j < width; ++j) std::swap(y[p * width + j], y[c * width + j]);
    Razionale pivot = y[c * width + c];
    for (Size j = c; j < width; ++j) y[c * width + j] /= pivot;
    for (Size i = 0; i < r; ++i) {
      if (i == c || y[i * width + c] == 0) continue;
      Razionale f = y[i * width + c];
      for (Size j = c; j < width; ++j) y[i * width + j] -= f * y[c * width + j];
    }
  }
  auto solved = [&](Size c, Size j) -> const Razionale& { return y[c * width + r + j]; };
  auto bordered = [&](Size i, Size j) {
    Minore minor{con(fundamental.righe, static_cast<int>(i)),
                 con(fundamental.colonne, static_cast<int>(j)),
                 {},
                 {}};
    minor.voci = voci(full, minor.righe, minor.colonne);
    if (out.svolti) {
      minor.sviluppo = sviluppa(minor.voci, r + 1, true, determinanteDi);
    } else {
      Razionale schur = full(i, j);
      for (Size c = 0; c < r; ++c) schur -= full(i, cols[c]) * solved(c, j);
      bool odd = (sopra(fundamental.righe, static_cast<int>(i)) +
                  sopra(fundamental.colonne, static_cast<int>(j))) %
                     2 !=
                 0;
      minor.sviluppo.valore = d * schur;
      if (odd) minor.sviluppo.valore = -minor.sviluppo.valore;
    }
    return minor;
  };
  auto outside = [](const std::vector<int>& inside, Size count) {
    std::vector<Size> rest;
    for (Size k = 0; k < count; ++k) {
      if (std::find(inside.begin(), inside.end(), static_cast<int>(k)) == inside.end()) {
        rest.push_back(k);
      }
    }
    return rest;
  };
  if (r > 0) {
    const std::vector<Size> other_rows = outside(fundamental.righe, size);
    const std::vector<Size> other_cols = outside(fundamental.colonne, size);
    for (Size i : other_rows) {
      for (Size j : other_cols) {
        out.orlati.push_back(bordered(i, j));
        assert(out.orlati.back().sviluppo.valore == 0);
      }
    }
    // Those with the known terms: all zero, or the first that is not.
    std::vector<Minore> with_b;
    for (Size i : other_rows) {
      Minore minor = bordered(i, size);
      if (minor.sviluppo.valore != 0) {
        with_b.clear();
        with_b.push_back(std::move(minor));
        out.rango_ab = out.rango_a + 1;
        break;
      }
      with_b.push_back(std::move(minor));
    }
    for (Minore& minor : with_b) out.orlati.push_back(std::move(minor));
  }
  if (out.rango_ab > out.rango_a) return out;
  // The general solution: the unknowns outside M's columns are parameters.
  SoluzioneGenerale general;
  std::vector<Size> is_parameter(size, 1);
  for (Size c : cols) is_parameter[c] = 0;
  for (Size j = 0; j < size; ++j) {
    if (is_parameter[j]) general.parametri.push_back(static_cast<int>(j));
  }
  const Size p = general.parametri.size();
  for (Size i = 0; i < r; ++i) {
    Lineare term{b[rows[i]], {}};
    for (int f : general.parametri)
      term.coefficienti.push_back(-a[rows[i] * size + static_cast<Size>(f)]);
    general.termini.push_back(std::move(term));
  }
  general.incognite.assign(size, Lineare{0, std::vector<Razionale>(p)});
  for (Size f = 0; f < p; ++f) {
    general.incognite[static_cast<Size>(general.parametri[f])].coefficienti[f] = 1;
  }
  for (Size c = 0; c < r; ++c) {
    Lineare& x = general.incognite[cols[c]];
    x.costante = solved(c, size);
    for (Size f = 0; f < p; ++f)
      x.coefficienti[f] = -solved(c, static_cast<Size>(general.parametri[f]));
    // D_k of the reduced system: M with column c replaced by the terms.
    Sviluppo<Lineare> dk;
    if (out.svolti) {
      std::vector<Lineare> m;
      for (Size i = 0; i < r; ++i) {
        for (Size j = 0; j < r; ++j) {
          m.push_back(j == c ? general.termini[i]
                             : Lineare{fundamental.voci[i * r + j], std::vector<Razionale>(p)});
        }
      }
      dk = sviluppa(m, r, true,
                    [](const std::vector<Lineare>& v, Size order) { return sviluppato(v, order); });
      assert(dk.valore == x * d);
    } else {
      dk.valore = x * d;
    }
    general.dk.push_back(std::move(dk));
  }
  out.generale = std::move(general);
  return out;
}
