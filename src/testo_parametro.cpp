#include "testo_parametro.hpp"

#include <algorithm>

#include "console.hpp"
#include "esatto.hpp"

namespace {

// A bare operand: a number without sign or bar, or a power of the letter
// alone; a coefficient and its letter after a slash would read as one
// factor.
bool bare(const Polinomio& p, const std::string& text) {
  bool number = p.grado() <= 0 && text.find_first_of("-/") == std::string::npos;
  bool power = p.grado() >= 1 && p.guida() == 1 &&
               std::all_of(p.c.begin(), p.c.end() - 1, [](const Razionale& c) { return c == 0; });
  return number || power;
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

}  // namespace

std::vector<std::string> pezziPolinomio(const Polinomio& p, char lettera, const std::string& before) {
  std::vector<std::string> terms = terminiPolinomio(p, lettera);
  if (!bare(p, testoPolinomio(p, lettera))) {
    terms.front() = "(" + terms.front();
    terms.back() += ")";
  }
  terms.front() = before + terms.front();
  return terms;
}

std::string testoQuadratico(const Quadratico& x, const Intero& d, Radice radice) {
  if (x.b == 0) return testoEsatto(x.a);
  const bool negative = x.b < 0;
  const Razionale size = negative ? Razionale(-x.b) : x.b;
  if (x.a == 0) return (negative ? "-" : "") + radicale(size, d, radice);
  return conRadicale(x.a, negative ? " - " : " + ", size, d, radice);
}

std::string testoZeri(const Razionale& p, const Razionale& q, const Intero& d, Radice radice) {
  if (p == 0) return "\xF1" + radicale(q, d, radice);
  return conRadicale(p, " \xF1 ", q, d, radice);
}

std::vector<std::string> terminiQuadratici(const std::vector<Quadratico>& x, const Intero& d,
                                           Radice radice, const std::vector<std::string>& nomi) {
  const std::size_t p = x.size() - 1;
  std::vector<std::string> terms;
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

std::string testoLineareQuadratico(const std::vector<Quadratico>& x, const Intero& d,
                                   Radice radice, const std::vector<std::string>& nomi) {
  std::string text;
  for (const std::string& term : terminiQuadratici(x, d, radice, nomi)) text += term;
  return text;
}
