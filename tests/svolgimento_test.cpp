#include "svolgimento.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console_fixture.hpp"
#include "esatto.hpp"
#include "frasi.hpp"
#include "input.hpp"
#include "linalg.hpp"
#include "minori.hpp"
#include "risultato.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class Generatore {
 public:
  explicit Generatore(std::uint64_t seed) : random_(seed) {}
  int intero(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Small integers, decimals, magnitudes from tiny to huge, or a few special
  // values among small integers.
  double reale(int kind) {
    switch (kind) {
      case 0:
        return intero(-9, 9);
      case 1:
        return intero(-99999, 99999) / 1000.0;
      case 2:
        return std::ldexp(intero(-1000, 1000) / 1000.0, intero(-600, 600));
      default: {
        const double special[] = {0.0, -0.0, kInf, -kInf, 1e300, -1e-300};
        return intero(0, 3) == 0 ? special[intero(0, 5)] : intero(-2, 2);
      }
    }
  }

  // Fractions, or (few) integers in -1 ... 1 so that some minors vanish.
  Razionale esatto(bool fractions) {
    return fractions ? Razionale(intero(-20, 20), intero(1, 12)) : Razionale(intero(-1, 1));
  }

 private:
  std::mt19937_64 random_;
};

bool sameReal(double expected, double actual) {
  return std::isnan(expected) ? std::isnan(actual) : bits(expected) == bits(actual);
}

// The expansion's sum as the solver forms it: minor * (+/- entry) + sum, from
// column 0 up.
double somma(const Sviluppo<double>& expansion) {
  if (expansion.minori.empty()) return expansion.voci[0];
  double sum = 0.0;
  for (std::size_t c = 0; c < expansion.voci.size(); ++c) {
    double t = c % 2 == 0 ? expansion.voci[c] : -expansion.voci[c];
    sum = expansion.minori[c] * t + sum;
  }
  return sum;
}

Razionale somma(const Sviluppo<Razionale>& expansion) {
  if (expansion.minori.empty()) return expansion.voci[0];
  Razionale sum = 0;
  for (std::size_t c = 0; c < expansion.voci.size(); ++c) {
    Razionale term = expansion.voci[c] * expansion.minori[c];
    sum += c % 2 == 0 ? term : Razionale(-term);
  }
  return sum;
}

// The terms shown for D and for every D_k add up, by the solver's own
// arithmetic, to the very reals printed as D and D_k: on every kernel, with
// column k below the vector lanes and among them.
TEST(Svolgimento, RealTermsAddUpToTheDeterminantsBitForBit) {
  Generatore generate(150);
  std::vector<minori::Variante> variants = minori::varianti();
  variants.insert(variants.begin(), {"scalar", nullptr});
  for (const minori::Variante& variant : variants) {
    for (int n : {1, 2, 3, 4, 5, 7, 9, 12, 13}) {
      for (int kind = 0; kind < 4; ++kind) {
        auto size = static_cast<std::size_t>(n);
        std::vector<double> a(size * size), b(size), x(size), d(size + 1);
        for (double& v : a) v = generate.reale(kind);
        for (double& v : b) v = generate.reale(kind);
        std::vector<double> minors_a(size), minors_k(size * size);
        PrimaRiga first_row{minors_a.data(), minors_k.data()};
        Esito outcome = minori::risolviCon(
            variant.riempi, a.data(), b.data(), x.data(), n, d.data(), +[]() { return SIZE_MAX; },
            nullptr, &first_row);
        Svolgimento<double> working = svolgi(a.data(), b.data(), x.data(), n, outcome, d.data(), first_row);
        std::string where =
            std::string(variant.name) + " n=" + std::to_string(n) + " kind=" + std::to_string(kind);
        ASSERT_TRUE(sameReal(d[0], working.d.valore)) << where;
        ASSERT_TRUE(sameReal(d[0], somma(working.d))) << where << ": " << somma(working.d);
        ASSERT_EQ(outcome == Esito::unaSoluzione ? size : 0, working.dk.size()) << where;
        for (std::size_t k = 0; k < working.dk.size(); ++k) {
          ASSERT_TRUE(sameReal(d[k + 1], working.dk[k].valore)) << where << " k=" << k;
          ASSERT_TRUE(sameReal(d[k + 1], somma(working.dk[k]))) << where << " k=" << k;
          EXPECT_TRUE(sameReal(b[0], working.dk[k].voci[k])) << where << " k=" << k;
        }
      }
    }
  }
}

// The matrix `m` (n x n) without row 0 and column c.
std::vector<Razionale> minore(const std::vector<Razionale>& m, std::size_t n, std::size_t c) {
  std::vector<Razionale> minor;
  for (std::size_t r = 1; r < n; ++r) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j != c) minor.push_back(m[r * n + j]);
    }
  }
  return minor;
}

// In the exact mode the terms add up to D and D_k exactly, and every minor
// shown is the determinant of its minor, zero ones included.
TEST(Svolgimento, ExactTermsAddUpToTheDeterminantsAndTheMinorsAreTrue) {
  Generatore generate(151);
  for (int trial = 0; trial < 120; ++trial) {
    int n = trial < 100 ? 1 + trial % 6 : 8;
    auto size = static_cast<std::size_t>(n);
    bool fractions = trial % 3 != 0;
    std::vector<Razionale> a(size * size), b(size), x(size), d(size + 1);
    for (auto& v : a) v = generate.esatto(fractions);
    for (auto& v : b) v = generate.esatto(fractions);
    Esito outcome = risolvi(a.data(), b.data(), x.data(), n, d.data());
    Svolgimento<Razionale> working = svolgi(a.data(), b.data(), x.data(), n, outcome, d.data());
    ASSERT_EQ(d[0], somma(working.d)) << "trial " << trial;
    for (std::size_t c = 0; c < working.d.minori.size(); ++c) {
      std::vector<Razionale> minor = minore(a, size, c);
      ASSERT_EQ(determinante(minor.data(), n - 1), working.d.minori[c]) << "trial " << trial;
    }
    ASSERT_EQ(outcome == Esito::unaSoluzione ? size : 0, working.dk.size()) << "trial " << trial;
    for (std::size_t k = 0; k < working.dk.size(); ++k) {
      ASSERT_EQ(d[k + 1], somma(working.dk[k])) << "trial " << trial << " k=" << k;
      std::vector<Razionale> ak = a;
      for (std::size_t i = 0; i < size; ++i) ak[i * size + k] = b[i];
      for (std::size_t c = 0; c < working.dk[k].minori.size(); ++c) {
        std::vector<Razionale> minor = minore(ak, size, c);
        ASSERT_EQ(determinante(minor.data(), n - 1), working.dk[k].minori[c])
            << "trial " << trial << " k=" << k << " c=" << c;
      }
    }
  }
}

template <typename Numero>
void verifica(const Numero* a, const Numero* b, const Numero* x, int n) {
  stampaVerifica(std::cout, passiVerifica(a, b, x, valoriEquazioni(a, x, n).data(), n), n);
}

// The worked solution of a solve as -p writes it, without the list of
// unknowns between the quotients and the check.
std::string svoltoReale(std::vector<double> a, std::vector<double> b) {
  auto n = static_cast<int>(b.size());
  std::vector<double> x(b.size()), d(b.size() + 1), minors_a(b.size()),
      minors_k(b.size() * b.size());
  PrimaRiga first_row{minors_a.data(), minors_k.data()};
  ConsoleFinta console("");
  Esito outcome = risolvi(a.data(), b.data(), x.data(), n, d.data(), memoriaDisponibile, nullptr,
                          nullptr, &first_row);
  stampaSvolgimento(std::cout, svolgi(a.data(), b.data(), x.data(), n, outcome, d.data(), first_row),
                    n);
  if (outcome == Esito::unaSoluzione) verifica(a.data(), b.data(), x.data(), n);
  return console.output();
}

std::string svoltoEsatto(std::vector<Razionale> a, std::vector<Razionale> b) {
  auto n = static_cast<int>(b.size());
  std::vector<Razionale> x(b.size()), d(b.size() + 1);
  ConsoleFinta console("");
  Esito outcome = risolvi(a.data(), b.data(), x.data(), n, d.data());
  stampaSvolgimento(std::cout, svolgi(a.data(), b.data(), x.data(), n, outcome, d.data()), n);
  if (outcome == Esito::unaSoluzione) verifica(a.data(), b.data(), x.data(), n);
  return console.output();
}

// The value of an expression as -e -p writes it: fractions p/q, products by
// the middle dot, sums and differences, parentheses; names (M0 ...) from
// `names`. False when the text is not such an expression.
class Espressione {
 public:
  Espressione(const std::string& text, const std::map<std::string, Razionale>& names)
      : text_(text), names_(names) {}

  bool valuta(Razionale* value) {
    if (!somma(value)) return false;
    return at_ == text_.size();
  }

 private:
  bool somma(Razionale* value) {
    if (!prodotto(value)) return false;
    while (text_.compare(at_, 3, " + ") == 0 || text_.compare(at_, 3, " - ") == 0) {
      bool minus = text_[at_ + 1] == '-';
      at_ += 3;
      Razionale term;
      if (!prodotto(&term)) return false;
      *value = minus ? Razionale(*value - term) : Razionale(*value + term);
    }
    return true;
  }
  bool prodotto(Razionale* value) {
    if (!fattore(value)) return false;
    while (at_ < text_.size() && text_[at_] == '\xFA') {
      ++at_;
      Razionale factor;
      if (!fattore(&factor)) return false;
      *value *= factor;
    }
    return true;
  }
  bool fattore(Razionale* value) {
    if (at_ < text_.size() && text_[at_] == '(') {
      ++at_;
      if (!somma(value) || at_ >= text_.size() || text_[at_] != ')') return false;
      ++at_;
      return true;
    }
    if (at_ < text_.size() && text_[at_] == 'M') {
      std::size_t end = at_ + 1;
      while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
      auto found = names_.find(text_.substr(at_, end - at_));
      if (found == names_.end()) return false;
      *value = found->second;
      at_ = end;
      return true;
    }
    std::size_t end = at_;
    if (end < text_.size() && text_[end] == '-') ++end;
    while (end < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '/')) {
      ++end;
    }
    if (end == at_) return false;
    std::string number = text_.substr(at_, end - at_);
    at_ = end;
    return interpretaEsatto(number.c_str(), value);
  }

  std::string text_;
  const std::map<std::string, Razionale>& names_;
  std::size_t at_ = 0;
};

// The text split at each " = ".
std::vector<std::string> uguali(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(" = ", start)) != std::string::npos; start = at + 3) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The chains of -e -p's determinants, "NAME = e1 = e2" and lines "= e3",
// with the lines a long one was broken into joined again (a continuation
// starts with "+ " or "- " under the first term, or "= ").
std::vector<std::pair<std::string, std::vector<std::string>>> catene(const std::string& out) {
  std::vector<std::pair<std::string, std::vector<std::string>>> chains;
  bool open = false;  // the last chain may go on
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    start = end + 1;
    std::size_t blank = line.find_first_not_of(' ');
    if (blank == std::string::npos) {
      open = false;
      continue;
    }
    std::string body = line.substr(blank);
    std::size_t equals = body.find(" = ");
    bool named = blank == 0 && equals != std::string::npos && (body[0] == 'D' || body[0] == 'M') &&
                 body.compare(0, 6, "D = 0:") != 0;
    if (named) {
      chains.push_back({body.substr(0, equals), uguali(body.substr(equals + 3))});
      open = true;
    } else if (blank > 0 && open && body.compare(0, 2, "= ") == 0) {
      for (const std::string& part : uguali(body.substr(2))) chains.back().second.push_back(part);
    } else if (blank > 0 && open &&
               (body.compare(0, 2, "+ ") == 0 || body.compare(0, 2, "- ") == 0)) {
      std::vector<std::string> parts = uguali(body);
      chains.back().second.back() += " " + parts[0];
      for (std::size_t k = 1; k < parts.size(); ++k) chains.back().second.push_back(parts[k]);
    } else {
      open = false;
    }
  }
  return chains;
}

// Whether a line holds one piece of the working only (after its head, on a
// first line), which may be wider than the room: no " + ",
// " - ", " = " or " / " outside parentheses after the one that may lead it.
bool unPezzo(const std::string& line) {
  std::size_t at = line.find_first_not_of(' ');
  // A first line begins with its head: "D = ", "Mc = ", "xk = Dk / D = ".
  if (at == 0 && line.find(" = ") != std::string::npos) at = line.find(" = ") + 3;
  if (line[0] == 'x' && line.find(" / D = ") != std::string::npos) at = line.find(" / D = ") + 7;
  if (line.compare(at, 2, "= ") == 0 || line.compare(at, 2, "+ ") == 0 ||
      line.compare(at, 2, "- ") == 0 || line.compare(at, 2, "/ ") == 0) {
    at += 2;
  }
  int depth = 0;
  for (; at < line.size(); ++at) {
    if (line[at] == '(') ++depth;
    if (line[at] == ')') --depth;
    if (depth == 0 && line[at] == ' ' && at + 2 < line.size() && line[at + 2] == ' ' &&
        std::string_view("+-=/").find(line[at + 1]) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

TEST(StampaSvolgimento, EveryExactChainEvaluatesToItsValueWithinEightyColumns) {
  // Orders 2 to 5, 4 with its minors worked, fractions long enough to wrap.
  Generatore generate(27);
  int wrapped = 0, nested = 0;
  for (int trial = 0; trial < 40; ++trial) {
    int n = 2 + trial % 4;
    auto size = static_cast<std::size_t>(n);
    std::vector<Razionale> a(size * size), b(size);
    for (auto& v : a) v = Razionale(generate.intero(-99999, 99999), generate.intero(1, 9999));
    for (auto& v : b) v = Razionale(generate.intero(-999, 999), generate.intero(1, 99));
    std::string out = svoltoEsatto(a, b);
    // "D = a·M0 - ...": its value is known once its minors M0 ... M3 are,
    // and is the value of the chain that follows them.
    std::map<std::string, Razionale> minors;
    std::string pending;
    for (const auto& [name, parts] : catene(out)) {
      if (parts.size() == 1 && parts[0].find('M') != std::string::npos) {
        pending = parts[0];
        continue;
      }
      Razionale last;
      ASSERT_TRUE(Espressione(parts.back(), minors).valuta(&last)) << name << ": " << parts.back();
      for (const std::string& part : parts) {
        Razionale value;
        ASSERT_TRUE(Espressione(part, minors).valuta(&value)) << name << ": " << part;
        EXPECT_EQ(last, value) << name << ": " << part << "\n" << out;
      }
      if (name[0] == 'M') {
        minors[name] = last;
        ++nested;
        continue;
      }
      if (!pending.empty()) {
        Razionale value;
        ASSERT_TRUE(Espressione(pending, minors).valuta(&value)) << name << ": " << pending;
        EXPECT_EQ(last, value) << name << ": " << pending;
        pending.clear();
      }
      minors.clear();
    }
    std::size_t start = 0;
    while (start < out.size()) {
      std::size_t end = out.find('\n', start);
      std::string line = out.substr(start, end - start);
      start = end + 1;
      bool drawing = !line.empty() && (line[0] == '\xDA' || line[0] == '\xB3' || line[0] == '\xC0');
      if (!drawing && line.size() > 80) {
        EXPECT_TRUE(unPezzo(line)) << line;
      }
      if (!line.empty() &&
          (line[line.find_first_not_of(' ')] == '+' || line[line.find_first_not_of(' ')] == '-')) {
        ++wrapped;
      }
    }
  }
  EXPECT_GT(wrapped, 0);
  EXPECT_GT(nested, 0);
}

TEST(StampaSvolgimento, TwoByTwoByteForByte) {
  EXPECT_EQ(
      "\nDeterminanti sviluppati lungo la prima riga:\n"
      "D = 1\xFA"
      "4 - 2\xFA"
      "3 = -2\n"
      "\nD \x8A diverso da 0: il sistema \x8A determinato, con una sola soluzione.\n"
      "\nA0: A con la colonna 0 sostituita dai termini noti\n"
      "\xDA\t\t \xBF\n\xB3 5\t2\t \xB3\n\xB3 6\t4\t \xB3\n\xC0\t\t \xD9\n"
      "D0 = 5\xFA"
      "4 - 2\xFA"
      "6 = 8\n"
      "\nA1: A con la colonna 1 sostituita dai termini noti\n"
      "\xDA\t\t \xBF\n\xB3 1\t5\t \xB3\n\xB3 3\t6\t \xB3\n\xC0\t\t \xD9\n"
      "D1 = 1\xFA"
      "6 - 5\xFA"
      "3 = -9\n"
      "\nx0 = D0 / D = 8 / (-2) = -4\n"
      "x1 = D1 / D = (-9) / (-2) = 4.5\n"
      "Verifica, con la soluzione sostituita nelle equazioni:\n"
      "1\xFA(-4) + 2\xFA"
      "4.5 = 5; b(0) = 5, residuo 0\n"
      "3\xFA(-4) + 4\xFA"
      "4.5 = 6; b(1) = 6, residuo 0\n\n",
      svoltoReale({1, 2, 3, 4}, {5, 6}));
}

TEST(StampaSvolgimento, ThreeByThreeWritesEachMinorAsItsProductDifference) {
  std::string out = svoltoEsatto({Razionale(1, 2), -1, 0, 2, Razionale(-3, 4), 1, 0, 4, -2},
                                 {1, 0, Razionale(-1, 3)});
  EXPECT_NE(std::string::npos, out.find("D = (1/2)\xFA((-3/4)\xFA(-2) - 1\xFA"
                                        "4) - (-1)\xFA(2\xFA(-2) - 1\xFA"
                                        "0) + 0\xFA(2\xFA"
                                        "4 - (-3/4)\xFA"
                                        "0)\n"
                                        "  = (1/2)\xFA(-5/2) - (-1)\xFA(-4) + 0\xFA"
                                        "8\n"
                                        "  = -21/4\n"))
      << out;
  // Column 1 of A replaced: b's entries stand in its products.
  EXPECT_NE(std::string::npos,
            out.find("D1 = (1/2)\xFA(0\xFA(-2) - 1\xFA(-1/3)) - 1\xFA(2\xFA(-2) - 1\xFA"
                     "0) + 0\xFA(2\xFA(-1/3) - 0\xFA"
                     "0)\n"))
      << out;
  EXPECT_NE(std::string::npos, out.find("\nOgni equazione \x8A soddisfatta esattamente.\n\n"));
}

TEST(StampaSvolgimento, OneByOne) {
  EXPECT_EQ(
      "\nD = 4\n"
      "\nD \x8A diverso da 0: il sistema \x8A determinato, con una sola soluzione.\n"
      "\nA0: A con la colonna 0 sostituita dai termini noti\n"
      "\xDA\t \xBF\n\xB3 2\t \xB3\n\xC0\t \xD9\n"
      "D0 = 2\n"
      "\nx0 = D0 / D = 2 / 4 = 0.5\n"
      "Verifica, con la soluzione sostituita nelle equazioni:\n"
      "4\xFA"
      "0.5 = 2; b(0) = 2, residuo 0\n\n",
      svoltoReale({4}, {2}));
}

TEST(StampaSvolgimento, ZeroDeterminantShowsTheRanksWhenKnown) {
  const std::string ranks_1_2 =
      "\nD = 0: la regola di Cramer non si applica.\n"
      "Per il teorema di Rouch\x82-Capelli decidono i ranghi:\n"
      "rango(A) = 1\nrango(A|b) = 2\n"
      "Il sistema \x8A impossibile: rango(A) < rango(A|b).\n";
  EXPECT_EQ(
      "\nDeterminanti sviluppati lungo la prima riga:\nD = 1\xFA"
      "1 - 1\xFA"
      "1 = 0\n" +
          ranks_1_2,
      svoltoReale({1, 1, 1, 1}, {1, 2}));
  EXPECT_EQ(
      "\nDeterminanti sviluppati lungo la prima riga:\nD = 1\xFA"
      "1 - 1\xFA"
      "1 = 0\n" +
          ranks_1_2,
      svoltoEsatto({1, 1, 1, 1}, {1, 2}));
  // Not finite: the rank test is not run, and nothing is said of ranks.
  EXPECT_EQ(
      "\nDeterminanti sviluppati lungo la prima riga:\nD = 1\xFA"
      "1 - 1\xFA"
      "1 = 0\n"
      "\nD = 0: la regola di Cramer non si applica.\n",
      svoltoReale({1, 1, 1, 1}, {kInf, 2}));
  // Consistent: the case named with its count of free unknowns, n - rank.
  const std::string three_equal_rows = svoltoEsatto({1, 2, 3, 1, 2, 3, 1, 2, 3}, {6, 6, 6});
  EXPECT_NE(std::string::npos,
            three_equal_rows.find("rango(A) = 1\nrango(A|b) = 1\n"
                                  "Il sistema \x8A indeterminato: infinito^2 soluzioni, "
                                  "2 incognite libere.\n"))
      << three_equal_rows;
  const std::string two_equal_rows = svoltoReale({1, 1, 1, 1}, {2, 2});
  EXPECT_NE(std::string::npos,
            two_equal_rows.find("Il sistema \x8A indeterminato: infinito^1 soluzioni, "
                                "1 incognita libera.\n"))
      << two_equal_rows;
}

TEST(StampaSvolgimento, LargeSystemsNameTheirMatricesWithoutDrawingThem) {
  const std::size_t n = kDisegnoMassimo + 1;
  std::vector<double> a(n * n, 0.0), b(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) a[i * n + i] = 2;
  std::string out = svoltoReale(a, b);
  EXPECT_NE(std::string::npos,
            out.find("\nLe matrici A0 ... A8 non sono disegnate oltre la dimensione 8.\n"));
  EXPECT_EQ(std::string::npos, out.find('\xDA'));
  EXPECT_NE(std::string::npos,
            out.find("\nA8: A con la colonna 8 sostituita dai termini noti\nD8 = 2\xFA"
                     "128 - 0\xFA"));
  EXPECT_NE(std::string::npos, out.find("\nx8 = D8 / D = 256 / 512 = 0.5\n"));
  // Up to the limit they are drawn.
  const std::size_t m = kDisegnoMassimo;
  std::vector<double> a8(m * m, 0.0), b8(m, 1.0);
  for (std::size_t i = 0; i < m; ++i) a8[i * m + i] = 2;
  out = svoltoReale(a8, b8);
  EXPECT_EQ(std::string::npos, out.find("non sono disegnate"));
  EXPECT_NE(std::string::npos,
            out.find("\nA7: A con la colonna 7 sostituita dai termini noti\n\xDA"));
}

// Where D leaves the range of a real the solver works on the system with its
// rows scaled by powers of two; the terms are the scaled ones, as computed,
// and what is shown is their true value.
TEST(StampaSvolgimento, DeterminantsBeyondTheRealsWithTheirTrueExponent) {
  const struct {
    std::vector<double> a, b;
    std::vector<std::string> lines;
  } cases[] = {
      {{1e-200, 0, 0, 1e-200},
       {1, 1},
       {"\nD = 1e-200\xFA"
        "1e-200 - 0\xFA"
        "0 = 1e-400\n",
        "\nD0 = 1\xFA"
        "1e-200 - 0\xFA"
        "1 = 1e-200\n",
        "\nx0 = D0 / D = 1e-200 / 1e-400 = 1e+200\n"}},
      {{1e200, 0, 0, 1e200},
       {3, -7},
       {"\nD = 1e+200\xFA"
        "1e+200 - 0\xFA"
        "0 = 1e+400\n",
        "\nx1 = D1 / D = (-7e+200) / 1e+400 = -7e-200\n"}},
  };
  for (const auto& c : cases) {
    std::string out = svoltoReale(c.a, c.b);
    for (const std::string& line : c.lines) EXPECT_NE(std::string::npos, out.find(line)) << out;
  }
  // The terms shown add up, scaled, to the scaled D the solver computed.
  std::vector<double> a{2e-120, 1e-120, -3e-120, 5e-121, 4e-120, 1e-120, -1e-120, 7e-121, 3e-120};
  std::vector<double> b{1e-120, 2e-120, -4e-120}, x(3), d(4), minors_a(3), minors_k(9);
  PrimaRiga first_row{minors_a.data(), minors_k.data()};
  Esito outcome = risolvi(a.data(), b.data(), x.data(), 3, d.data(), memoriaDisponibile, nullptr,
                          nullptr, &first_row);
  ASSERT_EQ(Esito::unaSoluzione, outcome);
  Svolgimento<double> working = svolgi(a.data(), b.data(), x.data(), 3, outcome, d.data(), first_row);
  EXPECT_NE(0, working.d.esponente);
  EXPECT_EQ(working.d.esponente, working.d.esponente_voci + working.d.esponente_minori);
  EXPECT_EQ(bits(d[0]), bits(somma(working.d)));
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(bits(d[k + 1]), bits(somma(working.dk[k]))) << k;
    EXPECT_EQ(working.d.esponente, working.dk[k].esponente) << k;
  }
}

TEST(StampaVerifica, SaysWhatEachEquationGives) {
  // Reals: the residual, honestly, when the rounded solution misses.
  const double a[] = {3, 1, 1, 3};
  const double b[] = {1, 1};
  const double x[] = {1.0 / 3.0, 0};
  ConsoleFinta console("");
  verifica(a, b, x, 2);
  EXPECT_EQ(
      "Verifica, con la soluzione sostituita nelle equazioni:\n"
      "3\xFA"
      "0.333333 + 1\xFA"
      "0 = 1; b(0) = 1, residuo 0\n"
      "1\xFA"
      "0.333333 + 3\xFA"
      "0 = 0.333333; b(1) = 1, residuo -0.666667\n\n",
      console.output());
  // Exact values: equal, or said to differ.
  const Razionale ea[] = {1, 2, 3, 4};
  const Razionale eb[] = {5, 6};
  const Razionale right[] = {-4, Razionale(9, 2)};
  const Razionale wrong[] = {-4, 4};
  ConsoleFinta exact("");
  verifica(ea, eb, right, 2);
  verifica(ea, eb, wrong, 2);
  EXPECT_EQ(
      "Verifica, con la soluzione sostituita nelle equazioni:\n"
      "1\xFA(-4) + 2\xFA(9/2) = 5 = b(0)\n"
      "3\xFA(-4) + 4\xFA(9/2) = 6 = b(1)\n"
      "Ogni equazione \x8A soddisfatta esattamente.\n\n"
      "Verifica, con la soluzione sostituita nelle equazioni:\n"
      "1\xFA(-4) + 2\xFA"
      "4 = 4, ma b(0) = 5\n"
      "3\xFA(-4) + 4\xFA"
      "4 = 4, ma b(1) = 6\n\n",
      exact.output());
}

}  // namespace

// Every sentence of the table written as a step by the console's writer:
// its words and values, no mark or %n left; one with marks on lines of at
// most 80 columns broken only where it allows, one without as it stands;
// each found again by its name.
TEST(ScriviPassi, EverySentenceOfTheTable) {
  for (const Frase& f : kFrasi) {
    std::vector<Formula> values;
    std::vector<std::string> texts;
    for (int k = 1; k <= 5; ++k) {
      values.push_back(valore(valorePasso(Razionale(10 * k + k))));
      texts.push_back(std::to_string(10 * k + k));
    }
    Passo step;
    step.frase = f.testo;
    step.argomenti = values;
    std::ostringstream out;
    scriviPassi(out, {step}, 3);
    std::string expected;
    for (char c : riempi(f.testo, texts)) {
      if (c != '\t' && c != '\v') expected += c;
    }
    // The line breaks the writer made, and the blank a break takes.
    std::string written;
    for (char c : out.str()) written += c == '\n' ? ' ' : c;
    auto squeeze = [](const std::string& text) {
      std::string plain;
      for (char c : text) {
        if (c == '\n' || c == ' ') {
          if (!plain.empty() && plain.back() != ' ') plain += ' ';
        } else {
          plain += c;
        }
      }
      while (!plain.empty() && plain.back() == ' ') plain.pop_back();
      return plain;
    };
    EXPECT_EQ(squeeze(written), squeeze(expected)) << f.nome;
    EXPECT_EQ(nomeFrase(f.testo), f.nome);
    EXPECT_EQ(out.str().find_first_of("\t\v%"), std::string::npos) << f.nome << ": " << out.str();
    const std::string_view text(f.testo);
    if (text.find_first_of("\t\v") == std::string_view::npos) {
      // Without marks, as it stands: some are a closing message's one line.
      EXPECT_EQ(out.str(), expected + "\n") << f.nome;
      continue;
    }
    std::size_t start = 0;
    for (std::size_t end = out.str().find('\n'); end != std::string::npos;
         start = end + 1, end = out.str().find('\n', start)) {
      EXPECT_LE(end - start, 80u) << f.nome;
    }
  }
}
