#include "svolgimento.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

#include "display.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "formato.hpp"
#include "frasi.hpp"
#include "notazione.hpp"
#include "polinomio.hpp"
#include "testo_parametro.hpp"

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
  if (worked) working.d.sottominori = sottominori(a, b, -1);
  if (esito == Esito::unaSoluzione) {
    for (std::size_t k = 0; k < size; ++k) {
      working.dk.push_back(sviluppoReale(Matrice<double>{a, b, size, k},
                                       size >= 2 ? prima_riga.cramer + k * size : nullptr,
                                         determinanti[k + 1], prima_riga));
      if (worked) working.dk.back().sottominori = sottominori(a, b, static_cast<int>(k));
    }
  }
  working.passi = passiSvolgimento(a, b, working.d, working.dk, x, n);
  if (working.dk.empty()) {
    for (Passo& step : passiSenzaDiscussione(working.rango_a, working.rango_ab, n)) {
      working.passi.push_back(std::move(step));
    }
  }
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
  if (size == 4) working.d.sottominori = sottominori(a, b, -1);
  if (esito != Esito::unaSoluzione) {
    if (esito == Esito::infiniteSoluzioni || esito == Esito::nessunaSoluzione) {
      ranghi(a, b, n, &working.rango_a, &working.rango_ab);
    }
    working.passi = passiSvolgimento(a, b, working.d, working.dk, x, n);
    for (Passo& step : passiSenzaDiscussione(working.rango_a, working.rango_ab, n)) {
      working.passi.push_back(std::move(step));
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
    if (size == 4) dk.sottominori = sottominori(a, b, static_cast<int>(k));
    working.dk.push_back(std::move(dk));
  }
  working.passi = passiSvolgimento(a, b, working.d, working.dk, x, n);
  return working;
}

namespace {

// A step's value as the mode prints it: a real times 2^esponente.
std::string testoValore(const ValorePasso& v) {
  return v.reale ? testo(v.numero, v.esponente) : testo(v.esatto);
}

// A value as an operand of a product or a quotient: in parentheses when it
// has a sign or a fraction bar, so that the line reads one way only.
std::string operando(const std::string& text) {
  // A blank inside: a sum of terms, as a form in the parameters may be.
  bool bare = text.empty() || (text[0] != '-' && text.find_first_of("/ ") == std::string::npos);
  return bare ? text : "(" + text + ")";
}

// "1 - 3t", "-t", "1/2 - 3/2·t + s", "0": the constant first (left out
// when zero), then each parameter with its coefficient; the middle dot
// where the coefficient is no whole number.
std::string testoLineare(const Formula& form) {
  std::string text;
  auto add = [&](const ValorePasso& value, const std::string& name) {
    bool negative = negativo(value);
    std::string magnitude = testoValore(negative ? opposto(value) : value);
    if (!name.empty()) {
      bool whole = magnitude.find_first_not_of("0123456789") == std::string::npos;
      magnitude = uno(value) ? name : magnitude + (whole ? "" : "\xFA") + name;
    }
    if (text.empty()) {
      text = (negative ? "-" : "") + magnitude;
    } else {
      text += (negative ? " - " : " + ") + magnitude;
    }
  };
  auto zero = [](const ValorePasso& v) { return v.reale ? v.numero == 0 : v.esatto == 0; };
  if (!zero(form.parti[0].valore)) add(form.parti[0].valore, "");
  for (std::size_t j = 1; j + 1 < form.parti.size(); j += 2) {
    if (!zero(form.parti[j].valore)) add(form.parti[j].valore, form.parti[j + 1].testo);
  }
  return text.empty() ? "0" : text;
}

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

// The polynomial of a formula's coefficients.
Polinomio polinomioDi(const Formula& f) {
  Polinomio p;
  for (const Formula& c : f.parti) p.c.push_back(c.valore.esatto);
  p.normalizza();
  return p;
}

// p + q√d of a radice's parts.
Quadratico quadraticoDi(const Formula& f) { return {f.parti[0].valore.esatto, f.parti[1].valore.esatto}; }
Intero radicando(const Formula& f) { return numerator(f.parti[2].valore.esatto); }

// The console's writer of steps: names in a notation, of n unknowns, the
// parameter's letter, roots written as `radice` says.
class Scrittore {
 public:
  Scrittore(std::ostream& out, Notazione notazione, std::size_t n, char lettera = 'k',
            Radice radice = Radice::lettere)
      : out_(out), notazione_(notazione), n_(n), lettera_(lettera), radice_(radice) {}

  void passo(const Passo& step) const;

 private:
  std::string nome(const Formula& f) const;
  Pezzi membro(const Formula& f) const;
  Pezzi operando(const Formula& f) const;
  Pezzi lineare(const Formula& f) const;
  std::string fattori(const Formula& f) const;
  Pezzi membri(const Formula& f, std::size_t da) const;
  std::string intero(const Formula& f) const;
  Pezzi argomento(const Formula& f) const;
  std::size_t testa(const Formula& f, std::string* head) const;
  void frase(const Passo& step) const;
  void formula(const Formula& f) const;
  void disegno(const Formula& f) const;
  void schemaSarrus(const Formula& f) const;
  std::string ordinale(std::size_t i) const;

  std::ostream& out_;
  Notazione notazione_;
  std::size_t n_;
  char lettera_;
  Radice radice_;
};

std::string Scrittore::nome(const Formula& f) const {
  if (f.funzione) {
    Formula name = f;
    name.funzione = false;
    return nome(name) + "(" + lettera_ + ")";
  }
  const auto i = static_cast<std::size_t>(f.indice);
  switch (f.ruolo) {
    case Ruolo::incognita: return nomeIncognita(notazione_, i, n_);
    case Ruolo::determinante: return f.indice < 0 ? "D" : nomeDeterminante(notazione_, i, n_);
    case Ruolo::minore:
      if (f.colonna >= 0) {
        return nomeMinore(notazione_, std::string(1, f.lettera), i, static_cast<std::size_t>(f.colonna));
      }
      return f.indice < 0 ? std::string(1, f.lettera) : nomeMinore(notazione_, std::string(1, f.lettera), i);
    case Ruolo::orlato: return "O" + std::to_string(f.indice);
    case Ruolo::noto: return nomeNoto(notazione_, i);
    case Ruolo::libero: return f.testo;
    case Ruolo::indice: return i == n_ ? "b" : indice(notazione_, i);
    case Ruolo::matrice: return nomeMatrice(notazione_, i, n_);
    case Ruolo::colonna: return nomeColonna(notazione_, i, n_);
    case Ruolo::rango: return f.indice == 0 ? "rango(A)" : "rango(A|b)";
    case Ruolo::parametro: return std::string(1, lettera_);
    case Ruolo::ordinale: return ordinale(i);
  }
  return {};
}

// Whether a formula holds names only: it goes whole before the values.
bool soloNomi(const Formula& f) {
  if (f.nodo == Nodo::nome) return true;
  if (f.nodo != Nodo::quoziente && f.nodo != Nodo::catena && f.nodo != Nodo::somma &&
      f.nodo != Nodo::prodotto && f.nodo != Nodo::elenco) {
    return false;
  }
  for (const Formula& part : f.parti) {
    if (!soloNomi(part)) return false;
  }
  return true;
}

// Whether a formula holds a determinant's bars, which the console cannot
// write on a line: a chain leaves such a member out.
bool conBarre(const Formula& f) {
  if (f.nodo == Nodo::matrice || f.nodo == Nodo::sistema || f.nodo == Nodo::sarrus) return true;
  for (const Formula& part : f.parti) {
    if (conBarre(part)) return true;
  }
  return false;
}

// Whether member m of chain f is only near the one before it.
bool quasi(const Formula& f, std::size_t m) {
  return m > 0 && m - 1 < f.relazioni.size() && f.relazioni[m - 1] == Relazione::quasi;
}

// A formula written whole, without breaks.
std::string Scrittore::intero(const Formula& f) const {
  std::string text;
  for (const std::string& piece : membro(f)) text += piece;
  return text;
}

// Members `da` on of a chain in pieces, " = " between them (" ~= " before a
// member only near the one before it, of a sum in its own order).
Pezzi Scrittore::membri(const Formula& f, std::size_t da) const {
  Pezzi pieces;
  for (std::size_t m = da; m < f.parti.size(); ++m) {
    if (conBarre(f.parti[m])) continue;
    Pezzi part = membro(f.parti[m]);
    if (!pieces.empty()) part.front() = std::string(quasi(f, m) ? " ~= " : " = ") + part.front();
    pieces.insert(pieces.end(), part.begin(), part.end());
  }
  return pieces;
}

// A formula in pieces, where its line may break: a quotient between its
// operands, a sum between its terms, a chain between its members, a list
// between its items.
Pezzi Scrittore::membro(const Formula& f) const {
  switch (f.nodo) {
    case Nodo::valore:
      return {testoValore(f.valore)};
    case Nodo::nome:
      return {nome(f)};
    case Nodo::quoziente: {
      Pezzi pieces = operando(f.parti[0]);
      Pezzi below = operando(f.parti[1]);
      below.front() = " / " + below.front();
      pieces.insert(pieces.end(), below.begin(), below.end());
      return pieces;
    }
    case Nodo::catena:
      return membri(f, 0);
    case Nodo::somma: {
      Pezzi terms;
      for (std::size_t t = 0; t < f.parti.size(); ++t) {
        const char* sign = t == 0 ? (f.meno[t] ? "-" : "") : (f.meno[t] ? " - " : " + ");
        Pezzi term = membro(f.parti[t]);
        term.front() = sign + term.front();
        terms.insert(terms.end(), term.begin(), term.end());
      }
      return terms;
    }
    case Nodo::prodotto: {
      // Factors joined by a dot; a polynomial's terms stay pieces.
      Pezzi pieces;
      for (const Formula& factor : f.parti) {
        Pezzi part = operando(factor);
        if (pieces.empty()) {
          pieces = std::move(part);
        } else {
          pieces.back() += "\xFA" + part.front();
          pieces.insert(pieces.end(), part.begin() + 1, part.end());
        }
      }
      return pieces;
    }
    case Nodo::lineare:
      return lineare(f);
    case Nodo::elenco: {
      // "a,", " b", " e c": a comma stays with its item, never at the start
      // of a line.
      Pezzi items;
      const std::size_t count = f.parti.size();
      for (std::size_t k = 0; k < count; ++k) {
        const char* between = k == 0 ? "" : f.congiunta && k + 1 == count ? " e " : " ";
        const bool comma = k + 1 < count && !(f.congiunta && k + 2 == count);
        items.push_back(between + intero(f.parti[k]) + (comma ? "," : ""));
      }
      return items;
    }
    case Nodo::polinomio:
      return terminiPolinomio(polinomioDi(f), lettera_);
    case Nodo::fattori:
      return {fattori(f)};
    case Nodo::radice:
      if (f.doppia) {
        return {testoZeri(f.parti[0].valore.esatto, f.parti[1].valore.esatto, radicando(f), radice_)};
      }
      return {testoQuadratico(quadraticoDi(f), radicando(f), radice_)};
    case Nodo::frase: {
      std::vector<std::string> values;
      for (const Formula& part : f.parti) values.push_back(intero(part));
      return {riempi(f.frase, values)};
    }
    case Nodo::potenza: {
      std::string exponent;
      for (std::size_t t = 1; t < f.parti.size(); ++t) {
        exponent += (t == 1 ? "" : "+") + intero(f.parti[t]);
      }
      return {::operando(intero(f.parti[0])) + "^(" + exponent + ")"};
    }
    case Nodo::matrice:
    case Nodo::sistema:
    case Nodo::sarrus:
      break;
  }
  return {};
}

// A formula as an operand of a product or a quotient: a polynomial in
// pieces between its terms, anything else whole, in parentheses when it has
// a sign or a bar.
Pezzi Scrittore::operando(const Formula& f) const {
  if (f.nodo == Nodo::polinomio) return pezziPolinomio(polinomioDi(f), lettera_);
  return {::operando(intero(f))};
}

// A form in the free parameters: with numbers only, whole (testoLineare);
// with polynomials or roots in it, in pieces between its terms.
Pezzi Scrittore::lineare(const Formula& f) const {
  const bool numbers = std::all_of(f.parti.begin(), f.parti.end(), [](const Formula& part) {
    return part.nodo == Nodo::valore || part.nodo == Nodo::nome;
  });
  if (numbers) return {testoLineare(f)};
  std::vector<std::string> names;
  for (std::size_t j = 2; j < f.parti.size(); j += 2) names.push_back(f.parti[j].testo);
  if (f.parti[0].nodo == Nodo::radice) {
    std::vector<Quadratico> x{quadraticoDi(f.parti[0])};
    for (std::size_t j = 1; j < f.parti.size(); j += 2) x.push_back(quadraticoDi(f.parti[j]));
    return terminiQuadratici(x, radicando(f.parti[0]), radice_, names);
  }
  // Coefficients that are fractions of polynomials, in brackets.
  Pezzi terms;
  const Formula& constant = f.parti[0];
  if (!(constant.nodo == Nodo::polinomio && constant.parti.empty())) terms.push_back(intero(constant));
  for (std::size_t j = 1; j + 1 < f.parti.size(); j += 2) {
    const Formula& c = f.parti[j];
    const std::string& name = f.parti[j + 1].testo;
    if (c.nodo == Nodo::valore) {
      const Razionale& v = c.valore.esatto;
      if (v == 0) continue;
      std::string size = v == 1 || v == -1 ? name : testoEsatto(v < 0 ? Razionale(-v) : v) + "\xFA" + name;
      terms.push_back((terms.empty() ? (v < 0 ? "-" : "") : (v < 0 ? " - " : " + ")) + size);
    } else {
      terms.push_back((terms.empty() ? "(" : " + (") + intero(c) + ")\xFA" + name);
    }
  }
  if (terms.empty()) terms.push_back("0");
  return terms;
}

// A polynomial factored: "(k - 1)(k + 1)", "2k(k - 1/2)^2(k^2 - 2)", "-(k^2 - 3)";
// a factor of degree 2 or more alone, without its constant, unbracketed.
std::string Scrittore::fattori(const Formula& f) const {
  const Razionale& constant = f.parti[0].valore.esatto;
  const std::size_t count = f.parti.size() - 1;
  std::string text;
  if (constant == -1 && count > 0) {
    text = "-";
  } else if (constant != 1 || count == 0) {
    text = testoEsatto(constant);
  }
  for (std::size_t i = 1; i <= count; ++i) {
    const Polinomio p = polinomioDi(f.parti[i]);
    const std::string written = testoPolinomio(p, lettera_);
    const bool alone = text.empty() && count == 1 && f.parti[i].indice == 1 && p.grado() >= 2;
    text += alone || written == std::string(1, lettera_) ? written : "(" + written + ")";
    if (f.parti[i].indice > 1) text += "^" + std::to_string(f.parti[i].indice);
  }
  return text;
}

// A chain's leading names, written whole as a line's head: how many.
std::size_t Scrittore::testa(const Formula& f, std::string* head) const {
  std::size_t m = 0;
  for (; m + 1 < f.parti.size() && soloNomi(f.parti[m]); ++m) *head += intero(f.parti[m]) + " = ";
  return m;
}

// A sentence's value in pieces; a chain's leading names stay with what
// follows them.
Pezzi Scrittore::argomento(const Formula& f) const {
  if (f.nodo != Nodo::catena) return membro(f);
  std::string head;
  Pezzi pieces = membri(f, testa(f, &head));
  pieces.front() = head + pieces.front();
  return pieces;
}

// A sentence with its values, broken where its marks allow.
void Scrittore::frase(const Passo& step) const {
  std::vector<std::string> values;
  for (const Formula& f : step.argomenti) {
    std::string value;
    for (const std::string& piece : argomento(f)) value += (value.empty() ? "" : "\t") + piece;
    values.push_back(value);
  }
  const std::string text = riempi(step.frase, values);
  const std::size_t head = text.find('\v');
  if (head != std::string::npos) {
    riga(out_, text.substr(0, head), spezza(text.substr(head + 1)));
  } else if (text.find('\t') != std::string::npos) {
    riga(out_, "", spezza(text));
  } else {
    out_ << text << '\n';
  }
}

// The ordinal word of row or column i, from the table's kOrdinali.
std::string Scrittore::ordinale(std::size_t i) const {
  const std::string words = kOrdinali;
  std::size_t at = 0;
  for (std::size_t k = 0; k < i && at != std::string::npos; ++k) {
    at = words.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return std::to_string(i + 1) + "\xA6";
  return words.substr(at, words.find(' ', at) - at);
}

// A 3 x 3 as Sarrus's rule writes it: between bars, its first two columns
// again on its right; each column as wide as its widest entry.
void Scrittore::schemaSarrus(const Formula& f) const {
  std::string cells[3][5];
  std::size_t widths[5] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 5; ++j) {
      cells[i][j] = intero(f.parti[i * 3 + j % 3]);
      widths[j] = std::max(widths[j], cells[i][j].size());
    }
  }
  for (const auto& row : cells) {
    std::string line = "  |";
    for (std::size_t j = 0; j < 5; ++j) {
      line += std::string(widths[j] - row[j].size() + 1, ' ') + row[j] + (j == 2 ? " |" : "");
    }
    out_ << line << '\n';
  }
}

// A matrix drawn between brackets, as the dialogue draws one.
void Scrittore::disegno(const Formula& f) const {
  const auto size = static_cast<std::size_t>(f.colonne);
  if (!f.parti.empty() && f.parti.front().valore.reale) {
    std::vector<double> entries;
    for (const Formula& e : f.parti) entries.push_back(e.valore.numero);
    stampaMatrice(out_, entries.data(), static_cast<int>(size));
  } else {
    std::vector<Razionale> entries;
    for (const Formula& e : f.parti) entries.push_back(e.valore.esatto);
    stampaMatrice(out_, entries.data(), static_cast<int>(size));
  }
}

// A formula a line: a chain's leading names as the line's head, its values
// as the pieces where it may break, or a member a line when it asks; a
// matrix drawn. The console writes = for ≈ too: its reals are equal to the
// digits shown.
void Scrittore::formula(const Formula& f) const {
  if (f.nodo == Nodo::matrice) {
    disegno(f);
    return;
  }
  if (f.nodo == Nodo::sistema) {
    // The system drawn as the dialogue draws one, or as equations.
    const auto n = static_cast<std::size_t>(f.colonne);
    std::vector<Razionale> entries;
    for (const Formula& e : f.parti) entries.push_back(e.valore.esatto);
    if (notazione_ == Notazione::programma) {
      stampa(out_, entries.data(), entries.data() + n * n, f.colonne);
    } else {
      stampaEquazioni(out_, entries.data(), entries.data() + n * n, f.colonne);
    }
    return;
  }
  if (f.nodo == Nodo::sarrus) {
    schemaSarrus(f);
    return;
  }
  if (f.nodo != Nodo::catena) {
    riga(out_, "", membro(f));
    return;
  }
  std::string head;
  std::size_t m = testa(f, &head);
  if (!f.righe) {
    riga(out_, head, membri(f, m));
    return;
  }
  const std::string next = std::string(colonne(head) - 2, ' ') + "= ";
  const std::string near = std::string(colonne(head) - 3, ' ') + "~= ";
  bool first = true;
  for (; m < f.parti.size(); ++m) {
    if (conBarre(f.parti[m])) continue;
    riga(out_, first ? head : quasi(f, m) ? near : next, membro(f.parti[m]));
    first = false;
  }
}

void Scrittore::passo(const Passo& step) const {
  if (step.stacco) out_ << '\n';
  if (step.frase != nullptr) frase(step);
  bool worked = step.dettagli.empty();
  for (const Formula& f : step.formule) {
    formula(f);
    if (!worked && f.nodo != Nodo::matrice && f.nodo != Nodo::sistema) {
      for (const Passo& detail : step.dettagli) passo(detail);
      worked = true;
    }
  }
  for (std::size_t d = 0; !worked && d < step.dettagli.size(); ++d) passo(step.dettagli[d]);
}

template <typename Numero>
void discutiIn(Svolgimento<Numero>& working, Discussione discussione, std::vector<Razionale> a,
               std::vector<Razionale> b, int n) {
  working.rango_a = discussione.rango_a;
  working.rango_ab = discussione.rango_ab;
  working.discussione = std::move(discussione);
  working.a_esatta = std::move(a);
  working.b_esatto = std::move(b);
  // What follows D's expansion is the discussion's.
  std::size_t d = 0;
  while (d < working.passi.size() && working.passi[d].id != "D") ++d;
  working.passi.resize(std::min(d + 1, working.passi.size()));
  for (Passo& step : passiDiscussione(*working.discussione, working.a_esatta.data(),
                                      working.b_esatto.data(), n, std::is_same_v<Numero, double>)) {
    working.passi.push_back(std::move(step));
  }
}

}  // namespace

std::string testoLineare(const Lineare& form, const std::vector<std::string>& nomi) {
  Formula f;
  f.nodo = Nodo::lineare;
  f.parti.push_back(valore(valorePasso(form.costante)));
  for (std::size_t j = 0; j < form.coefficienti.size(); ++j) {
    f.parti.push_back(valore(valorePasso(form.coefficienti[j])));
    Formula name = nome(Ruolo::libero, 0);
    name.testo = nomi[j];
    f.parti.push_back(std::move(name));
  }
  return testoLineare(f);
}

void discutiSvolgimento(Svolgimento<double>& working, Discussione discussione,
                        std::vector<Razionale> a, std::vector<Razionale> b, int n) {
  discutiIn(working, std::move(discussione), std::move(a), std::move(b), n);
}

void discutiSvolgimento(Svolgimento<Razionale>& working, Discussione discussione,
                        std::vector<Razionale> a, std::vector<Razionale> b, int n) {
  discutiIn(working, std::move(discussione), std::move(a), std::move(b), n);
}

void scriviPassi(std::ostream& out, const std::vector<Passo>& passi, int n, Notazione notazione,
                 char lettera, Radice radice) {
  const Scrittore writer(out, notazione, static_cast<std::size_t>(n), lettera, radice);
  for (const Passo& step : passi) writer.passo(step);
}

void scriviRiga(std::ostream& out, const std::string& head, const std::vector<std::string>& pieces) {
  riga(out, head, pieces);
}

void stampaSvolgimento(std::ostream& out, const Svolgimento<double>& working, int n,
                       Notazione notazione) {
  scriviPassi(out, working.passi, n, notazione);
}

void stampaSvolgimento(std::ostream& out, const Svolgimento<Razionale>& working, int n,
                       Notazione notazione) {
  scriviPassi(out, working.passi, n, notazione);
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

void stampaVerifica(std::ostream& out, const std::vector<Passo>& verifica, int n,
                    Notazione notazione) {
  scriviPassi(out, verifica, n, notazione);
  out << std::endl;
}
