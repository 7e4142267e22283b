#include "esatto.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "esito.hpp"
#include "formato.hpp"
#include "linalg.hpp"

namespace {

TEST(TestoEsatto, IntegersAndReducedFractions) {
  EXPECT_EQ("0", testoEsatto(Razionale(0)));
  EXPECT_EQ("-4", testoEsatto(Razionale(-4)));
  EXPECT_EQ("9/2", testoEsatto(Razionale(18, 4)));
  EXPECT_EQ("-9/2", testoEsatto(Razionale(9) / Razionale(-2)));
  EXPECT_EQ("-1/3", testoEsatto(Razionale(-2, 6)));
  EXPECT_EQ(
      "123456789012345678901234567890",
      testoEsatto(Razionale(boost::multiprecision::cpp_int("123456789012345678901234567890"))));
}

// The nearest real of an exact value, and beyond the reals' range its
// mantissa and power of two, checked against the text they print.
TEST(RealeDi, NearestRealOrItsPowerOfTwo) {
  struct Caso {
    Razionale value;
    double expected;  // 0 where the value lies beyond the reals
    const char* text;
  };
  const Intero ten_400 = boost::multiprecision::pow(Intero(10), 400);
  const Caso cases[] = {
      {Razionale(0), 0.0, "0"},
      {Razionale(1, 3), 1.0 / 3, "0.333333"},
      {Razionale(-2, 7), -2.0 / 7, "-0.285714"},
      {Razionale(7, 10), 0.7, "0.7"},
      {Razionale(Intero(1) << 1023), 0x1p1023, "8.98847e+307"},
      {Razionale(ten_400), 0.0, "1e+400"},
      {Razionale(Intero(-3), ten_400), 0.0, "-3e-400"},
  };
  for (const Caso& c : cases) {
    int esponente = 7;
    double m = realeDi(c.value, &esponente);
    if (c.expected != 0 || c.value == 0) {
      EXPECT_EQ(c.expected, m) << c.text;
      EXPECT_EQ(0, esponente) << c.text;
    } else {
      EXPECT_NE(0, esponente) << c.text;
    }
    EXPECT_EQ(c.text, testo(m, esponente));
  }
}

Esito solve(std::vector<Razionale> a, std::vector<Razionale> b, std::vector<Razionale>& x,
            std::vector<Razionale>& d) {
  auto n = static_cast<int>(b.size());
  x.assign(b.size(), Razionale(777));
  d.assign(b.size() + 1, Razionale(777));
  return risolvi(a.data(), b.data(), x.data(), n, d.data());
}

TEST(RisolviEsatto, Outcomes) {
  ConsoleFinta console("");
  std::vector<Razionale> x, d;
  ASSERT_EQ(Esito::unaSoluzione, solve({1, 2, 3, 4}, {5, 6}, x, d));
  EXPECT_EQ((std::vector<Razionale>{-4, Razionale(9, 2)}), x);
  EXPECT_EQ((std::vector<Razionale>{-2, 8, -9}), d);

  // A zero on the diagonal needs a row exchange, which flips the sign.
  ASSERT_EQ(Esito::unaSoluzione, solve({0, 1, 1, 0}, {2, 3}, x, d));
  EXPECT_EQ((std::vector<Razionale>{3, 2}), x);
  EXPECT_EQ(-1, d[0]);

  // Singular: told apart exactly by the ranks of A and of A with b.
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1, 1, 1, 1}, {1, 2}, x, d));
  EXPECT_EQ(0, d[0]);
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1, 1, 1, 1}, {2, 2}, x, d));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({0, 0, 0, 0}, {0, 0}, x, d));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({0, 0, 0, 0}, {0, 1}, x, d));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 1, 1}, x, d));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 1}, x, d));
  // Where floating point sees a zero determinant, exact arithmetic may not.
  Razionale tiny =
      Razionale(1, boost::multiprecision::pow(boost::multiprecision::cpp_int(10), 400));
  ASSERT_EQ(Esito::unaSoluzione, solve({tiny, 0, 0, 1}, {tiny, 1}, x, d));
  EXPECT_EQ((std::vector<Razionale>{1, 1}), x);
  EXPECT_EQ("", console.output());

  std::vector<Razionale> a{1, 1, 1, 1}, b{1, 2};
  EXPECT_EQ(Esito::senzaMemoria, risolvi(a.data(), b.data(), nullptr, 2, nullptr));
  EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
}

TEST(Ranghi, OfAAndOfAWithB) {
  const struct {
    std::vector<Razionale> a, b;
    int rank_a, rank_ab;
  } cases[] = {
      {{0}, {0}, 0, 0},
      {{0}, {3}, 0, 1},
      {{2}, {3}, 1, 1},
      {{1, 1, 1, 1}, {1, 2}, 1, 2},
      {{1, 1, 1, 1}, {2, 2}, 1, 1},
      {{0, 0, 0, 0}, {0, 1}, 0, 1},
      {{0, 1, 0, 2}, {1, 2}, 1, 1},  // a zero column first
      {{0, 1, 1, 0}, {5, 6}, 2, 2},  // a row exchange
      {{1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 1, 1}, 2, 3},
      {{1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 1}, 2, 2},
      {{1, 2, 3, 2, 4, 6, 3, 6, 9}, {1, 2, 4}, 1, 2},
      // Fractions: the second row is the first times 2.
      {{Razionale(1, 2), Razionale(1, 3), 1, Razionale(2, 3)},
       {Razionale(1, 7), Razionale(2, 7)},
       1,
       1},
      {{Razionale(1, 2), Razionale(1, 3), 1, Razionale(2, 3)},
       {Razionale(1, 7), Razionale(3, 7)},
       1,
       2},
  };
  int row = 0;
  for (const auto& c : cases) {
    std::vector<Razionale> a = c.a, b = c.b;
    int rank_a = -7, rank_ab = -7;
    ranghi(a.data(), b.data(), static_cast<int>(b.size()), &rank_a, &rank_ab);
    EXPECT_EQ(c.rank_a, rank_a) << "case " << row;
    EXPECT_EQ(c.rank_ab, rank_ab) << "case " << row;
    ++row;
  }
}

TEST(RisolviEsatto, HilbertMatrix) {
  const int n = 6;
  std::vector<Razionale> a, b(n, Razionale(1)), x(n), d(n + 1);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a.emplace_back(1, i + j + 1);
  }
  ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), x.data(), n, d.data()));
  EXPECT_EQ((std::vector<Razionale>{-6, 210, -1680, 5040, -6300, 2772}), x);
  EXPECT_EQ(Razionale(1, boost::multiprecision::cpp_int("186313420339200000")), d[0]);
}

// Random systems, rational and integer, small and large.
class Generatore {
 public:
  explicit Generatore(std::uint64_t seed) : random_(seed) {}
  int intero(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  Razionale valore(bool fractions) {
    return fractions ? Razionale(intero(-20, 20), intero(1, 12)) : Razionale(intero(-9, 9));
  }

 private:
  std::mt19937_64 random_;
};

TEST(RisolviEsatto, SolutionsSatisfyTheSystemExactly) {
  Generatore generate(3);
  for (int trial = 0; trial < 200; ++trial) {
    int n = generate.intero(1, 9);
    bool fractions = trial % 2 == 1;
    auto size = static_cast<std::size_t>(n);
    std::vector<Razionale> a(size * size), b(size), x(size), d(size + 1);
    for (auto& v : a) v = generate.valore(fractions);
    for (auto& v : b) v = generate.valore(fractions);
    // Now and then two equal rows, to reach the singular paths too.
    if (trial % 7 == 0 && n > 1) {
      for (std::size_t j = 0; j < size; ++j) a[size + j] = a[j];
    }
    std::vector<Razionale> a0 = a, b0 = b;
    Esito outcome = risolvi(a.data(), b.data(), x.data(), n, d.data());
    EXPECT_EQ(a0, a);
    EXPECT_EQ(b0, b);
    if (outcome != Esito::unaSoluzione) {
      EXPECT_EQ(0, d[0]);
      continue;
    }
    for (std::size_t i = 0; i < size; ++i) {
      Razionale sum = 0;
      for (std::size_t j = 0; j < size; ++j) sum += a[i * size + j] * x[j];
      ASSERT_EQ(b[i], sum) << "trial " << trial << " row " << i;
    }
    for (std::size_t k = 0; k < size; ++k) EXPECT_EQ(x[k] * d[0], d[k + 1]);
  }
}

TEST(RisolviEsatto, FloatingDeterminantOfSmallIntegersIsTheExactOne) {
  // Entries up to 9 in magnitude keep every term of the expansion exact in
  // binary64 up to order 7; the floating solver's D must then be the exact D.
  Generatore generate(4);
  for (int trial = 0; trial < 300; ++trial) {
    int n = generate.intero(1, 7);
    auto size = static_cast<std::size_t>(n);
    std::vector<double> a(size * size), b(size), x(size), d(size + 1);
    std::vector<Razionale> ra(size * size), rb(size), rx(size), rd(size + 1);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(generate.intero(-9, 9));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<double>(generate.intero(-9, 9));
    for (std::size_t i = 0; i < a.size(); ++i) ra[i] = static_cast<int>(a[i]);
    for (std::size_t i = 0; i < b.size(); ++i) rb[i] = static_cast<int>(b[i]);
    Esito outcome = risolvi(a.data(), b.data(), x.data(), n, d.data());
    Esito exact_outcome = risolvi(ra.data(), rb.data(), rx.data(), n, rd.data());
    ASSERT_EQ(Razionale(static_cast<long long>(d[0])), rd[0]) << "trial " << trial;
    EXPECT_EQ(exact_outcome == Esito::unaSoluzione, outcome == Esito::unaSoluzione);
    if (outcome != Esito::unaSoluzione) continue;
    for (std::size_t k = 0; k < size; ++k) {
      EXPECT_EQ(Razionale(static_cast<long long>(d[k + 1])), rd[k + 1]) << "trial " << trial;
    }
  }
}

// The plain way, as on paper: Gaussian elimination over the rationals, for
// the determinant and, when it is not zero, the unknowns.
Razionale eliminazioneSemplice(std::vector<Razionale> a, std::vector<Razionale> b,
                               std::vector<Razionale>* x) {
  const std::size_t n = b.size();
  Razionale det = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    while (pivot < n && a[pivot * n + c] == 0) ++pivot;
    if (pivot == n) return 0;
    if (pivot != c) {
      for (std::size_t j = 0; j < n; ++j) std::swap(a[pivot * n + j], a[c * n + j]);
      std::swap(b[pivot], b[c]);
      det = -det;
    }
    det *= a[c * n + c];
    for (std::size_t i = c + 1; i < n; ++i) {
      Razionale factor = a[i * n + c] / a[c * n + c];
      for (std::size_t j = c; j < n; ++j) a[i * n + j] -= factor * a[c * n + j];
      b[i] -= factor * b[c];
    }
  }
  x->assign(n, 0);
  for (std::size_t i = n; i-- > 0;) {
    Razionale sum = b[i];
    for (std::size_t j = i + 1; j < n; ++j) sum -= a[i * n + j] * (*x)[j];
    (*x)[i] = sum / a[i * n + i];
  }
  return det;
}

Intero potenzaDi10(unsigned e) { return boost::multiprecision::pow(Intero(10), e); }

// Systems whose entries share huge factors or carry huge denominators, where
// the answers are small: each checked against the plain elimination.
TEST(RisolviEsatto, HostileInputsAgreeWithPlainElimination) {
  Generatore generate(14);
  const Intero big = potenzaDi10(999);
  const Intero near = potenzaDi10(30);
  struct Tipo {
    const char* name;
    std::function<Razionale(std::size_t row, std::size_t column)> value;
  };
  std::vector<Intero> q;  // a different 95-digit denominator per column
  for (int j = 0; j < 9; ++j) q.push_back(potenzaDi10(94) * (j + 2) + generate.intero(1, 1000));
  const Tipo kinds[] = {
      {"k e999",
       [&](std::size_t, std::size_t) { return Razionale(big * generate.intero(-99, 99)); }},
      {"k e999 / 7",
       [&](std::size_t, std::size_t) { return Razionale(big * generate.intero(-99, 99), 7); }},
      {"c / Q_j",
       [&](std::size_t, std::size_t j) { return Razionale(generate.intero(-99, 99), q[j]); }},
      {"(1e30 + c) e970",
       [&](std::size_t, std::size_t) {
         return Razionale((near + generate.intero(-99, 99)) * potenzaDi10(970));
       }},
      {"20 digits",
       [&](std::size_t, std::size_t) {
         return Razionale(potenzaDi10(19) * generate.intero(-9, 9) + generate.intero(-999, 999));
       }},
      {"rows of one value e999 / row",
       [&](std::size_t i, std::size_t) { return Razionale(big, static_cast<int>(i) + 1); }},
  };
  for (const Tipo& kind : kinds) {
    for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{8}}) {
      std::vector<Razionale> a(n * n), b(n), x(n), d(n + 1), expected_x;
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) a[i * n + j] = kind.value(i, j);
        b[i] = kind.value(i, n);
      }
      Razionale expected_d = eliminazioneSemplice(a, b, &expected_x);
      Esito outcome = risolvi(a.data(), b.data(), x.data(), static_cast<int>(n), d.data());
      EXPECT_EQ(expected_d, d[0]) << kind.name << " n=" << n;
      EXPECT_EQ(expected_d, determinante(a.data(), static_cast<int>(n))) << kind.name << " n=" << n;
      if (expected_d == 0) {
        EXPECT_NE(Esito::unaSoluzione, outcome) << kind.name << " n=" << n;
        continue;
      }
      ASSERT_EQ(Esito::unaSoluzione, outcome) << kind.name << " n=" << n;
      EXPECT_EQ(expected_x, x) << kind.name << " n=" << n;
      for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(expected_x[k] * expected_d, d[k + 1]);
    }
  }
}

// The residues are taken modulo primes just below 2^62, from the top. A
// determinant that the first of them divide is zero modulo those primes: the
// solution must come from the others, and the determinant from all.
TEST(RisolviEsatto, DeterminantsThatTheFirstPrimesDivide) {
  const Intero p0("4611686018427387847"), p1("4611686018427387817"), p2("4611686018427387787");
  std::vector<Razionale> x, d;
  ASSERT_EQ(Esito::unaSoluzione, solve({Razionale(p0 * p1 * p2), 1, 0, 1}, {1, 1}, x, d));
  EXPECT_EQ(Razionale(p0 * p1 * p2), d[0]);
  EXPECT_EQ((std::vector<Razionale>{0, 1}), x);
  ASSERT_EQ(Esito::unaSoluzione, solve({Razionale(p0), 3, 5, Razionale(p1)}, {2, 7}, x, d));
  std::vector<Razionale> expected_x;
  EXPECT_EQ(eliminazioneSemplice({Razionale(p0), 3, 5, Razionale(p1)}, {2, 7}, &expected_x), d[0]);
  EXPECT_EQ(expected_x, x);
  EXPECT_EQ(Razionale(p0 * p1),
            determinante(std::vector<Razionale>{Razionale(p0), 0, 0, Razionale(p1)}.data(), 2));
}

// A plain, slow primality test of its own: trial division by 6k +- 1 would
// take too long at 2^62, so Fermat's test in many bases, then a check that
// no small prime divides.
bool primoDiProva(std::uint64_t n) {
  for (std::uint64_t q = 2; q < 2000; ++q) {
    if (n % q == 0) return false;
  }
  auto power = [n](std::uint64_t base, std::uint64_t e) {
    unsigned __int128 result = 1, b = base % n;
    for (; e != 0; e >>= 1, b = b * b % n) {
      if (e & 1) result = result * b % n;
    }
    return static_cast<std::uint64_t>(result);
  };
  for (std::uint64_t base = 2; base < 60; ++base) {
    if (power(base, n - 1) != 1) return false;
  }
  return true;
}

// The moduli are the primes below 2^62 from the top, none skipped, both
// where they come from a table and past it.
TEST(PrimoModulare, ThePrimesBelowTwoToTheSixtyTwoInOrder) {
  std::uint64_t above = std::uint64_t{1} << 62;
  for (std::size_t i = 0; i < 40; ++i) {
    std::uint64_t p = primoModulare(i);
    ASSERT_LT(p, above) << i;
    EXPECT_TRUE(primoDiProva(p)) << i << ": " << p;
    for (std::uint64_t between = p + 1; between < above; ++between) {
      ASSERT_FALSE(primoDiProva(between)) << "skipped " << between << " before " << i;
    }
    above = p;
  }
}

}  // namespace
