#include "formato.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "esatto.hpp"

namespace {

TEST(Testo, ValuesTimesAPowerOfTwoWithTheirTrueExponent) {
  const struct {
    double value;
    int exponent;
    const char* text;
  } cases[] = {
      {1, -1329, "8.53367e-401"},
      {-1, 1100, "-1.3583e+331"},
      {3, -1100, "2.20865e-331"},
      {1.5, -1075, "3.70549e-324"},  // a subnormal would lose its last bits
      {0.75, 2, "3"},                // in range: as the real itself
      {1.0 / 3.0, 0, "0.333333"},
      {-0.0, 500, "-0"},
      {std::numeric_limits<double>::infinity(), -3, "inf"},
      {std::numeric_limits<double>::quiet_NaN(), 7, "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, testo(c.value, c.exponent)) << c.value;
}

// A real as std::to_chars writes it in six significant digits, the old way
// of every real on the output; every not-a-number "-nan".
std::string comeToChars(double value) {
  if (std::isnan(value)) return "-nan";
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

TEST(Testo, RealsAsToCharsWritesThem) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kDenorm = std::numeric_limits<double>::denorm_min();
  std::vector<double> values = {
      0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, -2.0 / 3.0, 3.142, -9.999, 10.0, -0.001,
      // Exact halves at the sixth digit, and just either side of them.
      1234565, 1234575, 0.5, 2.5, 999999.5, 99999.95, 0.00001234565, 1.0000005, 123456.5,
      // Rounding up to the next power of ten, at both ends of fixed notation.
      999999.4, 9999995, 9999994.9, 0.000099999949, 0.00009999995, 0.0000999999, 0.0001, 99999.95,
      9.999995, 9.9999949,
      // Where the quick way gives up: far exponents, subnormals, infinities.
      1e-17, 1.5e-17, 9.99e-18, 1e27, 1.2e27, 1e28, 5e-324, kDenorm * 12345,
      std::numeric_limits<double>::min(), kMax, -kMax, 1e-300, 1e300,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  // Every power of ten the quick way meets, and its neighbours.
  for (int e = -20; e <= 30; ++e) {
    double power = std::pow(10.0, e);
    for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, kMax),
                     power * 0.9999995, power * 1.0000005, power * 9.999995}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  // Random reals: any bits at all, values typed with three decimals, and
  // quotients like the unknowns', in every decade.
  std::mt19937_64 random(1729);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                     1000);
    double quotient =
        static_cast<double>(random() % 1000003 + 1) / static_cast<double>(random() % 997 + 1);
    values.push_back(quotient * std::pow(10.0, static_cast<int>(random() % 60) - 30));
  }
  for (double value : values) {
    ASSERT_EQ(comeToChars(value), testo(value)) << std::hexfloat << value;
  }
}

TEST(Testo, ValuesAsTheyAreWritten) {
  EXPECT_EQ("0.333333", testo(1.0 / 3.0));
  EXPECT_EQ("-1.23457e+06", testo(-1234567.0));
  EXPECT_EQ("-0", testo(-0.0));
  EXPECT_EQ("-22/7", testo(Razionale(-22, 7)));
}

}  // namespace
