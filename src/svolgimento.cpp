#include "svolgimento.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "display.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "formato.hpp"
#include "frasi.hpp"
#include "notazione.hpp"

namespace {

// A, or with k != kNessuna the Cramer matrix k: A with column k replaced by b.
template <typename Numero>
struct Matrice {
  const Numero* a;
  const Numero* b;
  std::size_t n;
  std::size_t k;

  const Numero& operator()(std::size_t i, std::size_t j) const {
    return j == k ? b[i] : a[i * n + j];
  }
};

// For a 4 x 4 m, the 2 x 2 minors of rows 2 and 3 that each 3 x 3 minor of
// its first row takes in its own expansion: three for each minor, in order.
template <typename Numero>
std::vector<Numero> sottominori(const Matrice<Numero>& m);

template <typename Numero>
std::vector<Numero> primaRiga(const Matrice<Numero>& m) {
  std::vector<Numero> row;
  for (std::size_t c = 0; c < m.n; ++c) row.push_back(m(0, c));
  return row;
}

// An expansion of the floating solve: the first row as the solver used it
// (scaled as its row was), the minors it handed back, its determinant.
Sviluppo<double> sviluppoReale(const Matrice<double>& m, const double* minors, double value,
                               const PrimaRiga& prima_riga) {
  Sviluppo<double> expansion;
  expansion.voci = primaRiga(m);
  if (prima_riga.esponente_voci != 0) {
    for (double& entry : expansion.voci) entry = std::ldexp(entry, -prima_riga.esponente_voci);
  }
  if (m.n >= 2) expansion.minori.assign(minors, minors + m.n);
  expansion.valore = value;
  expansion.esponente_voci = prima_riga.esponente_voci;
  expansion.esponente_minori = prima_riga.esponente_minori;
  expansion.esponente = prima_riga.esponente_voci + prima_riga.esponente_minori;
  return expansion;
}

}  // namespace

Svolgimento<double> svolgi(const double* a, const double* b, const double* x, int n, Esito esito,
                           const double* determinanti, const PrimaRiga& prima_riga) {
  auto size = static_cast<std::size_t>(n);
  Svolgimento<double> working;
  working.d = sviluppoReale(Matrice<double>{a, b, size, kNessuna}, prima_riga.a, determinanti[0],
                            prima_riga);
  working.rango_a = prima_riga.rango_a;
  working.rango_ab = prima_riga.rango_ab;
  // A scaled solve's minors are those of its scaled rows: they stay values.
  const bool worked = size == 4 && working.d.esponente == 0;
  if (worked) working.d.sottominori = sottominori(Matrice<double>{a, b, size, kNessuna});
  if (esito != Esito::unaSoluzione) return working;
  for (std::size_t k = 0; k < size; ++k) {
    working.dk.push_back(sviluppoReale(Matrice<double>{a, b, size, k},
                                       size >= 2 ? prima_riga.cramer + k * size : nullptr,
                                       determinanti[k + 1], prima_riga));
    if (worked) working.dk.back().sottominori = sottominori(Matrice<double>{a, b, size, k});
  }
  working.passi = passiIncognite(working.d, working.dk, x, n);
  return working;
}

Svolgimento<Razionale> svolgi(const Razionale* a, const Razionale* b, const Razionale* x, int n,
                              Esito esito, const Razionale* determinanti) {
  auto size = static_cast<std::size_t>(n);
  Svolgimento<Razionale> working;
  working.d.voci = primaRiga(Matrice<Razionale>{a, b, size, kNessuna});
  working.d.valore = determinanti[0];
  if (size >= 2) {
    // Minor c: rows 1 ... n-1 without column c.
    std::vector<Razionale> minor((size - 1) * (size - 1));
    for (std::size_t c = 0; c < size; ++c) {
      for (std::size_t r = 1, at = 0; r < size; ++r) {
        for (std::size_t j = 0; j < size; ++j) {
          if (j != c) minor[at++] = a[r * size + j];
        }
      }
      working.d.minori.push_back(determinante(minor.data(), n - 1));
    }
  }
  if (size == 4) working.d.sottominori = sottominori(Matrice<Razionale>{a, b, size, kNessuna});
  if (esito != Esito::unaSoluzione) {
    if (esito == Esito::infiniteSoluzioni || esito == Esito::nessunaSoluzione) {
      ranghi(a, b, n, &working.rango_a, &working.rango_ab);
    }
    return working;
  }
  // The rows below the first, B, have A's first-row cofactors as a null
  // vector, and x solves B x = b's rows below the first; with D nonzero the
  // solutions of that reduced system are the line x + t * cofactors. Minor c
  // of Cramer matrix k (c != k) is, by Cramer's rule on the reduced system
  // without column c, M_c x_k - (-1)^(c+k) M_k x_c, M being A's minors; the
  // identity holds also where M_c is zero. It is formed over integers and
  // reduced once: the library's own reduction of every product is quadratic
  // in the length of the longer number.
  using boost::multiprecision::denominator;
  using boost::multiprecision::numerator;
  const std::vector<Razionale>& m = working.d.minori;
  for (std::size_t k = 0; k < size; ++k) {
    Sviluppo<Razionale> dk;
    dk.voci = primaRiga(Matrice<Razionale>{a, b, size, k});
    for (std::size_t c = 0; c < size && size >= 2; ++c) {
      if (c == k) {
        dk.minori.push_back(m[k]);
        continue;
      }
      Intero left = numerator(m[c]) * numerator(x[k]);
      Intero left_den = denominator(m[c]) * denominator(x[k]);
      Intero right = numerator(m[k]) * numerator(x[c]);
      Intero right_den = denominator(m[k]) * denominator(x[c]);
      if ((c + k) % 2 != 0) right = -right;
      dk.minori.push_back(
          frazioneRidotta(left * right_den - right * left_den, left_den * right_den));
    }
    dk.valore = determinanti[k + 1];
    if (size == 4) dk.sottominori = sottominori(Matrice<Razionale>{a, b, size, k});
    working.dk.push_back(std::move(dk));
  }
  working.passi = passiIncognite(working.d, working.dk, x, n);
  return working;
}

namespace {

// The program's own texts of numbers, beside those below.
using ::testo;

// An exact value of the discussion written as the default mode writes
// reals: six significant digits, the exponent beyond the reals' own if need be.
class InReali {
 public:
  InReali() = default;
  InReali(const Razionale& value) : v_(value) {}  // NOLINT: a value shown otherwise
  InReali(int value) : v_(value) {}               // NOLINT
  const Razionale& esatto() const { return v_; }
  friend InReali operator+(const InReali& x, const InReali& y) { return Razionale(x.v_ + y.v_); }
  friend InReali operator-(const InReali& x, const InReali& y) { return Razionale(x.v_ - y.v_); }
  friend InReali operator*(const InReali& x, const InReali& y) { return Razionale(x.v_ * y.v_); }
  friend bool operator==(const InReali& x, const InReali& y) { return x.v_ == y.v_; }
  friend bool operator<(const InReali& x, const InReali& y) { return x.v_ < y.v_; }

 private:
  Razionale v_;
};

std::string testo(const InReali& value) {
  int esponente;
  double m = realeDi(value.esatto(), &esponente);
  return ::testo(m, esponente);
}

template <typename S>
LineareDi<S> mostrata(const Lineare& form, const std::vector<std::string>& nomi) {
  LineareDi<S> shown{S(form.costante), {}, &nomi};
  for (const Razionale& c : form.coefficienti) shown.coefficienti.push_back(S(c));
  return shown;
}

// "1 - 3t", "-t", "1/2 - 3/2·t + s", "0": the constant first (left out
// when zero), then each parameter with its coefficient; the middle dot
// where the coefficient is no whole number.
template <typename S>
std::string testo(const LineareDi<S>& form) {
  const std::size_t p = form.coefficienti.size();
  const std::vector<std::string> names = form.nomi ? *form.nomi : nomiLiberi(p);
  std::string text;
  auto add = [&](const S& value, const std::string& name) {
    bool negative = value < S(0);
    std::string magnitude = testo(negative ? S(0) - value : value);
    if (!name.empty()) {
      bool whole = magnitude.find_first_not_of("0123456789") == std::string::npos;
      magnitude = value == S(1) || value == S(-1) ? name : magnitude + (whole ? "" : "\xFA") + name;
    }
    if (text.empty()) {
      text = (negative ? "-" : "") + magnitude;
    } else {
      text += (negative ? " - " : " + ") + magnitude;
    }
  };
  if (!(form.costante == S(0))) add(form.costante, "");
  for (std::size_t j = 0; j < p; ++j) {
    if (!(form.coefficienti[j] == S(0))) add(form.coefficienti[j], names[j]);
  }
  return text.empty() ? "0" : text;
}

// A value as an operand of a product or a quotient: in parentheses when it
// has a sign or a fraction bar, so that the line reads one way only.
std::string operando(const std::string& text) {
  // A blank inside: a sum of terms, as a form in the parameters may be.
  bool bare = text.empty() || (text[0] != '-' && text.find_first_of("/ ") == std::string::npos);
  return bare ? text : "(" + text + ")";
}

template <typename Numero>
std::string operando(const Numero& value) {
  return operando(testo(value));
}

// A value of an expansion, times 2^esponente (always 0 for exact values).
std::string valore(double value, int esponente) { return testo(value, esponente); }
std::string valore(const Razionale& value, int) { return testo(value); }
template <typename Valore>
std::string valore(const Valore& value, int) {
  return testo(value);
}

// Between the terms of an expansion, from the second on: its sign.
const char* segno(std::size_t c) { return c % 2 == 0 ? " + " : " - "; }

// The working's lines stay within this many columns, one byte of code page
// 850 each, so that an 80-column terminal never breaks one mid-number.
constexpr std::size_t kColonne = 80;

// A line of the working in pieces, between which it may be broken.
using Pezzi = std::vector<std::string>;

// Writes `head` and then `pieces` as one line, broken before a piece that
// would pass kColonne: each continuation starts under the first piece,
// without the piece's leading blank. A piece wider than the room stands
// alone on its line.
void riga(std::ostream& out, const std::string& head, const Pezzi& pieces) {
  const std::string indent(colonne(head), ' ');
  std::string line = head;
  bool first = true;
  for (const std::string& piece : pieces) {
    if (!first && colonne(line) + colonne(piece) > kColonne) {
      out << line << '\n';
      line = indent + (piece.starts_with(' ') ? piece.substr(1) : piece);
    } else {
      line += piece;
    }
    first = false;
  }
  out << line << '\n';
}

// The entry-times-minor terms of an expansion of `entries` (of their
// first row), each minor as `minor(c)` writes it, each term a piece with
// its sign. The dot is code page 850's middle dot.
template <typename Voce, typename Minore>
Pezzi termini(std::size_t count, Voce entry, Minore minor) {
  Pezzi terms;
  for (std::size_t c = 0; c < count; ++c) {
    terms.push_back((c > 0 ? segno(c) : "") + operando(entry(c)) + "\xFA" + minor(c));
  }
  return terms;
}

template <typename Numero, typename Minore>
Pezzi termini(const Sviluppo<Numero>& expansion, Minore minor) {
  return termini(
      expansion.voci.size(),
      [&](std::size_t c) { return valore(expansion.voci[c], expansion.esponente_voci); }, minor);
}

// A 2 x 2 minor of rows r and r + 1, columns j < l, with the very operations
// of the solver's expansion (a real's product then sum, each rounded, the
// first added to zero), so that a real one is the solver's own bits.
template <typename Numero, typename Entrata>
Numero minoreDue(Entrata m, std::size_t r, std::size_t j, std::size_t l) {
  Numero first = m(r, j) * m(r + 1, l) + Numero{};
  return first - m(r, l) * m(r + 1, j);
}

// The 2 x 2 minor of rows r, r + 1 and columns j < l written as its product
// difference, and the columns j < l that a 3 x 3 determinant's term t
// leaves of its columns `cols`.
template <typename Entrata>
std::string differenza(Entrata m, std::size_t r, std::size_t j, std::size_t l) {
  return "(" + operando(m(r, j)) + "\xFA" + operando(m(r + 1, l)) + " - " + operando(m(r, l)) +
         "\xFA" + operando(m(r + 1, j)) + ")";
}

void restanti(const std::size_t (&cols)[3], std::size_t t, std::size_t* j, std::size_t* l) {
  *j = cols[t == 0 ? 1 : 0];
  *l = cols[t == 2 ? 1 : 2];
}

// The columns other than c of a 4 x 4.
void senza(std::size_t c, std::size_t (&cols)[3]) {
  for (std::size_t j = 0, at = 0; j < 4; ++j) {
    if (j != c) cols[at++] = j;
  }
}

template <typename Numero>
std::vector<Numero> sottominori(const Matrice<Numero>& m) {
  std::vector<Numero> values;
  for (std::size_t c = 0; c < 4; ++c) {
    std::size_t cols[3];
    senza(c, cols);
    for (std::size_t t = 0; t < 3; ++t) {
      std::size_t j, l;
      restanti(cols, t, &j, &l);
      values.push_back(minoreDue<Numero>(m, 2, j, l));
    }
  }
  return values;
}

// The three lines of a 3 x 3 determinant named `name`: its terms with each
// 2 x 2 minor as its product difference, with the minors' values, its value.
void sviluppoTre(std::ostream& out, const std::string& name, const Pezzi& products,
                 const Pezzi& values, const std::string& value) {
  std::string indent(colonne(name) + 1, ' ');
  riga(out, name + " = ", products);
  riga(out, indent + "= ", values);
  out << indent << "= " << value << '\n';
}

// "D = ...": the expansion of the determinant of m, named `name`. For n = 3
// each 2 x 2 minor is written as its own product difference first, the values
// on the next line; for n = 4 each 3 x 3 minor Mc is worked out so in turn
// before the values; for n = 2 the minors are entries; beyond, values.
template <typename Numero>
void sviluppo(std::ostream& out, const std::string& name, const Sviluppo<Numero>& expansion,
              const Matrice<Numero>& m, Notazione notazione, const std::string& minore = "M") {
  const std::string value = valore(expansion.valore, expansion.esponente);
  if (m.n == 1) {
    out << name << " = " << value << '\n';
    return;
  }
  Pezzi values = termini(expansion, [&](std::size_t c) {
    return operando(valore(expansion.minori[c], expansion.esponente_minori));
  });
  if (m.n == 3) {
    const std::size_t all[3] = {0, 1, 2};
    Pezzi products = termini(expansion, [&](std::size_t c) {
      std::size_t j, l;
      restanti(all, c, &j, &l);
      return differenza(m, 1, j, l);
    });
    sviluppoTre(out, name, products, values, value);
    return;
  }
  // A scaled solve's minors are those of its scaled rows: they stay values.
  if (m.n == 4 && expansion.esponente == 0) {
    riga(out, name + " = ",
         termini(expansion, [&](std::size_t c) { return nomeMinore(notazione, minore, c); }));
    for (std::size_t c = 0; c < 4; ++c) {
      // Minor c: rows 1 to 3, the columns other than c.
      std::size_t cols[3];
      senza(c, cols);
      auto entry = [&](std::size_t t) { return testo(m(1, cols[t])); };
      Pezzi products = termini(3, entry, [&](std::size_t t) {
        std::size_t j, l;
        restanti(cols, t, &j, &l);
        return differenza(m, 2, j, l);
      });
      Pezzi minor_values = termini(3, entry, [&](std::size_t t) {
        if (!expansion.sottominori.empty()) return operando(expansion.sottominori[3 * c + t]);
        std::size_t j, l;
        restanti(cols, t, &j, &l);
        return operando(minoreDue<Numero>(m, 2, j, l));
      });
      sviluppoTre(out, nomeMinore(notazione, minore, c), products, minor_values,
                  valore(expansion.minori[c], 0));
    }
    riga(out, name + " = ", values);
    out << std::string(colonne(name) + 1, ' ') << "= " << value << '\n';
    return;
  }
  values.push_back(" = " + value);
  riga(out, name + " = ", values);
}

// The case the ranks name, as the textbook does: impossible, or
// indeterminate with infinity^(n - r) solutions, one per free unknown.
void caso(std::ostream& out, int rango_a, int rango_ab, int n) {
  if (rango_ab > rango_a) {
    out << kImpossibile << '\n';
    return;
  }
  int liberi = n - rango_a;
  out << (liberi == 1 ? std::string(kIndeterminatoUna)
                      : riempi(kIndeterminato, {std::to_string(liberi)}))
      << '\n';
}

// "0, 2, b": rows or columns of (A|b), each a piece of a line; n is b.
Pezzi indici(const std::vector<int>& values, std::size_t n, Notazione notazione) {
  Pezzi pieces;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto at = static_cast<std::size_t>(values[k]);
    std::string index = at == n ? "b" : indice(notazione, at);
    pieces.push_back((k == 0 ? "" : ", ") + index);
  }
  return pieces;
}

Pezzi operator+(Pezzi left, const Pezzi& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// "righe 0, 1, 2 e colonne 0, 1, b": where a minor lies in (A|b).
Pezzi dove(const Minore& minor, std::size_t n, Notazione notazione) {
  const char* rows = minor.righe.size() == 1 ? "riga " : "righe ";
  const char* cols = minor.colonne.size() == 1 ? " e colonna " : " e colonne ";
  Pezzi pieces{rows};
  pieces = pieces + indici(minor.righe, n, notazione);
  pieces.push_back(cols);
  return pieces + indici(minor.colonne, n, notazione);
}

// A minor's determinant, named `name`: worked as any determinant of its
// order, or its value alone.
template <typename S>
void determinanteMinore(std::ostream& out, const std::string& name, const Minore& minor,
                        const std::string& sottominore, Notazione notazione) {
  const std::size_t order = minor.righe.size();
  if (minor.sviluppo.voci.empty()) {
    out << name << " = " << testo(S(minor.sviluppo.valore)) << '\n';
    return;
  }
  std::vector<S> entries(minor.voci.begin(), minor.voci.end());
  Sviluppo<S> expansion;
  expansion.voci.assign(minor.sviluppo.voci.begin(), minor.sviluppo.voci.end());
  expansion.minori.assign(minor.sviluppo.minori.begin(), minor.sviluppo.minori.end());
  expansion.valore = minor.sviluppo.valore;
  if (order == 4) {
    out << riempi(kSottominori, {sottominore, name}) << '\n';
  }
  sviluppo(out, name, expansion, Matrice<S>{entries.data(), nullptr, order, kNessuna}, notazione,
           sottominore);
}

// The ranks justified: the fundamental minor, its bordered minors in A, then
// those with the known terms.
template <typename S>
void ranghiGiustificati(std::ostream& out, const Discussione& w, std::size_t n,
                        Notazione notazione) {
  const std::size_t r = static_cast<std::size_t>(w.rango_a);
  if (r == 0) {
    out << '\n' << kCoefficientiNulli << '\n';
    if (w.orlati.empty()) {
      out << kNotiNulli << '\n';
    } else {
      const Minore& term = w.orlati.front();
      out << riempi(kNotoNonNullo,
                    {nomeNoto(notazione, static_cast<std::size_t>(term.righe.front())),
                     testo(S(term.sviluppo.valore))})
          << '\n';
    }
    return;
  }
  out << '\n';
  riga(out, kMinoreFondamentale, dove(w.fondamentale, n, notazione) + Pezzi{" di A."});
  determinanteMinore<S>(out, "M", w.fondamentale, "N", notazione);
  out << riempi(kMNonNullo, {std::to_string(r)}) << '\n';
  std::size_t k = 0;
  bool with_b = false;
  out << '\n' << kOrlatiInA << '\n';
  for (const Minore& minor : w.orlati) {
    std::string name = "O" + std::to_string(++k);
    if (static_cast<std::size_t>(minor.colonne.back()) == n && !with_b) {
      with_b = true;
      out << riempi(kOrlatiInANulli, {std::to_string(r)}) << "\n\n" << kOrlatiConB << '\n';
    }
    riga(out, name + ": ", dove(minor, n, notazione));
    if (minor.righe.size() == n && !with_b) {
      // The whole of A: D, worked already.
      out << name << " = D = " << testo(S(minor.sviluppo.valore)) << '\n';
      continue;
    }
    determinanteMinore<S>(out, name, minor, "N", notazione);
  }
  if (w.rango_ab > w.rango_a) {
    out << riempi(kOrlatoNonNullo, {std::to_string(k), std::to_string(w.rango_ab)}) << '\n';
  } else {
    out << riempi(kOrlatiConBNulli, {std::to_string(w.rango_ab)}) << '\n';
  }
}

// "t", "t e s", "t, s e u": the parameters named in a sentence.
Pezzi parametri(const std::vector<std::string>& nomi) {
  Pezzi pieces;
  const std::size_t p = nomi.size();
  for (std::size_t j = 0; j < p; ++j) {
    pieces.push_back((j == 0 ? "" : (j + 1 == p ? " e " : ", ")) + nomi[j]);
  }
  return pieces;
}

// The general solution: the reduced system, its D_k, the unknowns, and the
// check in every equation of the whole system.
template <typename S>
void soluzioneGenerale(std::ostream& out, const Discussione& w, const Razionale* a,
                       const Razionale* b, std::size_t n, Notazione notazione) {
  const SoluzioneGenerale& g = *w.generale;
  const std::size_t r = static_cast<std::size_t>(w.rango_a);
  const std::size_t p = g.parametri.size();
  auto x = [&](std::size_t j) { return testo(mostrata<S>(g.incognite[j], g.nomi)); };
  auto unknown = [&](std::size_t j) { return nomeIncognita(notazione, j, n); };
  Pezzi with;
  for (std::size_t f = 0; f < p; ++f) {
    with.push_back((f == 0 ? " con " : ", ") + unknown(static_cast<std::size_t>(g.parametri[f])) +
                   " = " + g.nomi[f]);
  }
  if (r == 0) {
    out << '\n' << kOgniIncognitaParametro << '\n';
  } else {
    const std::vector<int>& rows = w.fondamentale.righe;
    Pezzi head{r == 1 ? "Sistema ridotto all'equazione " : "Sistema ridotto alle equazioni "};
    head = head + indici(rows, n, notazione) + Pezzi{r == 1 ? ", la riga di M," : ", le righe di M,"} + with;
    head.back() += ":";
    out << '\n';
    riga(out, "", head);
    const std::vector<int>& cols = w.fondamentale.colonne;
    for (std::size_t i = 0; i < r; ++i) {
      Pezzi line;
      for (std::size_t c = 0; c < r; ++c) {
        line.push_back((c > 0 ? " + " : "") + operando(S(w.fondamentale.voci[i * r + c])) + "\xFA" +
                       unknown(static_cast<std::size_t>(cols[c])));
      }
      line.push_back(" = " + testo(mostrata<S>(g.termini[i], g.nomi)));
      riga(out, "", line);
    }
    out << riempi(kCramerRidotto, {testo(S(w.fondamentale.sviluppo.valore))}) << '\n';
    std::vector<LineareDi<S>> constants;
    for (const Razionale& v : w.fondamentale.voci) {
      constants.push_back(LineareDi<S>{S(v), std::vector<S>(p), &g.nomi});
    }
    std::vector<LineareDi<S>> terms;
    for (const Lineare& t : g.termini) terms.push_back(mostrata<S>(t, g.nomi));
    for (std::size_t c = 0; c < r; ++c) {
      const Sviluppo<Lineare>& dk = g.dk[c];
      std::string name = nomeDeterminante(notazione, static_cast<std::size_t>(cols[c]), n);
      if (dk.voci.empty()) {
        out << name << " = " << testo(mostrata<S>(dk.valore, g.nomi)) << '\n';
        continue;
      }
      Sviluppo<LineareDi<S>> shown;
      for (const Lineare& v : dk.voci) shown.voci.push_back(mostrata<S>(v, g.nomi));
      for (const Lineare& v : dk.minori) shown.minori.push_back(mostrata<S>(v, g.nomi));
      shown.valore = mostrata<S>(dk.valore, g.nomi);
      sviluppo(out, name, shown, Matrice<LineareDi<S>>{constants.data(), terms.data(), r, c},
               notazione, "N");
    }
    for (std::size_t c = 0; c < r; ++c) {
      auto k = static_cast<std::size_t>(cols[c]);
      riga(out, unknown(k) + " = " + nomeDeterminante(notazione, k, n) + " / D = ",
           {operando(testo(mostrata<S>(g.dk[c].valore, g.nomi))),
            " / " + operando(S(w.fondamentale.sviluppo.valore)), " = " + x(k)});
    }
    out << '\n';
    riga(out, "Le soluzioni, per ogni valore reale di ", parametri(g.nomi) + Pezzi{":"});
  }
  for (std::size_t j = 0; j < n; ++j) out << unknown(j) << " = " << x(j) << '\n';
  out << '\n' << kVerifica << '\n';
  bool all = true;
  for (std::size_t i = 0; i < n; ++i) {
    Pezzi line;
    LineareDi<S> value{};
    for (std::size_t j = 0; j < n; ++j) {
      line.push_back((j > 0 ? " + " : "") + operando(S(a[i * n + j])) + "\xFA" + operando(x(j)));
      value = value + mostrata<S>(g.incognite[j], g.nomi) * S(a[i * n + j]);
    }
    if (value == LineareDi<S>{S(b[i]), {}}) {
      line.push_back(" = " + testo(value));
      line.push_back(" = " + nomeNoto(notazione, i));
    } else {
      line.push_back(" = " + testo(value) + ",");
      line.push_back(" ma " + nomeNoto(notazione, i) + " = " + testo(S(b[i])));
      all = false;
    }
    riga(out, "", line);
  }
  if (all) {
    riga(out, "",
         {p == 1 ? riempi(kVerificaParametro, {g.nomi[0]}) : std::string(kVerificaParametri)});
  }
}

// The whole answer for a zero D: the ranks with the minors that justify
// them, the case they name and, for an indeterminate system, its solutions.
template <typename S>
void discussione(std::ostream& out, const Discussione& w, const Razionale* a, const Razionale* b,
                 int n, Notazione notazione) {
  auto size = static_cast<std::size_t>(n);
  out << '\n' << kDNullo << '\n';
  ranghiGiustificati<S>(out, w, size, notazione);
  out << "\nrango(A) = " << w.rango_a << "\nrango(A|b) = " << w.rango_ab << '\n';
  caso(out, w.rango_a, w.rango_ab, n);
  if (w.generale) soluzioneGenerale<S>(out, w, a, b, size, notazione);
}

// How the values of the discussion, exact in both modes, are written: as
// the mode writes its own.
template <typename Numero>
struct Scritto {
  using Tipo = Razionale;
};
template <>
struct Scritto<double> {
  using Tipo = InReali;
};

// A step's value as the mode prints it.
std::string testoValore(const ValorePasso& v) {
  return v.reale ? valore(v.numero, v.esponente) : valore(v.esatto, 0);
}

// Whether a formula holds names only: it goes whole before the values.
bool soloNomi(const Formula& f) {
  if (f.nodo == Nodo::valore) return false;
  for (const Formula& part : f.parti) {
    if (!soloNomi(part)) return false;
  }
  return true;
}

Pezzi membro(const Formula& f, Notazione notazione, std::size_t n);

// A formula written whole, without breaks.
std::string intero(const Formula& f, Notazione notazione, std::size_t n) {
  std::string text;
  for (const std::string& piece : membro(f, notazione, n)) text += piece;
  return text;
}

// Members `da` on of a chain in pieces, " = " between them.
Pezzi membri(const Formula& f, std::size_t da, Notazione notazione, std::size_t n) {
  Pezzi pieces;
  for (std::size_t m = da; m < f.parti.size(); ++m) {
    Pezzi part = membro(f.parti[m], notazione, n);
    if (m > da) part.front() = " = " + part.front();
    pieces.insert(pieces.end(), part.begin(), part.end());
  }
  return pieces;
}

// A formula in pieces, where its line may break: a quotient between its
// operands, a chain between its members. Names in the notation, of n
// unknowns.
Pezzi membro(const Formula& f, Notazione notazione, std::size_t n) {
  switch (f.nodo) {
    case Nodo::valore:
      return {testoValore(f.valore)};
    case Nodo::nome: {
      const auto k = static_cast<std::size_t>(f.indice);
      if (f.ruolo == Ruolo::incognita) return {nomeIncognita(notazione, k, n)};
      return {f.indice < 0 ? "D" : nomeDeterminante(notazione, k, n)};
    }
    case Nodo::quoziente:
      return {operando(intero(f.parti[0], notazione, n)),
              " / " + operando(intero(f.parti[1], notazione, n))};
    case Nodo::catena:
      break;
  }
  return membri(f, 0, notazione, n);
}

// A step on the console, each formula a line: a chain's leading names as
// the line's head, its values as the pieces where it may break. The
// console writes = for ≈ too: its reals are equal to the digits shown.
void scriviPasso(std::ostream& out, const Passo& passo, Notazione notazione, std::size_t n) {
  for (const Formula& f : passo.formule) {
    if (f.nodo != Nodo::catena) {
      riga(out, "", membro(f, notazione, n));
      continue;
    }
    std::string head;
    std::size_t m = 0;
    for (; m + 1 < f.parti.size() && soloNomi(f.parti[m]); ++m) {
      head += intero(f.parti[m], notazione, n) + " = ";
    }
    riga(out, head, membri(f, m, notazione, n));
  }
}

template <typename Numero>
void mostra(std::ostream& out, const Svolgimento<Numero>& working, const Numero* a, const Numero* b,
            int n, Notazione notazione) {
  auto size = static_cast<std::size_t>(n);
  out << '\n';
  if (size >= 2) out << kSviluppatiPrimaRiga << '\n';
  if (size == 4 && working.d.esponente == 0) out << kMinoriSenzaRiga << '\n';
  sviluppo(out, "D", working.d, Matrice<Numero>{a, b, size, kNessuna}, notazione);
  if (working.dk.empty() && working.discussione) {
    discussione<typename Scritto<Numero>::Tipo>(out, *working.discussione, working.a_esatta.data(),
                                                working.b_esatto.data(), n, notazione);
    return;
  }
  if (working.dk.empty()) {
    out << '\n' << kDNulloBreve << '\n';
    if (working.rango_a >= 0) {
      out << kDecidonoRanghi << '\n'
          << "rango(A) = " << working.rango_a << "\nrango(A|b) = " << working.rango_ab << '\n';
      caso(out, working.rango_a, working.rango_ab, n);
    }
    return;
  }
  out << '\n' << kDNonNullo << '\n';
  if (n > kDisegnoMassimo) {
    out << '\n'
        << riempi(kMatriciNonDisegnate, {nomeMatrice(notazione, 0, size),
                                         nomeMatrice(notazione, size - 1, size),
                                         std::to_string(kDisegnoMassimo)})
        << '\n';
  }
  std::vector<Numero> drawn(n <= kDisegnoMassimo ? size * size : 0);
  for (std::size_t k = 0; k < size; ++k) {
    Matrice<Numero> m{a, b, size, k};
    out << '\n'
        << riempi(kMatriceSostituita, {nomeMatrice(notazione, k, size), nomeColonna(notazione, k, size)})
        << '\n';
    if (n <= kDisegnoMassimo) {
      for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) drawn[i * size + j] = m(i, j);
      }
      stampaMatrice(out, drawn.data(), n);
    }
    sviluppo(out, nomeDeterminante(notazione, k, size), working.dk[k], m, notazione);
  }
  out << '\n';
  for (const Passo& passo : working.passi) scriviPasso(out, passo, notazione, size);
}

// The terms of row i of A times x.
template <typename Numero>
Pezzi sinistra(const Numero* a, const Numero* x, std::size_t n, std::size_t i) {
  Pezzi terms;
  for (std::size_t j = 0; j < n; ++j) {
    terms.push_back((j > 0 ? " + " : "") + operando(a[i * n + j]) + "\xFA" + operando(x[j]));
  }
  return terms;
}

}  // namespace

std::string testoLineare(const Lineare& form, const std::vector<std::string>& nomi) {
  return testo(mostrata<Razionale>(form, nomi));
}

void scriviRiga(std::ostream& out, const std::string& head, const std::vector<std::string>& pieces) {
  riga(out, head, pieces);
}

void stampaSvolgimento(std::ostream& out, const Svolgimento<double>& working, const double* a,
                       const double* b, int n, Notazione notazione) {
  mostra(out, working, a, b, n, notazione);
}

void stampaSvolgimento(std::ostream& out, const Svolgimento<Razionale>& working, const Razionale* a,
                       const Razionale* b, int n, Notazione notazione) {
  mostra(out, working, a, b, n, notazione);
}

void stampaEquazioni(std::ostream& out, const Razionale* a, const Razionale* b, int n) {
  const auto size = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < size; ++i) {
    std::string line = "  ";
    bool first = true;
    for (std::size_t j = 0; j < size; ++j) {
      const Razionale& c = a[i * size + j];
      if (c == 0) continue;
      std::string magnitude = testo(c < 0 ? Razionale(-c) : c);
      if (magnitude == "1") {
        magnitude.clear();
      } else if (magnitude.find('/') != std::string::npos) {
        magnitude += "\xFA";  // 1/2x would read as 1/(2x)
      }
      line += (first ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + ")) + magnitude +
              nomeIncognita(Notazione::libro, j, size);
      first = false;
    }
    out << line << (first ? "0 = " : " = ") << testo(b[i]) << '\n';
  }
}

void stampaVerifica(std::ostream& out, const double* a, const double* b, const double* x,
                    const double* valori, int n, Notazione notazione) {
  auto size = static_cast<std::size_t>(n);
  out << kVerifica << '\n';
  for (std::size_t i = 0; i < size; ++i) {
    double value = valori[i];
    Pezzi line = sinistra(a, x, size, i);
    line.push_back(" = " + testo(value) + ";");
    line.push_back(" " + nomeNoto(notazione, i) + " = " + testo(b[i]) + ",");
    line.push_back(" residuo " + testo(value - b[i]));
    riga(out, "", line);
  }
  out << std::endl;
}

void stampaVerifica(std::ostream& out, const Razionale* a, const Razionale* b, const Razionale* x,
                    const Razionale* valori, int n, Notazione notazione) {
  auto size = static_cast<std::size_t>(n);
  out << kVerifica << '\n';
  bool all = true;
  for (std::size_t i = 0; i < size; ++i) {
    const Razionale& value = valori[i];
    Pezzi line = sinistra(a, x, size, i);
    if (value == b[i]) {
      line.push_back(" = " + testo(value));
      line.push_back(" = " + nomeNoto(notazione, i));
    } else {
      line.push_back(" = " + testo(value) + ",");
      line.push_back(" ma " + nomeNoto(notazione, i) + " = " + testo(b[i]));
      all = false;
    }
    riga(out, "", line);
  }
  if (all) out << kVerificaEsatta << '\n';
  out << std::endl;
}
