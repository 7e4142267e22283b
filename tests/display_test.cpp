/*
 * Checks the drawings of systems, solutions and matrices byte by byte, for real and for exact
 * entries. Most tests capture standard output in a scripted console and compare it with a literal,
 * with the stream's own formatting, or with another drawing. Where lengths vary, a helper turns
 * the bytes into screen columns, so that a test can ask whether the brackets line up instead of
 * spelling out every tab. The last test sends the same drawings through output blocks of several
 * sizes and expects identical bytes.
 */
#include "display.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console_fixture.hpp"

namespace {

TEST(Stampa, WorkedExampleByteForByte) {
  double a[] = {2, 1, 1, 3};
  double b[] = {3, 5};
  // The unknowns are worked out by hand, as nothing is solved here: 2*4/5 + 7/5 = 3 and 4/5 +
  // 3*7/5 = 5. Both calls write to one console, so the expected text is the drawing followed by
  // the solution.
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
  // The pattern matches only rows that hold an unknown: the matrix's right bracket, then the left
  // bracket of the unknowns, then an x. The corner lines use other glyphs and are passed over.
  for (std::size_t at = out.find(" \xB3 \xB3 x"); at != std::string::npos;
       at = out.find(" \xB3 \xB3 x", at + 1)) {
    // The x stands 5 bytes into the match, so the search from there finds the bracket that closes
    // the unknowns. A space follows it, and the mark is 2 bytes after it.
    std::size_t close = out.find('\xB3', at + 5);
    marks.push_back(out[close + 2]);
  }
  return marks;
}

// The sign stands on row n / 2, counted from 0 with integer division: row 1 for orders 2 and 3,
// row 2 for orders 4 and 5. With an even order it is the lower of the two middle rows.
TEST(Stampa, EqualsSignOnTheMiddleRow) {
  EXPECT_EQ(std::vector<char>({'='}), middleColumn(1));
  EXPECT_EQ(std::vector<char>({' ', '='}), middleColumn(2));
  EXPECT_EQ(std::vector<char>({' ', '=', ' '}), middleColumn(3));
  EXPECT_EQ(std::vector<char>({' ', ' ', '=', ' '}), middleColumn(4));
  EXPECT_EQ(std::vector<char>({' ', ' ', '=', ' ', ' '}), middleColumn(5));
}

TEST(Stampa, OneByOneAndLongRows) {
  // Negative zero keeps its sign, and 1234567 has one digit more than the six that are written, so
  // it turns to exponent form.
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

// The real drawing does not widen its borders. The first entry starts at column 2 and its 11
// characters end past the stop at 8, so its tab runs to 16, while the corner lines still have one
// tab per column.
TEST(Stampa, AWideEntryPushesItsLineAlong) {
  double a[] = {1234567, 1, -1e-300, 2};
  double b[] = {1, 2};
  ConsoleFinta console("");
  stampa(a, b, 2);
  EXPECT_EQ(
      "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
      "\xDA\t\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
      "\xB3 1.23457e+06\t1\t \xB3 \xB3 x0 \xB3   \xB3 1\t \xB3\n"
      "\xB3 -1e-300\t2\t \xB3 \xB3 x1 \xB3 = \xB3 2\t \xB3\n"
      "\xC0\t\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n",
      console.output());
}

TEST(Stampa, TwoDigitIndices) {
  std::vector<double> a(121, 1.0);
  std::vector<double> b(11, 2.0);
  ConsoleFinta console("");
  stampa(a.data(), b.data(), 11);
  // The trailing corner glyph ties the match to the last row. Row 10 is not the middle one, 11 / 2
  // = 5, so a blank stands where the equals sign would be.
  EXPECT_NE(std::string::npos, console.output().find("\t \xB3 \xB3 x10 \xB3   \xB3 2\t \xB3\n\xC0"));
}

TEST(Stampa, SolutionValuesInSixDigits) {
  // Six significant digits, not six decimals: 123456 is written whole, 2/3 is rounded to 0.666667,
  // and 0.0001 stays out of exponent form.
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
    // A fresh stream has the default format and precision, which makes it the reference: 999999.5
    // becomes 1e+06 and 999999.4 becomes 999999.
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
  // One line is open from the start and each line feed opens another, so a drawing that ends in a
  // line feed leaves an empty line, removed at the end.
  std::vector<std::vector<std::size_t>> lines(1);
  std::size_t column = 0;
  for (char c : drawing) {
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\t') {
      // A tab always moves on, even from a stop: column 3 goes to 8, and column 8 goes to 16.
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

// The order is taken from b, so a must hold the square of b's size, row after row.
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
  // The limits come from the tab stops. At order 2 the known term starts at column 30, so one
  // character ends at 31 and its tab reaches 32, while two would end on 32 and push the tab to 40.
  // In column 0, -1234 starts at 2 and ends at 7, just short of the stop at 8.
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
    // The heading is cut off at its line feed, since only the box has glyphs to align. What
    // remains is one line per row and the two corner lines, hence the size plus 2.
    auto lines = glyphColumns(drawing.substr(drawing.find('\n') + 1));
    ASSERT_EQ(c.b.size() + 2, lines.size());
    // The top corner line is the reference, so borders and rows must widen together.
    for (const auto& line : lines) EXPECT_EQ(lines[0], line) << drawing;
  }
  // Eleven rows: the one-digit indices are padded to the two-digit ones.
  std::vector<Razionale> a(121, Razionale(1, 3)), b(11, Razionale(-5, 7));
  std::string drawing = sistemaEsatto(a, b);
  auto lines = glyphColumns(drawing.substr(drawing.find('\n') + 1));
  for (const auto& line : lines) EXPECT_EQ(lines[0], line);
  // The two spaces after x9 are the padding that matches the width of x10.
  EXPECT_NE(std::string::npos, drawing.find(" \xB3 \xB3 x9  \xB3   \xB3 -5/7\t \xB3\n"));
}

// The known term starts at column 22. One character would tab to 24, but "1/4" ends at 25 and tabs
// to 32, so the corner lines need a second tab to get there.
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
  // The wide entry takes 12 characters from column 8, ends at 20 and tabs to 24. The 4 below it
  // ends at 9 and needs two tabs to reach the same stop, and the corner lines take three from the
  // left edge.
  const double a[] = {1, -1234567, 3, 4};
  ConsoleFinta console("");
  stampaMatrice(std::cout, a, 2);
  EXPECT_EQ(
      "\xDA\t\t\t \xBF\n"
      "\xB3 1\t-1.23457e+06\t \xB3\n"
      "\xB3 3\t4\t\t \xB3\n"
      "\xC0\t\t\t \xD9\n",
      console.output());
  // The longest entry, 123456789/2, falls in the first column, so every later column must shift
  // with it in all rows.
  std::vector<Razionale> exact =
      esatti({"1/3", "-22/7", "5", "123456789/2", "0", "1", "-1", "2", "3"});
  ConsoleFinta again("");
  stampaMatrice(std::cout, exact.data(), 3);
  auto lines = glyphColumns(again.output());
  ASSERT_EQ(5u, lines.size());
  for (const auto& line : lines) EXPECT_EQ(lines[0], line) << again.output();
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
    // A block of 1 byte cannot hold a whole number and one of 40 splits the lines, while 65536
    // bytes have room for the whole output.
    for (std::size_t capacity : {std::size_t{1}, std::size_t{40}, std::size_t{1} << 16}) {
      std::string written;
      {
        UscitaConsole output(
            [&written](const char* bytes, std::size_t size) { written.append(bytes, size); },
            per_riga, capacity);
        // Declared after the output block, so it is destroyed first and std::cout is not left on a
        // buffer that is gone. The bytes are compared only after both have ended, when nothing may
        // still be held back.
        ScambioBuffer guard(std::cout, &output);
        stampa(a.data(), b.data(), 4);
        stampa(b.data(), 4);
      }
      EXPECT_EQ(console.output(), written) << "capacity " << capacity << ", per riga " << per_riga;
    }
  }
}

}  // namespace
