#include "display.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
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

namespace {

// Where the box glyphs of each line of a drawing stand on a console with tab
// stops every eight columns, each byte taking one column.
std::vector<std::vector<std::size_t>> glyphColumns(const std::string& drawing) {
  std::vector<std::vector<std::size_t>> lines(1);
  std::size_t column = 0;
  for (char c : drawing) {
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\t') {
      column = (column / 8 + 1) * 8;
    } else {
      std::string_view glyphs = "\xDA\xBF\xB3\xC0\xD9";
      if (glyphs.find(c) != std::string_view::npos) lines.back().push_back(column);
      ++column;
    }
  }
  lines.pop_back();  // after the last line feed
  return lines;
}

std::vector<Razionale> esatti(const std::vector<std::string>& texts) {
  std::vector<Razionale> values;
  for (const std::string& text : texts) values.emplace_back(text);
  return values;
}

std::string sistemaEsatto(std::vector<Razionale> a, std::vector<Razionale> b) {
  ConsoleFinta console("");
  stampa(a.data(), b.data(), static_cast<int>(b.size()));
  return console.output();
}

TEST(StampaEsatto, SameBytesAsTheRealDrawingWhereEntriesFitTheirTabs) {
  // Up to 5 characters in column 0, 7 in the others, 1 for a known term.
  const struct {
    std::vector<int> a, b;
  } cases[] = {
      {{4}, {2}},
      {{1, 2, 3, 4}, {5, 6}},
      {{-1234, 123456, 0, -123456}, {7, 0}},
      {std::vector<int>(100, -9), std::vector<int>(10, 3)},
  };
  for (const auto& c : cases) {
    std::vector<double> a(c.a.begin(), c.a.end()), b(c.b.begin(), c.b.end());
    std::vector<Razionale> ea(c.a.begin(), c.a.end()), eb(c.b.begin(), c.b.end());
    ConsoleFinta console("");
    stampa(a.data(), b.data(), static_cast<int>(b.size()));
    EXPECT_EQ(console.output(), sistemaEsatto(ea, eb)) << b.size();
  }
}

TEST(StampaEsatto, BracketsStayStraightWhateverTheLengths) {
  const struct {
    std::vector<std::string> a, b;
  } cases[] = {
      {{"1/10"}, {"1/4"}},
      {{"123456789/987654321", "1", "-2/3", "4"}, {"5", "-6"}},
      {{"1", "-1234567/3", "2", "3"}, {"-123456789/987654321", "0"}},
      {{"1/2", "1/3", "1/4", "1/5", "1/6", "1/7", "1/8", "1/9", "1/10"}, {"1", "12", "123456"}},
  };
  for (const auto& c : cases) {
    std::string drawing = sistemaEsatto(esatti(c.a), esatti(c.b));
    auto lines = glyphColumns(drawing.substr(drawing.find('\n') + 1));
    ASSERT_EQ(c.b.size() + 2, lines.size());
    for (const auto& line : lines) EXPECT_EQ(lines[0], line) << drawing;
  }
  // Eleven rows: the one-digit indices are padded to the two-digit ones.
  std::vector<Razionale> a(121, Razionale(1, 3)), b(11, Razionale(-5, 7));
  std::string drawing = sistemaEsatto(a, b);
  auto lines = glyphColumns(drawing.substr(drawing.find('\n') + 1));
  for (const auto& line : lines) EXPECT_EQ(lines[0], line);
  EXPECT_NE(std::string::npos, drawing.find(" \xB3 \xB3 x9  \xB3   \xB3 -5/7\t \xB3\n"));
}

TEST(StampaEsatto, AKnownTermPastItsTabStopTakesTheBracketAlong) {
  EXPECT_EQ(
      "Il programma prosegui"
      "r\x85 alla risoluzione del seguente sistema:\n"
      "\xDA\t \xBF \xDA    \xBF   \xDA \t\t \xBF\n"
      "\xB3 1/10\t \xB3 \xB3 x0 \xB3 = \xB3 1/4\t \xB3\n"
      "\xC0\t \xD9 \xC0    \xD9   \xC0 \t\t \xD9\n",
      sistemaEsatto(esatti({"1/10"}), esatti({"1/4"})));
}

TEST(StampaMatrice, ColumnsPaddedToTheirWidestEntry) {
  const double a[] = {1, -1234567, 3, 4};
  ConsoleFinta console("");
  stampaMatrice(a, 2);
  EXPECT_EQ(
      "\xDA\t\t\t \xBF\n"
      "\xB3 1\t-1.23457e+06\t \xB3\n"
      "\xB3 3\t4\t\t \xB3\n"
      "\xC0\t\t\t \xD9\n",
      console.output());
  std::vector<Razionale> exact =
      esatti({"1/3", "-22/7", "5", "123456789/2", "0", "1", "-1", "2", "3"});
  ConsoleFinta again("");
  stampaMatrice(exact.data(), 3);
  auto lines = glyphColumns(again.output());
  ASSERT_EQ(5u, lines.size());
  for (const auto& line : lines) EXPECT_EQ(lines[0], line) << again.output();
}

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

TEST(Stampa, SameBytesIntoTheBlockAsThroughTheStream) {
  // The drawing and the unknowns of awkward values, into an output block of
  // every size and through a plain stream.
  std::vector<double> a = {-0.0,     1234565, 1e-17,     -1e300, 3.142, 0.0001, 1e27,  -5e-324,
                           99999.95, 2.5,     1.0 / 3.0, -7,     1e6,   1e-5,   -1e-4, 999999.5};
  std::vector<double> b = {std::numeric_limits<double>::quiet_NaN(), 0.5,
                           std::numeric_limits<double>::infinity(), -123456.7};
  ConsoleFinta console("");
  stampa(a.data(), b.data(), 4);
  stampa(b.data(), 4);
  for (bool per_riga : {false, true}) {
    for (std::size_t capacity : {std::size_t{1}, std::size_t{40}, std::size_t{1} << 16}) {
      std::string written;
      {
        UscitaConsole output(
            [&written](const char* bytes, std::size_t size) { written.append(bytes, size); },
            per_riga, capacity);
        ScambioBuffer guard(std::cout, &output);
        stampa(a.data(), b.data(), 4);
        stampa(b.data(), 4);
      }
      EXPECT_EQ(console.output(), written) << "capacity " << capacity << ", per riga " << per_riga;
    }
  }
}

TEST(Testo, ValuesAsTheyAreWritten) {
  EXPECT_EQ("0.333333", testo(1.0 / 3.0));
  EXPECT_EQ("-1.23457e+06", testo(-1234567.0));
  EXPECT_EQ("-0", testo(-0.0));
  EXPECT_EQ("-22/7", testo(Razionale(-22, 7)));
}

}  // namespace
