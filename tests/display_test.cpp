#include "display.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console_fixture.hpp"

namespace {

TEST(Stampa, WorkedExampleByteForByte) {
  double a[] = {2, 1, 1, 3};
  double b[] = {3, 5};
  double x[] = {4.0 / 5.0, 7.0 / 5.0};
  ConsoleFinta console("");
  stampa(a, b, 2);
  stampa(x, 2);
  EXPECT_EQ(
      "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
      "\xDA\t\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
      "\xB3 2\t1\t \xB3 \xB3 x0 \xB3   \xB3 3\t \xB3\n"
      "\xB3 1\t3\t \xB3 \xB3 x1 \xB3 = \xB3 5\t \xB3\n"
      "\xC0\t\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n"
      "\nx0 = 0.8\nx1 = 1.4\n\n",
      console.output());
}

// The glyph between the unknowns and the known terms on each row.
std::vector<char> middleColumn(int n) {
  std::vector<double> a(static_cast<std::size_t>(n * n), 0.0);
  std::vector<double> b(static_cast<std::size_t>(n), 0.0);
  ConsoleFinta console("");
  stampa(a.data(), b.data(), n);
  std::vector<char> marks;
  std::string out = console.output();
  for (std::size_t at = out.find(" \xB3 \xB3 x"); at != std::string::npos;
       at = out.find(" \xB3 \xB3 x", at + 1)) {
    std::size_t close = out.find('\xB3', at + 5);
    marks.push_back(out[close + 2]);
  }
  return marks;
}

TEST(Stampa, EqualsSignOnTheMiddleRow) {
  EXPECT_EQ(std::vector<char>({'='}), middleColumn(1));
  EXPECT_EQ(std::vector<char>({' ', '='}), middleColumn(2));
  EXPECT_EQ(std::vector<char>({' ', '=', ' '}), middleColumn(3));
  EXPECT_EQ(std::vector<char>({' ', ' ', '=', ' '}), middleColumn(4));
  EXPECT_EQ(std::vector<char>({' ', ' ', '=', ' ', ' '}), middleColumn(5));
}

TEST(Stampa, OneByOneAndLongRows) {
  double a[] = {-0.0};
  double b[] = {1234567};
  ConsoleFinta console("");
  stampa(a, b, 1);
  EXPECT_EQ(
      "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
      "\xDA\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
      "\xB3 -0\t \xB3 \xB3 x0 \xB3 = \xB3 1.23457e+06\t \xB3\n"
      "\xC0\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n",
      console.output());
}

TEST(Stampa, TwoDigitIndices) {
  std::vector<double> a(121, 1.0);
  std::vector<double> b(11, 2.0);
  ConsoleFinta console("");
  stampa(a.data(), b.data(), 11);
  EXPECT_NE(std::string::npos, console.output().find("\t \xB3 \xB3 x10 \xB3   \xB3 2\t \xB3\n\xC0"));
}

TEST(Stampa, SolutionValuesInSixDigits) {
  double x[] = {1.0 / 3.0, -1.5, 123456, 0.0001, -0.0, 2.0 / 3.0,
                std::numeric_limits<double>::infinity()};
  ConsoleFinta console("");
  stampa(x, 7);
  EXPECT_EQ(
      "\nx0 = 0.333333\nx1 = -1.5\nx2 = 123456\nx3 = 0.0001\nx4 = -0\nx5 = 0.666667"
      "\nx6 = inf\n\n",
      console.output());
}

}  // namespace

namespace {

TEST(Stampa, RealsAsTheStreamWritesThemByDefault) {
  // Awkward values: rounding at the sixth digit across a power of ten,
  // subnormals, the extremes, signed zeros, infinities and not-a-number.
  const double values[] = {1e+06,
                           999999.5,
                           999999.4,
                           9.999995e-5,
                           0.0001,
                           0.00009999995,
                           123456.5,
                           2.5,
                           1.0 / 3.0,
                           -0.0,
                           0.0,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min() * 12345,
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           1e-300,
                           1e300,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) {
    std::ostringstream expected;
    expected << "\nx0 = " << value << "\n\n";
    double x[] = {value};
    ConsoleFinta console("");
    stampa(x, 1);
    std::string output = console.output();
    // A not-a-number's sign bit depends on the processor that made it; the
    // program writes every one alike, as x86-64 makes them.
    if (std::isnan(value)) {
      EXPECT_EQ("\nx0 = -nan\n\n", output) << "sign bit " << std::signbit(value);
      continue;
    }
    EXPECT_EQ(expected.str(), output);
  }
}

}  // namespace
