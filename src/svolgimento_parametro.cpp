#include "svolgimento_parametro.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include "console.hpp"
#include "display.hpp"
#include "esatto.hpp"
#include "formato.hpp"
#include "frasi.hpp"

namespace {

using Pezzi = std::vector<std::string>;

// A polynomial as an operand of a product or a quotient: bare only a
// number without sign or bar, or a power of the letter alone (k, k^2); a
// coefficient and its letter after a slash would read as one factor.
std::string operando(const Polinomio& p, char lettera) {
  std::string text = testoPolinomio(p, lettera);
  bool number = p.grado() <= 0 && text.find_first_of("-/") == std::string::npos;
  bool power = p.grado() >= 1 && p.guida() == 1 && p.c.size() == static_cast<std::size_t>(p.grado()) + 1 &&
               std::all_of(p.c.begin(), p.c.end() - 1, [](const Razionale& c) { return c == 0; });
  return number || power ? text : "(" + text + ")";
}

// The polynomial's terms as pieces of a line, in parentheses as operando
// puts them, so that a long one breaks between its terms.
Pezzi pezzi(const Polinomio& p, char lettera, const std::string& before = "") {
  Pezzi terms = terminiPolinomio(p, lettera);
  std::string whole = testoPolinomio(p, lettera);
  if (operando(p, lettera) != whole) {
    terms.front() = "(" + terms.front();
    terms.back() += ")";
  }
  terms.front() = before + terms.front();
  return terms;
}

Pezzi operator+(Pezzi left, const Pezzi& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

std::string nome(char lettera, const char* what) { return std::string(what) + "(" + lettera + ")"; }

// A critical value as written after "k = ".
std::string critico(const Razionale& k) { return testoEsatto(k); }

// "-1 e da 1", "k = -1 e per k = 1": the values a sentence names, each
// after "k = " where `lettera` is given.
std::string elenco(const std::vector<Razionale>& values, char lettera, const char* joint) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? std::string(" e ") + joint : std::string(", ") + joint;
    if (lettera != 0) text += std::string(1, lettera) + " = ";
    text += critico(values[i]);
  }
  return text;
}

// q√d for q > 0: "√2", "2√2", "√3/2", "3√2/2"; in letters "sqrt(2)",
// "2\xFAsqrt(2)", "sqrt(3)/2".
std::string radicale(const Razionale& q, const Intero& d, Radice radice) {
  const bool symbol = radice == Radice::simbolo;
  std::string text = symbol ? kRadice + d.str() : "sqrt(" + d.str() + ")";
  if (numerator(q) != 1) text = numerator(q).str() + (symbol ? "" : "\xFA") + text;
  if (denominator(q) != 1) text += "/" + denominator(q).str();
  return text;
}

// p joined to q√d (q > 0) by `sign` (" + ", " - " or " \xF1 "): over their
// common denominator when they have one, "(1 + √5)/2", else "2 - √3/2".
std::string conRadicale(const Razionale& p, const char* sign, const Razionale& q, const Intero& d,
                        Radice radice) {
  if (denominator(p) == denominator(q) && denominator(p) != 1) {
    return "(" + numerator(p).str() + sign + radicale(Razionale(numerator(q)), d, radice) + ")/" +
           denominator(p).str();
  }
  return testoEsatto(p) + sign + radicale(q, d, radice);
}

// The critical values of `f` found exactly, as a sentence names them after
// `first` (the first) or `then` (the others): the rational ones, then the
// pair of zeros of each factor of degree 2.
std::vector<std::string> valoriEsatti(const Fattorizzazione& f, Radice radice,
                                      const std::string& first, const std::string& then) {
  std::vector<std::string> values;
  for (const Razionale& r : f.radici)
    values.push_back((values.empty() ? first : then) + critico(r));
  for (const FattoreQuadratico& q : f.quadratici) {
    values.push_back((values.empty() ? first : then) + testoZeri(q, radice));
  }
  return values;
}

// The zeros of f known only as reals: those of altre_radici that are no
// zero of a factor of degree 2.
std::vector<double> soloReali(const Fattorizzazione& f) {
  std::vector<double> reals;
  for (double x : f.altre_radici) {
    bool exact = std::any_of(
        f.quadratici.begin(), f.quadratici.end(),
        [x](const FattoreQuadratico& q) { return q.vicini[0] == x || q.vicini[1] == x; });
    if (!exact) reals.push_back(x);
  }
  return reals;
}

// The items of a list as pieces of a line: "a,", " b", " e c"; a comma
// stays with its item, never at the start of a line.
Pezzi elencoPezzi(const std::vector<std::string>& items) {
  Pezzi pieces;
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    pieces.push_back((i == 0           ? ""
                      : i + 1 == count ? " e "
                                       : " ") +
                     items[i] + (i + 2 < count ? "," : ""));
  }
  return pieces;
}

// "D(k) si annulla anche per k = -1.32472, valore non razionale: ...": the
// zeros known only as reals, said not to be discussed.
Pezzi soloRealiFrase(const std::string& start, const std::vector<double>& reals, char lettera) {
  Pezzi others{start};
  const std::size_t count = reals.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The comma stays with its value, never at the start of a line.
    others.push_back(std::string(i == 0           ? " "
                                 : i + 1 == count ? " e "
                                                  : " ") +
                     lettera + " = " + testo(reals[i]) + (i + 2 < count ? "," : ""));
  }
  others.back() += ",";
  if (count > 1) {
    others.push_back(" valori non razionali:");
    others.push_back(" la discussione in quei valori non si svolge in modo esatto.");
  } else {
    others.push_back(" valore non razionale:");
    others.push_back(" la discussione in quel valore non si svolge in modo esatto.");
  }
  return others;
}

// Whether the rational r comes before the zero of the case c.
bool primaDi(const Razionale& r, const CasoIrrazionale& c, const Fattorizzazione& f) {
  const FattoreQuadratico& q = f.quadratici[c.fattore];
  const Quadratico zero = zeroQuadratico(q, c.segno);
  return segnoReale({zero.a - r, zero.b}, q.d) > 0;
}

// The pieces of an unknown over Q(√d), as testoLineareQuadratico joins them.
Pezzi terminiQuadratici(const std::vector<Quadratico>& x, const Intero& d, Radice radice,
                        const std::vector<std::string>& nomi) {
  const std::size_t p = x.size() - 1;
  Pezzi terms;
  // The constant as it is, first: a sign before it would take only its
  // first part.
  if (!nullo(x[0])) terms.push_back(testoQuadratico(x[0], d, radice));
  auto add = [&](const Quadratico& value, const std::string& name) {
    // The sign of the part written first: a rational one, else the root's.
    const bool negative = value.a != 0 ? value.a < 0 : value.b < 0;
    const Quadratico size = negative ? Quadratico{-value.a, -value.b} : value;
    std::string magnitude = testoQuadratico(size, d, radice);
    if (size.b == 0) {
      bool whole = magnitude.find_first_not_of("0123456789") == std::string::npos;
      magnitude = size.a == 1 ? name : magnitude + (whole ? "" : "\xFA") + name;
    } else {
      // A sum in brackets, unless its bar already closes it: (1 + √5)/2.
      bool sum = size.a != 0 && magnitude[0] != '(';
      magnitude = (sum ? "(" + magnitude + ")" : magnitude) + "\xFA" + name;
    }
    terms.push_back((terms.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ")) +
                    magnitude);
  };
  for (std::size_t f = 0; f < p; ++f) {
    if (!nullo(x[f + 1])) add(x[f + 1], nomi[f]);
  }
  if (terms.empty()) terms.push_back("0");
  return terms;
}

// A real zero to six digits, as the real mode writes its values.
std::string reale(double value) { return testo(value); }

void incognite(std::ostream& out, const DiscussioneParametrica& d, char lettera,
               Notazione notazione) {
  const std::size_t n = d.incognite.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Frazione& x = d.incognite[i];
    std::string head = nomeIncognita(notazione, i, n) + " = ";
    if (x.denominatore.grado() == 0) {
      // A constant denominator divides the coefficients: 1/2, k/2 - 1.
      Polinomio shown = x.numeratore * Polinomio(1 / x.denominatore.guida());
      scriviRiga(out, head, terminiPolinomio(shown, lettera));
    } else {
      scriviRiga(out, head, pezzi(x.numeratore, lettera) + pezzi(x.denominatore, lettera, " / "));
    }
  }
}

// "Le soluzioni, per ogni valore reale di t e s:", for p parameters.
void soluzioniPer(std::ostream& out, const std::vector<std::string>& nomi) {
  Pezzi which{"Le soluzioni, per ogni valore reale di "};
  const std::size_t p = nomi.size();
  for (std::size_t j = 0; j < p; ++j) {
    which.push_back((j == 0 ? "" : (j + 1 == p ? " e " : ", ")) + nomi[j]);
  }
  which.back() += ":";
  scriviRiga(out, "", which);
}

// "Per k = 1: rango(A) = 1 e rango(A|b) = 2: il sistema \x8a impossibile.",
// or the same of an indeterminate one.
void verdetto(std::ostream& out, char lettera, const std::string& value, int rango_a,
              int rango_ab) {
  std::string head = std::string("Per ") + lettera + " = " + value + ": ";
  if (rango_a != rango_ab) {
    scriviRiga(out, "",
               {head, "rango(A) = " + std::to_string(rango_a) + " e rango(A|b) = " +
                          std::to_string(rango_ab) + ":",
                " il sistema \x8a impossibile."});
    return;
  }
  scriviRiga(out, "",
             {head, "rango(A) = rango(A|b) = " + std::to_string(rango_a) + ":",
              " il sistema \x8a indeterminato."});
}

// The case at a critical value: the ranks, the verdict and, for an
// indeterminate system, its solutions.
void caso(std::ostream& out, const CasoCritico& c, char lettera, std::size_t n,
          Notazione notazione) {
  const Discussione& w = c.discussione;
  verdetto(out, lettera, critico(c.k), w.rango_a, w.rango_ab);
  if (w.rango_a != w.rango_ab) return;
  const SoluzioneGenerale& g = *w.generale;
  soluzioniPer(out, g.nomi);
  for (std::size_t j = 0; j < n; ++j) {
    out << nomeIncognita(notazione, j, n) << " = " << testoLineare(g.incognite[j], g.nomi) << '\n';
  }
}

// The case at a zero p ± q√d, as at a rational one: its values written
// with the root, and found over Q(√d).
void casoIrrazionale(std::ostream& out, const CasoIrrazionale& c, const Fattorizzazione& f,
                     char lettera, std::size_t n, Notazione notazione, Radice radice) {
  const FattoreQuadratico& q = f.quadratici[c.fattore];
  const SistemaQuadratico& s = c.sistema;
  verdetto(out, lettera, testoQuadratico(zeroQuadratico(q, c.segno), q.d, radice), s.rango_a,
           s.rango_ab);
  if (s.rango_a != s.rango_ab) return;
  soluzioniPer(out, s.nomi);
  for (std::size_t j = 0; j < n; ++j) {
    scriviRiga(out, nomeIncognita(notazione, j, n) + " = ",
               terminiQuadratici(s.incognite[j], q.d, radice, s.nomi));
  }
}

// A fraction of polynomials as a coefficient: a constant denominator
// divides, as in the unknowns' fractions.
std::string frazioneTesto(const Frazione& x, char lettera) {
  if (x.denominatore.grado() == 0) {
    return testoPolinomio(x.numeratore * Polinomio(1 / x.denominatore.guida()), lettera);
  }
  return operando(x.numeratore, lettera) + " / " + operando(x.denominatore, lettera);
}

// D(k) zero for every k: the generic ranks and the minor that gives them,
// the values where they may change, the answer for every other k, then each
// of those values.
void nullo(std::ostream& out, const DiscussioneParametrica& d, char lettera, std::size_t n,
           Notazione notazione, Radice radice) {
  const std::string dk = nome(lettera, "D");
  out << riempi(kNulloPerOgni, {dk, std::string(1, lettera)}) << '\n';
  Pezzi ranks{std::string("Per ") + lettera + " generico",
              " rango(A) = " + std::to_string(d.rango_a),
              " e rango(A|b) = " + std::to_string(d.rango_ab)};
  if (d.generale && !d.generale->righe.empty()) {
    const GeneraleParametrica& g = *d.generale;
    ranks.back() += ",";
    const bool one = g.righe.size() == 1;
    ranks.push_back(one ? " dal minore M della riga" : " dal minore M delle righe");
    std::string rows, cols;
    for (std::size_t i = 0; i < g.righe.size(); ++i) {
      rows += (i == 0 ? " " : ", ") + indice(notazione, static_cast<std::size_t>(g.righe[i]));
      cols += (i == 0 ? " " : ", ") + indice(notazione, static_cast<std::size_t>(g.colonne[i]));
    }
    ranks.push_back(rows);
    ranks.push_back((one ? " e della colonna" : " e delle colonne") + cols + " di A:");
    scriviRiga(out, "", ranks);
    scriviRiga(out, "M(" + std::string(1, lettera) + ") = ", terminiPolinomio(g.minore, lettera));
  } else {
    ranks.back() += d.rango_ab == 0 ? ": A e b sono nulli per ogni " + std::string(1, lettera) + "."
                                    : ": A \x8a nulla per ogni " + std::string(1, lettera) + ".";
    scriviRiga(out, "", ranks);
  }
  const Fattorizzazione& f = d.fattori;
  if (!f.completa) {
    scriviRiga(out, "", spezza(kValoriNonEsatti));
    out << '\n';
    return;
  }
  const std::string letter(1, lettera);
  const std::vector<std::string> exact =
      valoriEsatti(f, radice, letter + " = ", "per " + letter + " = ");
  const std::vector<double> reals = soloReali(f);
  if (f.quadratici.empty()) {
    if (!f.radici.empty()) {
      scriviRiga(out, "", {riempi(kRanghiCambiano, {elenco(f.radici, lettera, "per ")})});
    }
  } else {
    // Broken, where the line needs it, between the values.
    std::string values;
    for (const std::string& piece : elencoPezzi(exact))
      values += (values.empty() ? "" : "\t") + piece;
    scriviRiga(out, "", spezza(riempi(kRanghiCambiano, {values})));
  }
  if (!reals.empty()) {
    Pezzi others{"E anche per"};
    for (std::size_t i = 0; i < reals.size(); ++i) {
      others.push_back(std::string(i == 0 ? " " : " e ") + lettera + " = " + reale(reals[i]));
    }
    others.back() += ",";
    others.push_back(
        reals.size() == 1
            ? " valore non razionale: la discussione in quel valore non si svolge in modo esatto."
            : " valori non razionali: la discussione in quei valori non si svolge in modo esatto.");
    scriviRiga(out, "", others);
  }
  out << '\n';
  Pezzi head{std::string("Per ") + lettera + (f.radici.empty() && f.altre_radici.empty()
                                                  ? " qualsiasi" : " diverso")};
  if (f.altre_radici.empty()) {
    if (!f.radici.empty()) head.back() += " da " + elenco(f.radici, 0, "da ");
  } else {
    std::vector<std::string> items = valoriEsatti(f, radice, "da ", "da ");
    if (!reals.empty())
      items.push_back(exact.empty() ? "dai valori detti" : "dagli altri valori detti");
    Pezzi listed = elencoPezzi(items);
    listed.front() = " " + listed.front();
    head.insert(head.end(), listed.begin(), listed.end());
  }
  bool indeterminate = d.rango_a == d.rango_ab;
  head.push_back(indeterminate ? " il sistema \x8a indeterminato." : " il sistema \x8a impossibile.");
  scriviRiga(out, "", head);
  if (indeterminate && d.generale) {
    const GeneraleParametrica& g = *d.generale;
    const std::size_t p = g.parametri.size();
    soluzioniPer(out, g.nomi);
    for (std::size_t j = 0; j < n; ++j) {
      Pezzi terms;
      const std::vector<Frazione>& x = g.incognite[j];
      if (!x[0].numeratore.zero()) terms.push_back(frazioneTesto(x[0], lettera));
      for (std::size_t t = 0; t < p; ++t) {
        const Frazione& c = x[t + 1];
        if (c.numeratore.zero()) continue;
        const std::string& name = g.nomi[t];
        bool constant = c.numeratore.grado() == 0 && c.denominatore.grado() == 0;
        if (constant) {
          Razionale v = c.numeratore.guida() / c.denominatore.guida();
          std::string size = v == 1 || v == -1 ? name
                             : testoEsatto(v < 0 ? Razionale(-v) : v) + "\xFA" + name;
          terms.push_back((terms.empty() ? (v < 0 ? "-" : "") : (v < 0 ? " - " : " + ")) + size);
        } else {
          terms.push_back((terms.empty() ? "(" : " + (") + frazioneTesto(c, lettera) + ")\xFA" + name);
        }
      }
      if (terms.empty()) terms.push_back("0");
      scriviRiga(out, nomeIncognita(notazione, j, n) + " = ", terms);
    }
  }
  std::size_t q = 0;
  for (const CasoCritico& c : d.casi) {
    for (; q < d.casi_irrazionali.size() && !primaDi(c.k, d.casi_irrazionali[q], f); ++q) {
      out << '\n';
      casoIrrazionale(out, d.casi_irrazionali[q], f, lettera, n, notazione, radice);
    }
    out << '\n';
    caso(out, c, lettera, n, notazione);
  }
  for (; q < d.casi_irrazionali.size(); ++q) {
    out << '\n';
    casoIrrazionale(out, d.casi_irrazionali[q], f, lettera, n, notazione, radice);
  }
  out << '\n';
}

}  // namespace

std::string testoFattori(const Fattorizzazione& f, char lettera) {
  std::string text;
  bool others = !f.radici.empty() || f.resto.grado() >= 1;
  if (f.costante == -1 && others) {
    text = "-";
  } else if (f.costante != 1 || !others) {
    text = testoEsatto(f.costante);
  }
  for (std::size_t i = 0; i < f.radici.size(); ++i) {
    const Razionale& r = f.radici[i];
    std::string factor = r == 0 ? std::string(1, lettera)
                                : "(" + testoPolinomio(Polinomio::monomio(1, 1) - Polinomio(r),
                                                       lettera) + ")";
    if (f.molteplicita[i] > 1) factor += "^" + std::to_string(f.molteplicita[i]);
    text += factor;
  }
  if (f.resto.grado() < 1) return text;
  // The factors of degree 2 found, then what is left of resto.
  std::vector<std::pair<Polinomio, int>> factors;
  Polinomio rest = f.resto;
  for (const FattoreQuadratico& q : f.quadratici) {
    factors.emplace_back(q.fattore, q.molteplicita);
    for (int m = 0; m < q.molteplicita; ++m) dividi(rest, q.fattore, &rest, nullptr);
  }
  if (rest.grado() >= 1) factors.emplace_back(rest, 1);
  const bool alone =
      text.empty() && f.radici.empty() && factors.size() == 1 && factors[0].second == 1;
  for (const auto& [factor, multiplicity] : factors) {
    std::string written = testoPolinomio(factor, lettera);
    text += alone ? written : "(" + written + ")";
    if (multiplicity > 1) text += "^" + std::to_string(multiplicity);
  }
  return text;
}

std::string testoQuadratico(const Quadratico& x, const Intero& d, Radice radice) {
  if (x.b == 0) return testoEsatto(x.a);
  const bool negative = x.b < 0;
  const Razionale size = negative ? Razionale(-x.b) : x.b;
  if (x.a == 0) return (negative ? "-" : "") + radicale(size, d, radice);
  return conRadicale(x.a, negative ? " - " : " + ", size, d, radice);
}

std::string testoZeri(const FattoreQuadratico& f, Radice radice) {
  if (f.p == 0) return "\xF1" + radicale(f.q, f.d, radice);
  return conRadicale(f.p, " \xF1 ", f.q, f.d, radice);
}

std::string testoLineareQuadratico(const std::vector<Quadratico>& x, const Intero& d,
                                   Radice radice, const std::vector<std::string>& nomi) {
  std::string text;
  for (const std::string& term : terminiQuadratici(x, d, radice, nomi)) text += term;
  return text;
}

void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione) {
  stampaParametro(out, d, a, n, lettera, svolti, notazione, Radice::lettere);
}

void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione, Radice radice) {
  const auto size = static_cast<std::size_t>(n);
  const std::string dk = nome(lettera, "D");
  out << '\n';
  if (svolti != nullptr && n >= 2) {
    // Up to n = 3 each minor stands in its term; beyond, by its name.
    const bool named = n >= 4;
    out << (named ? kSviluppatoConMinori : kSviluppatoPrimaRiga) << '\n';
    Pezzi terms;
    for (std::size_t c = 0; c < size; ++c) {
      Pezzi entry = pezzi(a[c], lettera, c == 0 ? "" : c % 2 == 0 ? " + " : " - ");
      if (named) {
        entry.back() += "\xFA" + nomeMinore(notazione, "M", c);
      } else {
        Pezzi minor = pezzi(d.minori[c], lettera, "\xFA");
        entry.back() += minor.front();
        entry.insert(entry.end(), minor.begin() + 1, minor.end());
      }
      terms = terms + entry;
    }
    scriviRiga(out, dk + " = ", terms);
    for (std::size_t c = 0; named && c < size; ++c) {
      scriviRiga(out, nomeMinore(notazione, "M", c) + " = ", terminiPolinomio(d.minori[c], lettera));
    }
  }
  std::string value = testoPolinomio(d.d, lettera);
  if (d.identicamente_nullo) {
    nullo(out, d, lettera, size, notazione, radice);
    return;
  }

  if (!d.fattori.completa) {
    scriviRiga(out, dk + " = ", terminiPolinomio(d.d, lettera));
    scriviRiga(out, "", spezza(riempi(kCoefficientiGrandi, {dk})));
    out << '\n';
    return;
  }
  std::string factored = testoFattori(d.fattori, lettera);
  Pezzi line = terminiPolinomio(d.d, lettera);
  if (factored != value) line.push_back(" = " + factored);
  scriviRiga(out, dk + " = ", line);
  const Fattorizzazione& f = d.fattori;
  if (f.radici.empty() && f.altre_radici.empty()) {
    const std::string letter(1, lettera);
    out << riempi(kNonSiAnnulla, {dk, letter}) << "\n\n"
        << riempi(kDeterminatoPerOgni, {letter}) << '\n';
  } else {
    const std::string letter(1, lettera);
    const std::vector<std::string> exact =
        valoriEsatti(f, radice, letter + " = ", "per " + letter + " = ");
    const std::vector<double> reals = soloReali(f);
    if (f.quadratici.empty()) {
      if (!f.radici.empty()) {
        scriviRiga(out, "", {dk + " = 0 per " + elenco(f.radici, lettera, "per ") + "."});
      }
    } else {
      Pezzi zeros = elencoPezzi(exact);
      zeros.front() = dk + " = 0 per " + zeros.front();
      zeros.back() += ".";
      scriviRiga(out, "", zeros);
    }
    if (!reals.empty())
      scriviRiga(out, "", soloRealiFrase(dk + " si annulla anche per", reals, lettera));
    out << '\n';
    // "Per k diverso da -1 e da 1", "da ±√2", "dagli zeri di D(k)": every
    // value known exactly is named.
    Pezzi head{std::string("Per ") + lettera + " diverso"};
    if (f.altre_radici.empty()) {
      if (!f.radici.empty()) head.back() += " da " + elenco(f.radici, 0, "da ");
    } else if (exact.empty()) {
      head.push_back(" dagli zeri di " + dk);
    } else {
      std::vector<std::string> items = valoriEsatti(f, radice, "da ", "da ");
      if (!reals.empty()) items.push_back("dagli altri zeri di " + dk);
      Pezzi listed = elencoPezzi(items);
      listed.front() = " " + listed.front();
      head.insert(head.end(), listed.begin(), listed.end());
    }
    head.push_back(" il sistema \x8a determinato,");
    head.push_back(" con una sola soluzione:");
    scriviRiga(out, "", head);
  }
  if (svolti != nullptr) {
    for (std::size_t i = 0; i < size; ++i) {
      scriviRiga(out, nomeDeterminante(notazione, i, size) + "(" + lettera + ") = ",
                 terminiPolinomio(d.dk[i], lettera));
    }
    for (std::size_t i = 0; i < size; ++i) {
      scriviRiga(out, nomeIncognita(notazione, i, size) + " = " +
                          nomeDeterminante(notazione, i, size) + "(" + lettera + ") / " + dk +
                          " = ",
                 pezzi(d.dk[i], lettera) + pezzi(d.d, lettera, " / "));
    }
    out << "Ridotte:\n";
  }
  incognite(out, d, lettera, notazione);
  // Every critical value in ascending order: those found over Q(√d) among
  // the rational ones.
  std::size_t q = 0;
  for (std::size_t c = 0; c < d.casi.size(); ++c) {
    for (; q < d.casi_irrazionali.size() && !primaDi(d.casi[c].k, d.casi_irrazionali[q], f); ++q) {
      out << '\n';
      casoIrrazionale(out, d.casi_irrazionali[q], f, lettera, size, notazione, radice);
    }
    out << '\n';
    if (svolti != nullptr) {
      const CasoCritico& critical = d.casi[c];
      out << "Per " << lettera << " = " << critico(critical.k) << ":\n";
      if (notazione == Notazione::programma) {
        stampa(out, critical.a.data(), critical.b.data(), n);
      } else {
        stampaEquazioni(out, critical.a.data(), critical.b.data(), n);
      }
      stampaSvolgimento(out, (*svolti)[c], n, notazione);
      out << '\n';
    }
    caso(out, d.casi[c], lettera, size, notazione);
  }
  for (; q < d.casi_irrazionali.size(); ++q) {
    out << '\n';
    casoIrrazionale(out, d.casi_irrazionali[q], f, lettera, size, notazione, radice);
  }
  out << '\n';
}
