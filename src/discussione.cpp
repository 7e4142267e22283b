#include "discussione.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "esatto.hpp"

namespace {

using Size = std::size_t;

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

// The expansion of the nonsingular m along its first row, of any order:
// its first-row minors from one exact solve of m z = e_0, as z_c is the
// cofactor of entry (0, c) over det(m), instead of one determinant each.
Sviluppo<Razionale> sviluppoNonSingolare(std::vector<Razionale> m, Size order) {
  Sviluppo<Razionale> expansion;
  expansion.voci.assign(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(order));
  expansion.valore = determinante(m.data(), static_cast<int>(order));
  std::vector<Razionale> unit(order), z(order);
  unit[0] = 1;
  risolvi(m.data(), unit.data(), z.data(), static_cast<int>(order), nullptr);
  for (Size c = 0; c < order; ++c) {
    Razionale minor = expansion.valore * z[c];
    expansion.minori.push_back(c % 2 == 0 ? minor : Razionale(-minor));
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

std::vector<std::string> nomiLiberi(std::size_t p, char occupata) {
  // The letters a textbook gives free parameters, in its order of use.
  std::string letters;
  for (char c : std::string("tsuvwrqp")) {
    if (c != occupata) letters += c;
  }
  std::vector<std::string> names;
  for (std::size_t j = 0; j < p; ++j) {
    names.push_back(p <= 3 ? std::string(1, letters[j]) : letters[0] + std::to_string(j + 1));
  }
  return names;
}

Discussione discuti(const Razionale* a, const Razionale* b, int n) {
  const auto size = static_cast<Size>(n);
  const Completa full{a, b, size};
  Discussione out;
  out.svolti = n <= kMinoriSvolti;
  // (A|b) in integers, each row times the least common multiple of its
  // denominators: which rows and columns are independent stays the same,
  // and each minor is multiplied by its rows' factors.
  const Size width = size + 1;
  std::vector<Intero> whole(size * width);
  std::vector<Intero> factor(size, Intero(1));
  for (Size i = 0; i < size; ++i) {
    for (Size j = 0; j < width; ++j) {
      const Intero& den = boost::multiprecision::denominator(full(i, j));
      factor[i] = factor[i] / boost::multiprecision::gcd(factor[i], den) * den;
    }
    for (Size j = 0; j < width; ++j) {
      const Razionale& v = full(i, j);
      whole[i * width + j] =
          boost::multiprecision::numerator(v) * (factor[i] / boost::multiprecision::denominator(v));
    }
  }
  // Columns of the fundamental minor: A's leftmost independent ones; its
  // rows: the topmost independent rows among them, the pivot columns of
  // their transpose.
  std::vector<Intero> of_a(size * size);
  for (Size i = 0; i < size; ++i) {
    for (Size j = 0; j < size; ++j) of_a[i * size + j] = whole[i * width + j];
  }
  const std::vector<Size> cols = eliminaSenzaFrazioni(of_a, size, size, size);
  const Size r = cols.size();
  std::vector<Intero> transposed(r * size);
  for (Size c = 0; c < r; ++c) {
    for (Size i = 0; i < size; ++i) transposed[c * size + i] = whole[i * width + cols[c]];
  }
  const std::vector<Size> rows = eliminaSenzaFrazioni(transposed, r, size, size);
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
    if (r <= static_cast<Size>(kMinoriSvolti)) {
      fundamental.sviluppo = sviluppa(fundamental.voci, r, true, determinanteDi);
    } else {
      fundamental.sviluppo = sviluppoNonSingolare(fundamental.voci, r);
    }
  }
  const Razionale& d = fundamental.sviluppo.valore;
  auto outside = [](const std::vector<int>& inside, Size count) {
    std::vector<Size> rest;
    for (Size k = 0; k < count; ++k) {
      if (std::find(inside.begin(), inside.end(), static_cast<int>(k)) == inside.end()) {
        rest.push_back(k);
      }
    }
    return rest;
  };
  const std::vector<Size> other_rows = outside(fundamental.righe, size);
  const std::vector<Size> other_cols = outside(fundamental.colonne, size);
  // The bordered minors' values: (A|b) with M's rows and columns first,
  // eliminated fraction-free on M alone; then the entry of row i and column
  // j is, but for the sign of the swaps, the minor of M bordered by them.
  std::vector<Size> row_order(rows.begin(), rows.end());
  row_order.insert(row_order.end(), other_rows.begin(), other_rows.end());
  std::vector<Size> col_order(cols.begin(), cols.end());
  col_order.insert(col_order.end(), other_cols.begin(), other_cols.end());
  col_order.push_back(size);
  std::vector<Intero> bordered_all(size * width);
  int swaps = 1;
  if (!out.svolti && r > 0) {
    for (Size i = 0; i < size; ++i) {
      for (Size j = 0; j < width; ++j) {
        bordered_all[i * width + j] = whole[row_order[i] * width + col_order[j]];
      }
    }
    eliminaSenzaFrazioni(bordered_all, size, width, r, &swaps);
  }
  Intero rows_factor = 1;
  for (Size i : rows) rows_factor *= factor[i];
  auto bordered = [&](Size at_row, Size at_col) {
    const Size i = row_order[at_row], j = col_order[at_col];
    Minore minor{con(fundamental.righe, static_cast<int>(i)),
                 con(fundamental.colonne, static_cast<int>(j)),
                 {},
                 {}};
    minor.voci = voci(full, minor.righe, minor.colonne);
    if (out.svolti) {
      minor.sviluppo = sviluppa(minor.voci, r + 1, true, determinanteDi);
    } else {
      bool odd = swaps < 0;
      odd ^= (sopra(fundamental.righe, static_cast<int>(i)) +
              sopra(fundamental.colonne, static_cast<int>(j))) %
                 2 !=
             0;
      Intero value = bordered_all[at_row * width + at_col];
      minor.sviluppo.valore =
          frazioneRidotta(odd ? Intero(-value) : value, rows_factor * factor[i]);
    }
    return minor;
  };
  if (r > 0) {
    for (Size at_row = r; at_row < size; ++at_row) {
      for (Size at_col = r; at_col < size; ++at_col) {
        out.orlati.push_back(bordered(at_row, at_col));
        assert(out.orlati.back().sviluppo.valore == 0);
      }
    }
    // Those with the known terms: all zero, or the first that is not.
    std::vector<Minore> with_b;
    for (Size at_row = r; at_row < size; ++at_row) {
      Minore minor = bordered(at_row, size);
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
    for (int f : general.parametri) {
      term.coefficienti.push_back(-a[rows[i] * size + static_cast<Size>(f)]);
    }
    general.termini.push_back(std::move(term));
  }
  general.incognite.assign(size, Lineare{0, std::vector<Razionale>(p)});
  for (Size f = 0; f < p; ++f) {
    general.incognite[static_cast<Size>(general.parametri[f])].coefficienti[f] = 1;
  }
  // M x = the terms' constants, and M x = each parameter's column: the
  // exact solver, once for each.
  std::vector<std::vector<Razionale>> solved(p + 1, std::vector<Razionale>(r));
  std::vector<Razionale> matrix = fundamental.voci;
  for (Size f = 0; f <= p && r > 0; ++f) {
    std::vector<Razionale> rhs(r);
    for (Size i = 0; i < r; ++i) {
      rhs[i] = f == 0 ? general.termini[i].costante : general.termini[i].coefficienti[f - 1];
    }
    risolvi(matrix.data(), rhs.data(), solved[f].data(), static_cast<int>(r), nullptr);
  }
  for (Size c = 0; c < r; ++c) {
    Lineare& x = general.incognite[cols[c]];
    x.costante = solved[0][c];
    for (Size f = 0; f < p; ++f) x.coefficienti[f] = solved[f + 1][c];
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
  general.nomi = nomiLiberi(p);
  out.generale = std::move(general);
  return out;
}
