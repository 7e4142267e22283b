#include "quadratico.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.hpp"
#include "parametro.hpp"
#include "polinomio.hpp"
#include "svolgimento_parametro.hpp"

namespace {

// c[0] + c[1] k + ...
Polinomio poli(std::vector<int> c) {
  Polinomio p;
  for (int v : c) p.c.emplace_back(v);
  p.normalizza();
  return p;
}

bool liberoDaQuadrati(const Intero& d) {
  for (Intero f = 2; f * f <= d; ++f) {
    if (d % (f * f) == 0) return false;
  }
  return true;
}

TEST(SenzaQuadrati, SplitsTheSquareOutOrSaysItCannot) {
  struct Caso {
    Intero value;
    bool told;
    Intero m, d;
  };
  const Intero big_prime = 65537;  // past the trial divisions' reach
  const Caso cases[] = {
      {8, true, 2, 2},
      {12, true, 2, 3},
      {48, true, 4, 3},
      {72, true, 6, 2},
      {5, true, 1, 5},
      {49, true, 7, 1},
      {1, true, 1, 1},
      // What is left is the square of a large prime, or two of them.
      {big_prime * big_prime, true, big_prime, 1},
      {2 * big_prime * big_prime, true, big_prime, 2},
      {big_prime * 65539, true, 1, big_prime * 65539},
      // Three primes past 2^16 whose product passes 2^48: not told.
      {Intero(1048573) * 1048571 * 1048559, false, 0, 0},
      {0, false, 0, 0},
      {-4, false, 0, 0},
  };
  for (const Caso& c : cases) {
    Intero m = 0;
    Intero d = 0;
    ASSERT_EQ(c.told, senzaQuadrati(c.value, &m, &d)) << c.value;
    if (!c.told) continue;
    EXPECT_EQ(c.m, m) << c.value;
    EXPECT_EQ(c.d, d) << c.value;
    EXPECT_EQ(c.value, m * m * d);
  }
  // Every whole number up to a few thousand: the split holds and d is free.
  for (int v = 1; v < 3000; ++v) {
    Intero m, d;
    ASSERT_TRUE(senzaQuadrati(v, &m, &d));
    EXPECT_EQ(Intero(v), m * m * d);
    EXPECT_TRUE(liberoDaQuadrati(d)) << v;
  }
}

TEST(Quadratico, SignOfTheReal) {
  struct Caso {
    Quadratico x;
    int d;
    int sign;
  };
  const Caso cases[] = {
      {{1, -1}, 2, -1},  // 1 - √2
      {{-1, 1}, 2, 1},   // -1 + √2
      {{3, -2}, 2, 1},   // 3 > 2√2
      {{-3, 2}, 2, -1},
      {{Razionale(7, 5), -1}, 2, -1},   // 1.4 < √2
      {{Razionale(17, 12), -1}, 2, 1},  // 1.41666... > √2
      {{0, 0}, 5, 0},
      {{0, -1}, 3, -1},
      {{2, 0}, 3, 1},
      {{-2, -1}, 3, -1},
  };
  for (const Caso& c : cases) {
    EXPECT_EQ(c.sign, segnoReale(c.x, c.d)) << c.x.a << " + " << c.x.b << "√" << c.d;
  }
}

TEST(Quadratico, FieldOperations) {
  const Intero d = 2;
  const Quadratico x{1, 1};   // 1 + √2
  const Quadratico y{1, -1};  // 1 - √2
  EXPECT_TRUE(prodotto(x, y, d) == (Quadratico{-1, 0}));
  // (1 + √2) / (1 - √2) = -(1 + √2)^2 = -3 - 2√2.
  EXPECT_TRUE(quoziente(x, y, d) == (Quadratico{-3, -2}));
  const Quadratico values[] = {{Razionale(1, 2), Razionale(-3, 7)}, {0, 5}, {-4, 0}, {2, 3}};
  for (const Quadratico& a : values) {
    for (const Quadratico& b : values) {
      EXPECT_TRUE(prodotto(quoziente(a, b, 5), b, 5) == a);
      EXPECT_TRUE(differenza(somma(a, b), b) == a);
    }
  }
  // The zeros of k^2 - 2 and k^2 - k - 1.
  EXPECT_TRUE(nullo(valoreQuadratico(poli({-2, 0, 1}), {0, -1}, 2)));
  EXPECT_TRUE(nullo(valoreQuadratico(poli({-1, -1, 1}), {Razionale(1, 2), Razionale(1, 2)}, 5)));
  EXPECT_FALSE(nullo(valoreQuadratico(poli({-1, -1, 1}), {Razionale(1, 2), Razionale(1, 2)}, 3)));
}

// Each system's ranks, and its solutions put back into it at parameters
// 0, 1 and √d.
TEST(RisolviQuadratico, RanksAndSolutions) {
  struct Caso {
    std::vector<Quadratico> a, b;
    int n, d;
    int rango_a, rango_ab;
  };
  const Quadratico r2{0, 1};  // √2
  const Caso cases[] = {
      // kx + 2y = k, x + ky = 1 at k = √2: rows proportional with b.
      {{r2, {2, 0}, {1, 0}, r2}, {r2, {1, 0}}, 2, 2, 1, 1},
      // kx + y = 1, 2x + ky = 3 at k = √2: impossible.
      {{r2, {1, 0}, {2, 0}, r2}, {{1, 0}, {3, 0}}, 2, 2, 1, 2},
      // Determined.
      {{r2, {1, 0}, {1, 0}, r2}, {{1, 0}, {0, 1}}, 2, 2, 2, 2},
      // Rank 1 in a 3x3: two parameters.
      {{r2, {2, 0}, {0, 0}, {1, 0}, r2, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
       {r2, {1, 0}, {0, 0}},
       3,
       2,
       1,
       1},
      // A zero matrix with a known term: rank 0 and 1.
      {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {1, 1}}, 2, 3, 0, 1},
  };
  for (const Caso& c : cases) {
    SistemaQuadratico s = risolviQuadratico(c.a, c.b, c.n, c.d);
    EXPECT_EQ(c.rango_a, s.rango_a);
    EXPECT_EQ(c.rango_ab, s.rango_ab);
    if (c.rango_a != c.rango_ab) {
      EXPECT_TRUE(s.incognite.empty());
      continue;
    }
    const auto n = static_cast<std::size_t>(c.n);
    ASSERT_EQ(n, s.incognite.size());
    ASSERT_EQ(n - static_cast<std::size_t>(c.rango_a), s.parametri.size());
    for (const Quadratico& t : {Quadratico{0, 0}, Quadratico{1, 0}, Quadratico{0, 1}}) {
      std::vector<Quadratico> x;
      for (const std::vector<Quadratico>& form : s.incognite) {
        Quadratico value = form[0];
        for (std::size_t f = 1; f < form.size(); ++f) {
          value = somma(value, prodotto(form[f], t, c.d));
        }
        x.push_back(value);
      }
      for (std::size_t i = 0; i < n; ++i) {
        Quadratico row{0, 0};
        for (std::size_t j = 0; j < n; ++j) row = somma(row, prodotto(c.a[i * n + j], x[j], c.d));
        EXPECT_TRUE(row == c.b[i]) << "row " << i;
      }
    }
  }
}

// D's factors of degree 2 with real zeros, found among its real zeros.
TEST(Fattorizza, FactorsOfDegreeTwo) {
  struct Fattore {
    std::vector<int> c;
    int molteplicita;
    Razionale p, q;
    int d;
  };
  struct Caso {
    Polinomio d;
    std::vector<Fattore> expected;
  };
  const Polinomio k2m2 = poli({-2, 0, 1});
  const Polinomio k2m3 = poli({-3, 0, 1});
  const Caso cases[] = {
      {k2m2, {{{-2, 0, 1}, 1, 0, 1, 2}}},
      {poli({-1, -1, 1}), {{{-1, -1, 1}, 1, Razionale(1, 2), Razionale(1, 2), 5}}},
      {poli({13, -16, 4}), {{{13, -16, 4}, 1, 2, Razionale(1, 2), 3}}},
      {poli({-8, 0, 1}), {{{-8, 0, 1}, 1, 0, 2, 2}}},
      // Two of them, ±√2 before ±√3 whatever the product's order.
      {k2m3 * k2m2, {{{-2, 0, 1}, 1, 0, 1, 2}, {{-3, 0, 1}, 1, 0, 1, 3}}},
      // Beside a rational zero, a squared one, and a cubic left as reals.
      {poli({-1, 1}) * k2m2 * k2m2 * poli({-2, 0, 0, 1}), {{{-2, 0, 1}, 2, 0, 1, 2}}},
      // No real zero, or one of degree four: none.
      {poli({1, 0, 1}) * k2m2, {{{-2, 0, 1}, 1, 0, 1, 2}}},
      {poli({1, 0, -10, 0, 1}), {}},
      {poli({-2, 0, 0, 1}), {}},
      {poli({-4, 0, 1}), {}},
  };
  for (const Caso& c : cases) {
    const Fattorizzazione f = fattorizza(c.d);
    ASSERT_TRUE(f.completa);
    ASSERT_EQ(c.expected.size(), f.quadratici.size()) << testoPolinomio(c.d, 'k');
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const Fattore& e = c.expected[i];
      const FattoreQuadratico& q = f.quadratici[i];
      EXPECT_TRUE(q.fattore == poli(e.c)) << testoPolinomio(q.fattore, 'k');
      EXPECT_EQ(e.molteplicita, q.molteplicita);
      EXPECT_EQ(e.p, q.p);
      EXPECT_EQ(e.q, q.q);
      EXPECT_EQ(Intero(e.d), q.d);
      // Each zero a zero of D, its real the nearest one listed.
      for (int side : {-1, 1}) {
        EXPECT_TRUE(nullo(valoreQuadratico(c.d, zeroQuadratico(q, side), q.d)));
      }
      EXPECT_LT(q.vicini[0], q.vicini[1]);
    }
  }
}

// The program's text as it shows in UTF-8.
std::string utf8(const std::string& text) {
  std::string out;
  appendUtf8(text.data(), text.size(), out);
  return out;
}

TEST(TestoRadici, AsAStudentWritesThem) {
  struct Caso {
    std::vector<int> factor;
    const char* simbolo;
    const char* lettere;
  };
  const Caso cases[] = {
      {{-2, 0, 1}, "±√2", "±sqrt(2)"},
      {{-1, -1, 1}, "(1 ± √5)/2", "(1 ± sqrt(5))/2"},
      {{-2, 2, 1}, "-1 ± √3", "-1 ± sqrt(3)"},
      {{13, -16, 4}, "2 ± √3/2", "2 ± sqrt(3)/2"},
      {{-8, 0, 1}, "±2√2", "±2·sqrt(2)"},
      {{-1, 2, 2}, "(-1 ± √3)/2", "(-1 ± sqrt(3))/2"},
      {{-5, 1, 3}, "(-1 ± √61)/6", "(-1 ± sqrt(61))/6"},
      {{-9, 0, 2}, "±3√2/2", "±3·sqrt(2)/2"},
      {{1, -6, 4}, "(3 ± √5)/4", "(3 ± sqrt(5))/4"},
      {{-11, -12, 36}, "1/6 ± √3/3", "1/6 ± sqrt(3)/3"},
  };
  for (const Caso& c : cases) {
    const Fattorizzazione f = fattorizza(poli(c.factor));
    ASSERT_EQ(1u, f.quadratici.size());
    EXPECT_EQ(c.simbolo, utf8(testoZeri(f.quadratici[0].p, f.quadratici[0].q, f.quadratici[0].d, Radice::simbolo)));
    const std::string letters = testoZeri(f.quadratici[0].p, f.quadratici[0].q, f.quadratici[0].d, Radice::lettere);
    EXPECT_EQ(c.lettere, utf8(letters));
    // Code page 850 text, never the byte that only UTF-8 shows.
    EXPECT_EQ(std::string::npos, letters.find(kRadice));
  }
  struct Numero {
    Quadratico x;
    int d;
    const char* simbolo;
  };
  const Numero numbers[] = {
      {{0, 1}, 2, "√2"},
      {{0, -1}, 2, "-√2"},
      {{Razionale(1, 2), Razionale(-1, 2)}, 5, "(1 - √5)/2"},
      {{2, Razionale(-1, 2)}, 3, "2 - √3/2"},
      {{-1, 3}, 3, "-1 + 3√3"},
      {{Razionale(3, 4), 0}, 3, "3/4"},
      {{0, Razionale(-3, 2)}, 2, "-3√2/2"},
  };
  for (const Numero& n : numbers) {
    EXPECT_EQ(n.simbolo, utf8(testoQuadratico(n.x, n.d, Radice::simbolo)));
  }
}

TEST(TestoRadici, SolutionsInTheParameters) {
  struct Caso {
    std::vector<Quadratico> x;
    int d;
    const char* simbolo;
  };
  const Caso cases[] = {
      {{{1, 0}, {-1, 0}}, 2, "1 - t"},
      // A constant with its root as it is: the sign is its first part's.
      {{{-1, 1}, {0, 0}}, 2, "-1 + √2"},
      {{{-1, -1}, {0, 0}}, 3, "-1 - √3"},
      {{{0, 0}, {-1, 1}}, 2, "-(1 - √2)·t"},
      {{{0, 0}, {Razionale(1, 2), Razionale(1, 2)}}, 5, "(1 + √5)/2·t"},
      {{{2, 0}, {0, Razionale(1, 2)}}, 2, "2 + √2/2·t"},
      {{{1, 0}, {0, -1}, {Razionale(3, 2), 0}}, 2, "1 - √2·t + 3/2·s"},
      {{{0, 0}, {0, 0}}, 2, "0"},
  };
  for (const Caso& c : cases) {
    EXPECT_EQ(c.simbolo,
              utf8(testoLineareQuadratico(c.x, c.d, Radice::simbolo, nomiLiberi(c.x.size() - 1))));
  }
}

}  // namespace
