#include "svolgimento_parametro.hpp"

#include <algorithm>
#include <ostream>
#include <string>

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
void soluzioniPer(std::ostream& out, std::size_t p) {
  Pezzi which{"Le soluzioni, per ogni valore reale di "};
  for (std::size_t j = 0; j < p; ++j) {
    which.push_back((j == 0 ? "" : (j + 1 == p ? " e " : ", ")) + nomeParametro(j, p));
  }
  which.back() += ":";
  scriviRiga(out, "", which);
}

// The case at a critical value: the ranks, the verdict and, for an
// indeterminate system, its solutions.
void caso(std::ostream& out, const CasoCritico& c, char lettera, std::size_t n,
          Notazione notazione) {
  const Discussione& w = c.discussione;
  std::string head = std::string("Per ") + lettera + " = " + critico(c.k) + ": ";
  if (w.rango_a != w.rango_ab) {
    scriviRiga(out, "",
               {head, "rango(A) = " + std::to_string(w.rango_a) + " e rango(A|b) = " +
                          std::to_string(w.rango_ab) + ":",
                " il sistema \x8a impossibile."});
    return;
  }
  scriviRiga(out, "",
             {head, "rango(A) = rango(A|b) = " + std::to_string(w.rango_a) + ":",
              " il sistema \x8a indeterminato."});
  const SoluzioneGenerale& g = *w.generale;
  soluzioniPer(out, g.parametri.size());
  for (std::size_t j = 0; j < n; ++j) {
    out << nomeIncognita(notazione, j, n) << " = " << testoLineare(g.incognite[j]) << '\n';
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
           Notazione notazione) {
  const std::string dk = nome(lettera, "D");
  out << riempi(kNulloPerOgni, {dk, std::string(1, lettera)}) << '\n';
  Pezzi ranks{std::string("Per ") + lettera + " generico",
              " rango(A) = " + std::to_string(d.rango_a),
              " e rango(A|b) = " + std::to_string(d.rango_ab)};
  if (d.generale) {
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
    ranks.back() += ": A \x8a nulla per ogni " + std::string(1, lettera) + ".";
    scriviRiga(out, "", ranks);
  }
  const Fattorizzazione& f = d.fattori;
  if (!f.completa) {
    scriviRiga(out, "", spezza(kValoriNonEsatti));
    out << '\n';
    return;
  }
  if (!f.radici.empty()) {
    scriviRiga(out, "", {riempi(kRanghiCambiano, {elenco(f.radici, lettera, "per ")})});
  }
  if (!f.altre_radici.empty()) {
    Pezzi others{"E anche per"};
    for (std::size_t i = 0; i < f.altre_radici.size(); ++i) {
      others.push_back(std::string(i == 0 ? " " : " e ") + lettera + " = " + reale(f.altre_radici[i]));
    }
    others.back() += ",";
    others.push_back(" valori non razionali: la discussione in quei valori non si svolge in modo esatto.");
    scriviRiga(out, "", others);
  }
  out << '\n';
  Pezzi head{std::string("Per ") + lettera + (f.radici.empty() && f.altre_radici.empty()
                                                  ? " qualsiasi" : " diverso")};
  if (!f.radici.empty()) head.back() += " da " + elenco(f.radici, 0, "da ");
  if (!f.altre_radici.empty()) head.push_back(" e dagli altri valori detti");
  bool indeterminate = d.rango_a == d.rango_ab;
  head.push_back(indeterminate ? " il sistema \x8a indeterminato." : " il sistema \x8a impossibile.");
  scriviRiga(out, "", head);
  if (indeterminate && d.generale) {
    const GeneraleParametrica& g = *d.generale;
    const std::size_t p = g.parametri.size();
    soluzioniPer(out, p);
    for (std::size_t j = 0; j < n; ++j) {
      Pezzi terms;
      const std::vector<Frazione>& x = g.incognite[j];
      if (!x[0].numeratore.zero()) terms.push_back(frazioneTesto(x[0], lettera));
      for (std::size_t t = 0; t < p; ++t) {
        const Frazione& c = x[t + 1];
        if (c.numeratore.zero()) continue;
        std::string name = nomeParametro(t, p);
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
  for (const CasoCritico& c : d.casi) {
    out << '\n';
    caso(out, c, lettera, n, notazione);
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
  if (f.resto.grado() >= 1) {
    bool alone = text.empty() && f.radici.empty();
    text += alone ? testoPolinomio(f.resto, lettera) : "(" + testoPolinomio(f.resto, lettera) + ")";
  }
  return text;
}

void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione) {
  const auto size = static_cast<std::size_t>(n);
  const std::string dk = nome(lettera, "D");
  out << '\n';
  if (svolti != nullptr && n >= 2) {
    // Up to n = 3 each minor stands in its term; beyond, by its name.
    const bool named = n >= 4;
    out << (named ? "Determinante sviluppato lungo la prima riga (Mc: il minore senza la prima\n"
                    "riga e la colonna c):\n"
                  : "Determinante sviluppato lungo la prima riga:\n");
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
    nullo(out, d, lettera, size, notazione);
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
    out << dk << " non si annulla per nessun valore reale di " << lettera << ".\n\n"
        << "Per ogni " << lettera << " il sistema \x8a determinato, con una sola soluzione:\n";
  } else {
    if (!f.radici.empty()) {
      scriviRiga(out, "", {dk + " = 0 per " + elenco(f.radici, lettera, "per ") + "."});
    }
    if (!f.altre_radici.empty()) {
      Pezzi others{dk + " si annulla anche per"};
      const std::size_t count = f.altre_radici.size();
      for (std::size_t i = 0; i < count; ++i) {
        // The comma stays with its value, never at the start of a line.
        others.push_back(std::string(i == 0 ? " " : i + 1 == count ? " e " : " ") + lettera +
                         " = " + reale(f.altre_radici[i]) + (i + 2 < count ? "," : ""));
      }
      others.back() += ",";
      others.push_back(" valori non razionali:");
      others.push_back(" la discussione in quei valori non si svolge in modo esatto.");
      scriviRiga(out, "", others);
    }
    out << '\n';
    Pezzi head{std::string("Per ") + lettera + " diverso"};
    if (!f.radici.empty()) head.back() += " da " + elenco(f.radici, 0, "da ");
    if (!f.altre_radici.empty()) {
      head.push_back(f.radici.empty() ? " dagli zeri di " + dk : " e dagli altri zeri di " + dk);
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
  for (std::size_t c = 0; c < d.casi.size(); ++c) {
    out << '\n';
    if (svolti != nullptr) {
      const CasoCritico& critical = d.casi[c];
      out << "Per " << lettera << " = " << critico(critical.k) << ":\n";
      if (notazione == Notazione::programma) {
        stampa(out, critical.a.data(), critical.b.data(), n);
      } else {
        stampaEquazioni(out, critical.a.data(), critical.b.data(), n);
      }
      stampaSvolgimento(out, (*svolti)[c], critical.a.data(), critical.b.data(), nullptr, n,
                        notazione);
      out << '\n';
    }
    caso(out, d.casi[c], lettera, size, notazione);
  }
  out << '\n';
}
