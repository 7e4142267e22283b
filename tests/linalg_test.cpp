#include "linalg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "console_fixture.hpp"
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
int solve(std::vector<double> a, std::vector<double> b, std::vector<double>& x) {
  auto n = static_cast<int>(b.size());
  std::vector<double> a0 = a;
  std::vector<double> b0 = b;
  x.assign(b.size(), 777.0);
  int outcome = risolvi(a.data(), b.data(), x.data(), n);
  EXPECT_EQ(bitsOf(a0), bitsOf(a));
  EXPECT_EQ(bitsOf(b0), bitsOf(b));
  return outcome;
}

TEST(Risolvi, Outcomes) {
  ConsoleFinta console("");
  std::vector<double> x;
  EXPECT_EQ(kRisolto, solve({2, 1, 1, 3}, {3, 5}, x));
  EXPECT_EQ(bitsOf({4.0 / 5.0, 7.0 / 5.0}), bitsOf(x));

  EXPECT_EQ(kRisolto, solve({1, 2, 3, 4}, {5, 6}, x));
  EXPECT_EQ(bitsOf({-4.0, 4.5}), bitsOf(x));

  EXPECT_EQ(kRisolto, solve({4}, {2}, x));
  EXPECT_EQ(bitsOf({0.5}), bitsOf(x));

  // Homogeneous with a negative determinant: both unknowns are -0.0.
  EXPECT_EQ(kRisolto, solve({1, 2, 3, 4}, {0, 0}, x));
  EXPECT_EQ(bitsOf({-0.0, -0.0}), bitsOf(x));

  EXPECT_EQ(kRisolto, solve({1, kNaN, 3, 4}, {5, 6}, x));
  EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]));
  EXPECT_EQ(kRisolto, solve({2, 1, 1, 3}, {kNaN, 5}, x));
  EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]));

  EXPECT_EQ(kInfiniteSoluzioni, solve({0}, {0}, x));
  EXPECT_EQ(kInfiniteSoluzioni, solve({-0.0}, {-0.0}, x));
  EXPECT_EQ(kInfiniteSoluzioni, solve({1, 1, 1, 1}, {2, 2}, x));
  EXPECT_EQ(kInfiniteSoluzioni, solve({0, 0, 0, 0}, {0, 0}, x));
  EXPECT_EQ(bitsOf({777.0, 777.0}), bitsOf(x)) << "x written on outcome 1";

  // Singular and inconsistent: told apart, as long as every entry is finite.
  EXPECT_EQ(kNessunaSoluzione, solve({1, 1, 1, 1}, {1, 2}, x));
  EXPECT_EQ(kNessunaSoluzione, solve({0}, {7}, x));
  EXPECT_EQ(kNessunaSoluzione, solve({-0.0}, {7}, x));
  EXPECT_EQ(kNessunaSoluzione, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 1, 1}, x));
  EXPECT_EQ(kInfiniteSoluzioni, solve({1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 1}, x));
  EXPECT_EQ(kInfiniteSoluzioni, solve({1, 1, 1, 1}, {kInf, 2}, x));
  EXPECT_EQ(bitsOf({777.0, 777.0}), bitsOf(x)) << "x written on outcome 2";

  EXPECT_EQ("", console.output());
}

TEST(Risolvi, AbsentSolutionVector) {
  ConsoleFinta console("");
  double a[] = {1, 1, 1, 1};  // singular: the absent vector still wins
  double b[] = {1, 2};
  EXPECT_EQ(kSenzaMemoria, risolvi(a, b, nullptr, 2));
  EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
}

}  // namespace
