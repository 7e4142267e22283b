#include "linalg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "console_fixture.hpp"
#include "minori.hpp"
#include "reference_det.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::uint64_t> bitsOf(const std::vector<double>& values) {
  std::vector<std::uint64_t> out;
  for (double v : values) out.push_back(bits(v));
  return out;
}

struct DetCase {
  const char* name;
  std::vector<double> a;
  double expected;  // bit for bit; any NaN matches any NaN
};

TEST(Det, KnownValues) {
  const DetCase cases[] = {
      {"1x1 keeps -0.0", {-0.0}, -0.0},
      {"1x1 keeps infinity", {-kInf}, -kInf},
      {"2x2", {2, 1, 1, 3}, 5},
      {"3x3 worked example", {2, -1, 0, 1, 3, 2, 0, 1, 4}, 24},
      {"first row of zeros gives +0.0", {0, 0, 0, 1, 2, 3, 4, 5, 6}, 0.0},
      {"equal rows", {1, 2, 3, 4, 5, 6, 1, 2, 3}, 0.0},
      {"NaN meeting only a zero entry", {0, 1, 2, kNaN}, kNaN},
      {"NaN in the first row", {kNaN, 0, 0, 1}, kNaN},
      {"infinity times zero", {kInf, 1, 0, 1}, kInf},
      {"inf minus inf", {kInf, kInf, 1, 1}, kNaN},
      // The expansion's own rounding is part of the result: (2^27+1)^2 rounds
      // to an even real, so the exact 2^28+1 comes out as 2^28.
      {"product rounds", {134217729.0, 134217728.0, 134217728.0, 134217729.0}, 268435456.0},
  };
  for (const auto& c : cases) {
    std::vector<double> a = c.a;
    auto n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(a.size()))));
    double d = det(a.data(), n);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(d)) << c.name;
    } else {
      EXPECT_EQ(bits(c.expected), bits(d)) << c.name << ": " << d;
    }
    EXPECT_EQ(bitsOf(c.a), bitsOf(a)) << c.name << ": input changed";
  }
}

// Runs risolvi and checks that A and b come back untouched.
Esito solve(std::vector<double> a, std::vector<double> b, std::vector<double>& x) {
  auto n = static_cast<int>(b.size());
  std::vector<double> a0 = a;
  std::vector<double> b0 = b;
  x.assign(b.size(), 777.0);
  Esito outcome = risolvi(a.data(), b.data(), x.data(), n);
  EXPECT_EQ(bitsOf(a0), bitsOf(a));
  EXPECT_EQ(bitsOf(b0), bitsOf(b));
  return outcome;
}

TEST(Risolvi, Outcomes) {
  ConsoleFinta console("");
  std::vector<double> x;
  EXPECT_EQ(Esito::unaSoluzione, solve({2, 1, 1, 3}, {3, 5}, x));
  EXPECT_EQ(bitsOf({4.0 / 5.0, 7.0 / 5.0}), bitsOf(x));

  EXPECT_EQ(Esito::unaSoluzione, solve({1, 2, 3, 4}, {5, 6}, x));
  EXPECT_EQ(bitsOf({-4.0, 4.5}), bitsOf(x));

  EXPECT_EQ(Esito::unaSoluzione, solve({4}, {2}, x));
  EXPECT_EQ(bitsOf({0.5}), bitsOf(x));

  // Homogeneous with a negative determinant: both unknowns are -0.0.
  EXPECT_EQ(Esito::unaSoluzione, solve({1, 2, 3, 4}, {0, 0}, x));
  EXPECT_EQ(bitsOf({-0.0, -0.0}), bitsOf(x));

  EXPECT_EQ(Esito::unaSoluzione, solve({1, kNaN, 3, 4}, {5, 6}, x));
  EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]));
  EXPECT_EQ(Esito::unaSoluzione, solve({2, 1, 1, 3}, {kNaN, 5}, x));
  EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]));

  EXPECT_EQ(Esito::infiniteSoluzioni, solve({0}, {0}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({-0.0}, {-0.0}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1, 1, 1, 1}, {2, 2}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({0, 0, 0, 0}, {0, 0}, x));
  EXPECT_EQ(bitsOf({777.0, 777.0}), bitsOf(x)) << "x written on outcome 1";

  // Singular and inconsistent: told apart, as long as every entry is finite.
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1, 1, 1, 1}, {1, 2}, x));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({0}, {7}, x));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({-0.0}, {7}, x));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 1, 1}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 1}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1, 1, 1, 1}, {kInf, 2}, x));
  EXPECT_EQ(bitsOf({777.0, 777.0}), bitsOf(x)) << "x written on outcome 2";

  EXPECT_EQ("", console.output());
}

// Finite systems whose determinants leave the range of a real on the way
// (1e-200 squared underflows, 1e200 squared overflows): the unknowns are
// still the true ones, taken from rows scaled by powers of two, and D times
// 2^scala is the true determinant. A real singular system stays singular.
TEST(Risolvi, DeterminantsOutOfRangeStillGiveTheTrueUnknowns) {
  struct Caso {
    const char* name;
    std::vector<double> a, b, x;
    double log10_d;  // of the true determinant
  } cases[] = {
      {"underflow", {1e-200, 0, 0, 1e-200}, {1, 1}, {1e200, 1e200}, -400},
      {"overflow", {1e200, 0, 0, 1e200}, {1, 1}, {1e-200, 1e-200}, 400},
      {"overflow, other terms", {1e200, 0, 0, 1e200}, {3, -7}, {3e-200, -7e-200}, 400},
      {"D in range, D_k over", {1e150, 0, 0, 1e150}, {1e160, 1e160}, {1e10, 1e10}, 300},
      {"full, underflow", {3e-170, 1e-170, 1e-170, 2e-170}, {4e-170, 3e-170}, {1, 1}, -339.3010},
  };
  for (const Caso& c : cases) {
    auto n = static_cast<int>(c.b.size());
    std::vector<double> a = c.a, b = c.b, x(c.b.size()), d(c.b.size() + 1);
    int scala = 0;
    ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), x.data(), n, d.data(),
                                           memoriaDisponibile, nullptr, &scala))
        << c.name;
    for (std::size_t k = 0; k < x.size(); ++k) {
      EXPECT_NEAR(1.0, x[k] / c.x[k], 1e-15) << c.name << " x" << k << " = " << x[k];
    }
    double log10_d = std::log10(std::fabs(d[0])) + scala * std::log10(2.0);
    EXPECT_NEAR(c.log10_d, log10_d, 1e-4) << c.name;
    EXPECT_EQ(bitsOf(c.a), bitsOf(a)) << c.name;
    // Without the determinants asked for, the same unknowns.
    std::vector<double> plain_x(x.size());
    EXPECT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), plain_x.data(), n)) << c.name;
    EXPECT_EQ(bitsOf(x), bitsOf(plain_x)) << c.name;
  }
  std::vector<double> x;
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1e-200, 1e-200, 1e-200, 1e-200}, {1, 2}, x));
  EXPECT_EQ(Esito::infiniteSoluzioni, solve({1e200, 1e200, 1e200, 1e200}, {1, 1}, x));
  // Known terms far from the coefficients' magnitude are no rounding noise.
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1e300, 1e300, 1e300, 1e300}, {1e-300, 2e-300}, x));
  EXPECT_EQ(Esito::nessunaSoluzione, solve({1e-300, 1e-300, 1e-300, 1e-300}, {1e300, 2e300}, x));
  // x0 = 1e600: no real holds it nor its Cramer determinant.
  EXPECT_EQ(Esito::fuoriIntervallo, solve({1e-300, 0, 0, 1e-300}, {1e300, 1}, x));
  // In range: no scaling, the same bits as ever.
  std::vector<double> a{2, 1, 1, 3}, b{3, 5}, d(3);
  int scala = 99;
  x.assign(2, 0);
  ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), x.data(), 2, d.data(),
                                         memoriaDisponibile, nullptr, &scala));
  EXPECT_EQ(0, scala);
  EXPECT_EQ(bitsOf({5.0, 4.0, 7.0}), bitsOf(d));
}

TEST(Risolvi, AbsentSolutionVector) {
  ConsoleFinta console("");
  double a[] = {1, 1, 1, 1};  // singular: the absent vector still wins
  double b[] = {1, 2};
  EXPECT_EQ(Esito::senzaMemoria, risolvi(a, b, nullptr, 2));
  EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
}

}  // namespace

namespace {

// Random matrices of the kinds that stress the arithmetic: small integers,
// decimals, rows that nearly cancel, signed zeros, infinities, NaN, and huge
// and tiny magnitudes.
class Generatore {
 public:
  explicit Generatore(std::uint64_t seed) : random_(seed) {}

  std::vector<double> matrix(std::size_t n, int kind) {
    std::vector<double> a(n * n);
    for (double& v : a) v = entry(kind);
    if (kind == 2 && n > 1) {
      // Row 1 is row 0 scaled, plus a little: terms that cancel.
      double scale = uniform(-3, 3);
      for (std::size_t j = 0; j < n; ++j) a[n + j] = a[j] * scale + uniform(-1e-9, 1e-9);
    }
    return a;
  }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(random_); }
  int pick(int count) { return std::uniform_int_distribution<>(0, count - 1)(random_); }

  double entry(int kind) {
    switch (kind) {
      case 0:
        return pick(7) - 3;
      case 1:
      case 2:
        return std::round(uniform(-100, 100) * 1000) / 1000;
      case 3: {  // a few special values among small integers
        const double special[] = {0.0, -0.0, kInf, -kInf, kNaN, 1e300, -1e-300, 5e-324};
        return pick(4) == 0 ? special[pick(8)] : pick(5) - 2;
      }
      default:  // magnitudes from tiny to huge
        return std::ldexp(uniform(-1, 1), pick(2000) - 1000);
    }
  }

  std::mt19937_64 random_;
};

// A with column k replaced by b.
std::vector<double> cramerMatrix(const std::vector<double>& a, const std::vector<double>& b,
                                 std::size_t k) {
  std::vector<double> ak = a;
  for (std::size_t i = 0; i < b.size(); ++i) ak[i * b.size() + k] = b[i];
  return ak;
}

bool sameReal(double expected, double actual) {
  return std::isnan(expected) ? std::isnan(actual) : bits(expected) == bits(actual);
}

TEST(Det, SameBitsAsTheDirectExpansion) {
  Generatore generate(20261215);
  for (std::size_t n = 1; n <= 9; ++n) {
    int count = n <= 6 ? 200 : n <= 8 ? 25 : 5;
    for (int i = 0; i < count; ++i) {
      int kind = i % 5;
      std::vector<double> a = generate.matrix(n, kind);
      double expected = espansioneDiretta(a.data(), n);
      double actual = det(a.data(), static_cast<int>(n));
      ASSERT_TRUE(sameReal(expected, actual))
          << "n=" << n << " kind=" << kind << ": " << expected << " vs " << actual;
    }
  }
}

TEST(Risolvi, SameBitsAsCramerByTheDirectExpansion) {
  Generatore generate(7);
  for (std::size_t n = 1; n <= 8; ++n) {
    for (int kind = 0; kind < 5; ++kind) {
      std::vector<double> a = generate.matrix(n, kind);
      std::vector<double> b = generate.matrix(n, kind);
      b.resize(n);
      std::vector<double> x(n);
      if (risolvi(a.data(), b.data(), x.data(), static_cast<int>(n)) != Esito::unaSoluzione) {
        continue;
      }
      std::vector<double> d{espansioneDiretta(a.data(), n)};
      for (std::size_t k = 0; k < n; ++k) {
        std::vector<double> ak = cramerMatrix(a, b, k);
        d.push_back(espansioneDiretta(ak.data(), n));
      }
      // Finite entries whose determinants leave the range are solved from
      // scaled rows instead (the test above).
      auto finite = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double e) { return std::isfinite(e); });
      };
      if (finite(a) && finite(b) && !finite(d)) continue;
      for (std::size_t k = 0; k < n; ++k) {
        ASSERT_TRUE(sameReal(d[k + 1] / d[0], x[k])) << "n=" << n << " kind=" << kind << " k=" << k;
      }
    }
  }
}

TEST(Risolvi, LargeSystemsShareTheirMinorsFaithfully) {
  // Orders where the columns are shared out among threads: each unknown must
  // still be det(Cramer matrix k) / det(A), bit for bit.
  Generatore generate(11);
  for (std::size_t n : {std::size_t{10}, std::size_t{13}}) {
    for (int kind : {1, 3}) {
      std::vector<double> a = generate.matrix(n, kind);
      std::vector<double> b = generate.matrix(n, 1);
      b.resize(n);
      std::vector<double> x(n);
      ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), x.data(), static_cast<int>(n)));
      double d = det(a.data(), static_cast<int>(n));
      for (std::size_t k = 0; k < n; ++k) {
        std::vector<double> ak = cramerMatrix(a, b, k);
        EXPECT_TRUE(sameReal(det(ak.data(), static_cast<int>(n)) / d, x[k])) << "n=" << n << " k=" << k;
      }
    }
  }
}

}  // namespace

namespace {

TEST(Risolvi, SaysSoWhenItsWorkingMemoryCannotBeHad) {
  // 2^n tables: far beyond any machine at 40, beyond a size_t at 64 and more.
  for (std::size_t n : {std::size_t{40}, std::size_t{63}, std::size_t{64}, std::size_t{70}}) {
    ConsoleFinta console("");
    std::vector<double> a(n * n, 1.0);
    std::vector<double> b(n, 1.0);
    std::vector<double> x(n, 777.0);
    EXPECT_EQ(Esito::senzaMemoria, risolvi(a.data(), b.data(), x.data(), static_cast<int>(n))) << n;
    EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
    EXPECT_TRUE(std::isnan(det(a.data(), static_cast<int>(n)))) << n;
  }
}

}  // namespace

namespace {

// Bytes of the table of A's minors and of one worker's table at n = 18.
constexpr std::size_t kTabellaA = (std::size_t{1} << 18) * sizeof(double);
constexpr std::size_t kTabellaLavoro = kTabellaA / 2;

TEST(Risolvi, TakesOnlyTheMemoryThatIsLeft) {
  Generatore generate(5);
  const std::size_t n = 18;
  std::vector<double> a = generate.matrix(n, 0);
  std::vector<double> b = generate.matrix(n, 0);
  b.resize(n);
  std::vector<double> free_x(n);
  ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), free_x.data(), static_cast<int>(n)));

  // Room for A's table, then for one worker's table only, which two threads
  // share where there are two cores: same bits.
  static int asked;
  asked = 0;
  auto one_worker = +[]() { return asked++ == 0 ? kTabellaA : kTabellaLavoro + 7; };
  std::vector<double> x(n);
  ASSERT_EQ(Esito::unaSoluzione,
            risolvi(a.data(), b.data(), x.data(), static_cast<int>(n), nullptr, one_worker));
  EXPECT_EQ(bitsOf(free_x), bitsOf(x));
  EXPECT_EQ(2, asked);

  // No room for a worker's table, or none even for A's: said, not crashed.
  std::size_t (*limits[])() = {
      +[]() { return asked++ == 0 ? kTabellaA : kTabellaLavoro - 1; },
      +[]() { return kTabellaA - 1; },
  };
  for (auto limit : limits) {
    asked = 0;
    ConsoleFinta console("");
    EXPECT_EQ(Esito::senzaMemoria,
              risolvi(a.data(), b.data(), x.data(), static_cast<int>(n), nullptr, limit));
    EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
  }

  // D overflows, and the memory runs out in the rescaled solve: the pass
  // ends there, and the first attempt's infinite determinants are no result.
  std::vector<double> huge(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) huge[i * n + i] = 1e200;
  std::vector<double> ones(n, 1.0), d(n + 1);
  asked = 0;
  ConsoleFinta console("");
  EXPECT_EQ(Esito::senzaMemoria,
            risolvi(huge.data(), ones.data(), x.data(), static_cast<int>(n), d.data(),
                    +[]() { return asked++ < 2 ? SIZE_MAX : std::size_t{0}; }));
  EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
  EXPECT_EQ(3, asked);
}

}  // namespace

namespace {

// The vector kernels against the scalar tables, which the tests above hold to
// the expansion itself: the same bits for det(A) and every determinant of
// Cramer's rule, on every instruction set this processor runs, with column k
// below the lanes and among them, A's table filled by one thread or two.
TEST(Minori, EveryKernelGivesTheScalarTablesBits) {
  Generatore generate(24);
  for (const minori::Variante& variant : minori::varianti()) {
    for (std::size_t n : {std::size_t{12}, std::size_t{13}, std::size_t{15}}) {
      for (int kind = 0; kind < 5; ++kind) {
        std::vector<double> a = generate.matrix(n, kind);
        std::vector<double> b = generate.matrix(n, kind);
        b.resize(n);
        auto order = static_cast<int>(n);
        auto unlimited = +[]() { return SIZE_MAX; };
        std::vector<double> x_scalar(n), d_scalar(n + 1, 777.0), x(n), d(n + 1, 777.0);
        Esito outcome_scalar = minori::risolviCon(nullptr, a.data(), b.data(), x_scalar.data(),
                                                  order, d_scalar.data(), unlimited);
        Esito outcome = minori::risolviCon(variant.riempi, a.data(), b.data(), x.data(), order,
                                           d.data(), unlimited);
        ASSERT_EQ(outcome_scalar, outcome) << variant.name << " n=" << n << " kind=" << kind;
        for (std::size_t k = 0; k <= n; ++k) {
          ASSERT_TRUE(sameReal(d_scalar[k], d[k]))
              << variant.name << " n=" << n << " kind=" << kind << " determinant " << k << ": "
              << d_scalar[k] << " vs " << d[k];
        }
        ASSERT_TRUE(sameReal(minori::detCon(nullptr, a.data(), n),
                             minori::detCon(variant.riempi, a.data(), n)));
      }
    }
  }
}

// Two threads filling one table together (minori::Intesa) against one thread
// alone, every entry bit for bit: A's table, and Cramer matrices with column k
// at either end, below the lanes and among them, filled one after another by
// the same pair as the solver does, so that its counts run on. Sizes from the
// smallest that can be shared (quarters of one block) through those where
// the progress is published along the way and where blocks are fetched ahead.
TEST(Minori, ATableFilledByTwoThreadsHasTheBitsOfOneAlone) {
  Generatore generate(17);
  for (const minori::Variante& variant : minori::varianti()) {
    for (std::size_t n : {std::size_t{7}, std::size_t{8}, std::size_t{13}, std::size_t{14},
                          std::size_t{17}}) {
      std::vector<double> a = generate.matrix(n, static_cast<int>(n % 5));
      std::vector<double> b = generate.matrix(n, 0);
      b.resize(n);
      std::vector<double> entries = minori::voci(a.data(), b.data(), n);
      const std::vector<std::size_t> ks = {0, n / 2, n - 3, n - 1};

      // The tables of `ks` (A's alone when empty) filled by `lato` 0 and 1
      // together, each as it stood when side 0 was done with it.
      auto together = [&](const std::vector<std::size_t>& which, const double* minors_a) {
        bool of_a = which.empty();
        std::vector<double> table(std::size_t{1} << (of_a ? n : n - 1), 777.0);
        std::vector<std::vector<double>> filled;
        minori::Intesa intesa;
        auto side = [&](int lato) {
          std::uint64_t giro = 0;
          for (std::size_t i = 0; i < (of_a ? 1 : which.size()); ++i) {
            minori::Lavoro work{a.data(), b.data(), n, of_a ? kNessuna : which[i],
                                minors_a, entries.data(), table.data()};
            work.intesa = &intesa;
            work.lato = lato;
            work.giro = giro++;
            variant.riempi(work);
            if (lato == 0) filled.push_back(table);
          }
        };
        std::thread second(side, 1);
        side(0);
        second.join();
        return filled;
      };

      std::vector<double> minors_a(std::size_t{1} << n);
      variant.riempi({a.data(), b.data(), n, kNessuna, nullptr, entries.data(),
                      minors_a.data()});
      EXPECT_EQ(bitsOf(minors_a), bitsOf(together({}, nullptr).at(0)))
          << variant.name << " n=" << n << ": A's table";
      std::vector<std::vector<double>> shared = together(ks, minors_a.data());
      ASSERT_EQ(ks.size(), shared.size());
      for (std::size_t i = 0; i < ks.size(); ++i) {
        std::vector<double> alone(std::size_t{1} << (n - 1));
        variant.riempi({a.data(), b.data(), n, ks[i], minors_a.data(), entries.data(),
                        alone.data()});
        EXPECT_EQ(bitsOf(alone), bitsOf(shared[i]))
            << variant.name << " n=" << n << ": Cramer matrix " << ks[i];
      }
    }
  }
}

}  // namespace

namespace {

// The minor of `m` (n x n) without row 0 and column c.
std::vector<double> minore(const std::vector<double>& m, std::size_t n, std::size_t c) {
  std::vector<double> minor;
  for (std::size_t r = 1; r < n; ++r) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j != c) minor.push_back(m[r * n + j]);
    }
  }
  return minor;
}

// The minors handed back for -p are the determinants of the first-row minors
// of A and of every Cramer matrix, bit for bit, whichever kernel filled the
// tables and wherever column k falls; on a zero determinant, the ranks.
TEST(Risolvi, HandsBackTheMinorsOfTheFirstRows) {
  Generatore generate(15);
  std::vector<minori::Variante> variants = minori::varianti();
  variants.insert(variants.begin(), {"scalar", nullptr});
  for (const minori::Variante& variant : variants) {
    // Column k among the vector lanes from k = 8 at n = 13.
    for (std::size_t n :
         {std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{12}, std::size_t{13}}) {
      for (int kind : {1, 3}) {
        std::vector<double> a = generate.matrix(n, kind);
        std::vector<double> b = generate.matrix(n, kind);
        b.resize(n);
        std::vector<double> x(n), d(n + 1), minors_a(n, 777.0), minors_k(n * n, 777.0);
        PrimaRiga first_row{minors_a.data(), minors_k.data()};
        Esito outcome = minori::risolviCon(
            variant.riempi, a.data(), b.data(), x.data(), static_cast<int>(n), d.data(),
            +[]() { return SIZE_MAX; }, nullptr, &first_row);
        std::string where =
            std::string(variant.name) + " n=" + std::to_string(n) + " kind=" + std::to_string(kind);
        auto order = static_cast<int>(n - 1);
        for (std::size_t c = 0; c < n; ++c) {
          std::vector<double> minor = minore(a, n, c);
          ASSERT_TRUE(sameReal(det(minor.data(), order), minors_a[c])) << where << " c=" << c;
        }
        if (outcome != Esito::unaSoluzione) continue;
        for (std::size_t k = 0; k < n; ++k) {
          std::vector<double> ak = cramerMatrix(a, b, k);
          for (std::size_t c = 0; c < n; ++c) {
            std::vector<double> minor = minore(ak, n, c);
            ASSERT_TRUE(sameReal(det(minor.data(), order), minors_k[k * n + c]))
                << where << " k=" << k << " c=" << c;
          }
        }
      }
    }
  }
}

// Where D leaves the range of a real and the rows are scaled, the minors
// handed back are the scaled system's, and their power of two gives the true
// ones: here those stay in range, so they come back bit for bit.
TEST(Risolvi, HandsBackTheScaledMinorsWithTheirPowerOfTwo) {
  const struct {
    std::vector<double> a, b;
  } cases[] = {
      {{1e-200, 0, 0, 1e-200}, {1, 1}},
      {{1e200, 0, 0, 1e200}, {3, -7}},
      {{2e-120, 1e-120, -3e-120, 5e-121, 4e-120, 1e-120, -1e-120, 7e-121, 3e-120},
       {1e-120, 2e-120, -4e-120}},
      {{3e110, -1e110, 2e110, 1e110, 5e109, -4e110, 2e110, 2e110, 1e109}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<double> a = c.a, b = c.b;
    std::size_t n = b.size();
    std::vector<double> x(n), d(n + 1), minors_a(n), minors_k(n * n);
    PrimaRiga first_row{minors_a.data(), minors_k.data()};
    int scala = 12345;
    ASSERT_EQ(Esito::unaSoluzione,
              risolvi(a.data(), b.data(), x.data(), static_cast<int>(n), d.data(),
                      memoriaDisponibile, nullptr, &scala, &first_row))
        << c.a[0];
    EXPECT_NE(0, first_row.esponente_minori) << c.a[0];
    EXPECT_EQ(scala, first_row.esponente_voci + first_row.esponente_minori) << c.a[0];
    auto order = static_cast<int>(n - 1);
    for (std::size_t c0 = 0; c0 < n; ++c0) {
      std::vector<double> minor = minore(a, n, c0);
      EXPECT_EQ(bits(det(minor.data(), order)),
                bits(std::ldexp(minors_a[c0], first_row.esponente_minori)))
          << c.a[0] << " c=" << c0;
      for (std::size_t k = 0; k < n; ++k) {
        std::vector<double> ak = cramerMatrix(a, b, k);
        std::vector<double> minor_k = minore(ak, n, c0);
        EXPECT_EQ(bits(det(minor_k.data(), order)),
                  bits(std::ldexp(minors_k[k * n + c0], first_row.esponente_minori)))
            << c.a[0] << " k=" << k << " c=" << c0;
      }
    }
  }
}

TEST(Risolvi, HandsBackTheRanksOfAZeroDeterminant) {
  const struct {
    std::vector<double> a, b;
    Esito outcome;
    int rank_a, rank_ab;
  } cases[] = {
      {{1, 1, 1, 1}, {1, 2}, Esito::nessunaSoluzione, 1, 2},
      {{1, 1, 1, 1}, {2, 2}, Esito::infiniteSoluzioni, 1, 1},
      {{0, 0, 0, 0}, {0, 0}, Esito::infiniteSoluzioni, 0, 0},
      {{1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 1, 1}, Esito::nessunaSoluzione, 2, 3},
      {{1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 1}, Esito::infiniteSoluzioni, 2, 2},
      // Not finite: no rank test, so no ranks.
      {{1, 1, 1, 1}, {kInf, 2}, Esito::infiniteSoluzioni, -1, -1},
      // Solved: no ranks either.
      {{1, 2, 3, 4}, {5, 6}, Esito::unaSoluzione, -1, -1},
  };
  for (const auto& c : cases) {
    std::vector<double> a = c.a, b = c.b, x(b.size()), minors_a(b.size()),
                        minors_k(b.size() * b.size());
    PrimaRiga first_row{minors_a.data(), minors_k.data()};
    EXPECT_EQ(c.outcome, risolvi(a.data(), b.data(), x.data(), static_cast<int>(b.size()), nullptr,
                                 memoriaDisponibile, nullptr, nullptr, &first_row));
    EXPECT_EQ(c.rank_a, first_row.rango_a) << c.a.size();
    EXPECT_EQ(c.rank_ab, first_row.rango_ab) << c.a.size();
  }
}

}  // namespace
