/*
 * Checks how typed text becomes numbers, from one character up to a whole linear system. The
 * parsers are called directly on strings; above them prendiRiga takes one line of input, prendi
 * turns it into a number, and the matrix and row readers prompt, read and ask again after a
 * refusal. The readers work on std::cin and std::cout, which the tests share, so input comes from
 * a ConsoleFinta or from a buffer swapped in for one scope. End of input is kept apart from a
 * refusal: the line readers report it as an outcome of their own, and inputFinito tells it after a
 * read.
 */
#include "input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console_fixture.hpp"
#include "esatto.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IsSpace, OnlySpaceTabAndLineFeed) {
  for (int c = 0; c < 256; ++c) {
    // A carriage return is not a space, which is why the parsers below refuse "12\r"; dropping the
    // CR of a CRLF is left to the reading side. The loop covers all 256 bytes because those from
    // 128 up become negative where char is signed.
    bool expected = c == ' ' || c == '\t' || c == '\n';
    EXPECT_EQ(expected, isSpace(static_cast<char>(c))) << "byte " << c;
  }
}

// The value holds for refused lines too: interpretaIntero writes -1 when it refuses.
struct IntegerCase {
  const char* line;
  bool accepted;
  int value;
};

// A sign may stand apart from its digits, and a line with no digit at all counts as 0. The
// accepted range is symmetric: -2147483648 would fit an int but is refused like 2147483648.
// 4294967298 is there because, cut to 32 bits, it would pass for 2.
TEST(InterpretaIntero, Grammar) {
  const IntegerCase cases[] = {
      {"12", true, 12},
      {"  -7  ", true, -7},
      {"- 7", true, -7},
      {"+5", true, 5},
      {"\t3\t", true, 3},
      {"007", true, 7},
      {"-0", true, 0},
      {"+", true, 0},
      {"-", true, 0},
      {"", true, 0},
      {"   ", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483647", true, -2147483647},
      {"1 2", false, -1},
      {"12a", false, -1},
      {"+-5", false, -1},
      {"--5", false, -1},
      {"- -5", false, -1},
      {"3.0", false, -1},
      {"1e3", false, -1},
      {"12\r", false, -1},
      {"\xB3", false, -1},
      // Beyond 32 bits the line is refused, never wrapped round.
      {"2147483648", false, -1},
      {"-2147483648", false, -1},
      {"4294967298", false, -1},
      {"99999999999999999999", false, -1},
  };
  for (const auto& c : cases) {
    // The start value 12345 is the answer to no case, so a parser that returns without writing is
    // caught.
    int value = 12345;
    EXPECT_EQ(c.accepted, interpretaIntero(c.line, &value)) << '"' << c.line << '"';
    EXPECT_EQ(c.value, value) << '"' << c.line << '"';
  }
}

struct RealCase {
  std::string line;
  bool accepted;
  double value;  // compared bit for bit; any NaN matches any NaN
};

// The value is built as mantissa times power of ten, and the expected numbers follow those steps,
// not the nearest double to the text. So 0.001e309 is infinity, although 1e306 would fit: the
// power overflows first, and 0.001 times infinity stays infinite. In the same way 0e309 is zero
// times infinity, a NaN. A lone "-" gives negative zero, as the sign is kept even without digits.
TEST(InterpretaReale, Grammar) {
  const RealCase cases[] = {
      {"", true, 0.0},
      {" \t ", true, 0.0},
      {"42", true, 42.0},
      {"  -42  ", true, -42.0},
      {"- 7", true, -7.0},
      {"+7", true, 7.0},
      {"3.25", true, 3.25},
      {"3,25", true, 3.25},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {".", true, 0.0},
      {"-", true, -0.0},
      {"-0", true, -0.0},
      // Digit by digit: the tenth fractional digit weighs 10^-10.
      {"0.1234567891", true,
       0.1 + 2 / 100.0 + 3 / 1e3 + 4 / 1e4 + 5 / 1e5 + 6 / 1e6 + 7 / 1e7 + 8 / 1e8 + 9 / 1e9 +
           1 / 1e10},
      {"2e3", true, 2000.0},
      {"2E+3", true, 2000.0},
      {"-2e3", true, -2000.0},
      {"2e-3", true, std::pow(10.0, -3) * 2},
      {"-2e-3", true, -(std::pow(10.0, -3) * 2)},
      {"2 e - 3 ", true, std::pow(10.0, -3) * 2},
      {"2,5e-1", true, std::pow(10.0, -1) * 2.5},
      {"1e", true, 1.0},
      {"1e-", true, 1.0},
      {"e5", true, 0.0},
      {"-e5", true, -0.0},
      {"1e308", true, 1e308},
      {"1e309", true, kInf},
      {"-1e309", true, -kInf},
      {"0.001e309", true, kInf},
      {"0e309", true, std::nan("")},
      // The exponent saturates instead of overflowing.
      {"1e99999999999", true, kInf},
      {"1e-99999999999", true, 0.0},
      {"0e99999999999", true, std::nan("")},
      {"-1e99999999999", true, -kInf},
      {"1.5.2", false, 0},
      {"1,5.2", false, 0},
      {"1 2", false, 0},
      {"1. 5", false, 0},
      {"--1", false, 0},
      {"- -1", false, 0},
      {"1-", false, 0},
      {"5x", false, 0},
      {"0x10", false, 0},
      {"2e3 4", false, 0},
      {"2e 3 4", false, 0},
      {"2e3.5", false, 0},
      {"2e3,5", false, 0},
      {"2e--3", false, 0},
      {"2ee3", false, 0},
      {"1\r", false, 0},
      {"\xE0", false, 0},
  };
  for (const auto& c : cases) {
    double value = 99.0;
    bool accepted = interpretaReale(c.line.c_str(), &value);
    EXPECT_EQ(c.accepted, accepted) << '"' << c.line << '"';
    // For a refused real only the return value is checked; what is left in the variable is not
    // part of this test, unlike the -1 of interpretaIntero.
    if (!c.accepted || !accepted) continue;
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(value)) << '"' << c.line << '"';
    } else {
      // With plain == a lost minus sign on zero would go unseen, since -0.0 equals 0.0; the bits
      // also show an error in the last place.
      EXPECT_EQ(bits(c.value), bits(value)) << '"' << c.line << "\" gave " << value;
    }
  }
}

TEST(InterpretaReale, LongFractionKeepsItsLastDigit) {
  // The 32nd fractional digit still counts, though its scale is no longer
  // exact after so many products.
  double value = 0;
  ASSERT_TRUE(interpretaReale(("0." + std::string(31, '0') + "1").c_str(), &value));
  EXPECT_NEAR(1.0, value / 1e-32, 1e-14);
  // Without an exponent even the longest mantissa stays finite.
  ASSERT_TRUE(interpretaReale(("1" + std::string(198, '0')).c_str(), &value));
  // The line has 199 characters, as many as prendiRiga lets through, so no mantissa typed at the
  // console grows beyond about 1e199, far below the double limit near 1.8e308.
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_NEAR(1.0, value / 1e198, 1e-12);
}

// The parser may reach its result by another way, but it must round exactly as this plain loop
// does, bit for bit.
TEST(InterpretaReale, EachFractionalDigitAsItsDivisionGivesIt) {
  // The reference: digit by digit, each divided by its scale at run time.
  auto byDivision = [](int whole, const std::string& fraction) {
    double running = whole;
    double scale = 1.0;
    for (char c : fraction) {
      // For 3 and "25" the scale goes 10, 100 and the sum 3 + 2/10, then + 5/100. Each step
      // rounds, so adding in another order, or dividing 25 by 100 at once, could change the last
      // bit.
      scale = scale * 10;
      running = running + (c - '0') / scale;
    }
    return running;
  };
  std::vector<std::pair<int, std::string>> cases;
  // Every digit at every place, up to where the scale is no longer exact.
  for (std::size_t place = 1; place <= 30; ++place) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      // After zeros the digit's own quotient is seen alone; after 7.333... the same digit is added
      // to a sum that has already been rounded. 10^22 is the last power of ten a double holds
      // exactly, so places 23 to 30 test scales that are themselves rounded.
      cases.emplace_back(0, std::string(place - 1, '0') + digit);
      cases.emplace_back(7, std::string(place - 1, '3') + digit);
    }
  }
  // The fixed seed gives the same 200 fractions, of 1 to 40 digits, on every run, so a failure can
  // be repeated.
  std::mt19937 random(17);
  for (int i = 0; i < 200; ++i) {
    std::string fraction(random() % 40 + 1, '0');
    for (char& c : fraction) c = static_cast<char>('0' + random() % 10);
    cases.emplace_back(static_cast<int>(random() % 100), fraction);
  }
  for (const auto& [whole, fraction] : cases) {
    std::string line = std::to_string(whole) + "." + fraction;
    double value = 0;
    ASSERT_TRUE(interpretaReale(line.c_str(), &value)) << line;
    EXPECT_EQ(bits(byDivision(whole, fraction)), bits(value)) << line;
  }
}

// The limit counts the characters before the line feed; the buffer needs one more for the closing
// NUL. The lines are 199, 200, 251 and 2 characters long, so both the first refused length and one
// far beyond it are met.
TEST(PrendiRiga, LineLengths) {
  std::string exact(kRigaMassima, '7');
  std::string longer(kRigaMassima + 1, '7');
  ConsoleFinta console(exact + "\n" + longer + "\n" + std::string(250, '0') + "5\n12\n");
  char line[kRigaMassima + 1];
  EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
  EXPECT_EQ(exact, line);
  // Too long: refused and consumed whole, and the input stays usable.
  EXPECT_EQ(EsitoRiga::troppoLunga, prendiRiga(line));
  EXPECT_STREQ("", line);
  EXPECT_EQ(EsitoRiga::troppoLunga, prendiRiga(line));
  EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
  EXPECT_STREQ("12", line);
  // Everything has been consumed by now, yet the end is not reported: it is found only by a read
  // that meets it.
  EXPECT_FALSE(inputFinito());
}

TEST(PrendiRiga, EndOfInput) {
  // The last line needs no line feed; the read after it finds the end, and so
  // does every later one.
  ConsoleFinta console("1\nlast");
  char line[kRigaMassima + 1];
  EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
  EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
  EXPECT_STREQ("last", line);
  EXPECT_FALSE(inputFinito());
  // The end is lasting: repeated reads give the same outcome and leave an empty string, not the
  // text of the last line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EsitoRiga::finita, prendiRiga(line));
    EXPECT_STREQ("", line);
    EXPECT_TRUE(inputFinito());
  }
}

// Two things are true of the first read here, a line too long and no line feed before the end. The
// length wins, and the end is reported by the next read.
TEST(PrendiRiga, TooLongLastLineThenEnd) {
  ConsoleFinta console(std::string(300, '1'));
  char line[kRigaMassima + 1];
  EXPECT_EQ(EsitoRiga::troppoLunga, prendiRiga(line));
  EXPECT_EQ(EsitoRiga::finita, prendiRiga(line));
}

// What a run of reads gives: each outcome, its line, and whether the input
// was found ended.
struct Lettura {
  EsitoRiga outcome;
  std::string line;
  bool ended;
  // Lets two whole vectors of reads be compared with a single EXPECT_EQ.
  bool operator==(const Lettura&) const = default;
};

// GoogleTest prints a Lettura through this operator when a comparison fails; the outcome shows as
// its number.
std::ostream& operator<<(std::ostream& out, const Lettura& read) {
  return out << static_cast<int>(read.outcome) << " \"" << read.line << "\" " << read.ended;
}

// Reads from whatever buffer std::cin holds at the moment, so the caller must have swapped it in
// first. The line buffer is new and uninitialised at each turn: every outcome, the end included,
// has to leave a terminated string in it.
std::vector<Lettura> letture(std::size_t count) {
  std::vector<Lettura> reads;
  for (std::size_t i = 0; i < count; ++i) {
    char line[kRigaMassima + 1];
    EsitoRiga outcome = prendiRiga(line);
    // The end is asked for right after its own read, as the next one could change the answer. The
    // line is copied only up to its first NUL, so what follows a NUL inside a line is not
    // compared.
    reads.push_back({outcome, line, inputFinito()});
  }
  return reads;
}

// The same bytes are read twice, once from a plain string buffer as the reference and then from an
// IngressoTesto, and each read must agree in outcome, text and end. The inputs gather around the
// limit of 199, with and without a CR before the line feed, where a count that includes the CR
// would go wrong.
TEST(PrendiRiga, FromTheBlockAsThroughTheStream) {
  const std::string inputs[] = {
      "",
      "1\n",
      "  -3,25 \r\n+ 2e-3\n1 E +5\r\n",
      "12\r\r\nx\r",
      std::string("a\0b\n\n", 5) + "\n",
      std::string(199, '7') + "\n1\n",
      std::string(199, '7') + "\r\n1",
      std::string(198, '7') + "\r\r\n-1\n",
      std::string(200, '7') + "\n1\n",
      std::string(201, '7') + "\r\n-2\n",
      std::string(450, '1'),
      std::string(199, '1'),
      "2\n" + std::string(200, '1'),
  };
  for (const std::string& in : inputs) {
    // Through the stream: std::cin on a plain buffer of the very bytes that
    // the console's input gives.
    std::string text;
    {
      IngressoTesto input(fonteDa(in));
      std::istream stream(&input);
      // get returns an int so that EOF stays distinct from the byte 0xFF.
      for (int c; (c = stream.get()) != EOF;) text += static_cast<char>(c);
    }
    // There is at most one line more than there are line feeds, so three extra reads go at least
    // twice past the end. The empty input, for example, is read three times.
    std::size_t count = static_cast<std::size_t>(std::count(in.begin(), in.end(), '\n')) + 3;
    std::vector<Lettura> expected;
    {
      std::stringbuf plain(text);
      ScambioBuffer guard(std::cin, &plain);
      // The end-of-input state belongs to std::cin and not to the buffer, so it is cleared around
      // each swap and cannot carry over into the next run.
      std::cin.clear();
      expected = letture(count);
    }
    std::cin.clear();
    // From the block, read whole or in pieces.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
      // Every input runs through four piece sizes and three capacities. Pieces of one byte make a
      // CR and its line feed arrive apart, and a capacity of 2 is far below the length of a full
      // line.
      for (std::size_t capacity : {std::size_t{2}, std::size_t{64}, std::size_t{1} << 16}) {
        IngressoTesto input(fonteDa(in, block), capacity);
        {
          ScambioBuffer guard(std::cin, &input);
          std::cin.clear();
          EXPECT_EQ(expected, letture(count)) << "block " << block << ", capacity " << capacity
                                              << ", input of " << in.size() << " bytes";
        }
        std::cin.clear();
      }
    }
  }
}

// The source notes how many writes have reached the console when it is first asked for input. With
// per_riga the prompt must already be out, or the user would face a blank line; without it, the
// prompt may stay in the buffer.
TEST(PrendiRiga, ShowsThePromptFirstOnALineConsole) {
  for (bool per_riga : {true, false}) {
    std::vector<std::string> writes;
    // 99 is neither of the expected counts, so the test also fails if the source is never called.
    std::size_t written_before_reading = 99;
    UscitaConsole output(
        [&writes](const char* bytes, std::size_t size) { writes.emplace_back(bytes, size); },
        per_riga, 64);
    // Gives "4\n" once and then 0 bytes, which is the end. The lambda is mutable because done is
    // its own state, kept between calls.
    IngressoTesto input([&, done = false](char* buffer, std::size_t) mutable -> std::size_t {
      if (done) return 0;
      done = true;
      written_before_reading = writes.size();
      std::memcpy(buffer, "4\n", 2);
      return 2;
    });
    {
      // The guards live in an inner block, so std::cout and std::cin have their own buffers back
      // before output and input are destroyed.
      ScambioBuffer out(std::cout, &output);
      ScambioBuffer in(std::cin, &input);
      std::cin.clear();
      std::cout << "a(0,0) = ";
      double value = 0;
      EXPECT_TRUE(prendi(&value));
      EXPECT_EQ(4.0, value);
    }
    std::cin.clear();
    // In blocks the prompt waits for the block: a file's reader is not waiting.
    EXPECT_EQ(per_riga ? 1u : 0u, written_before_reading) << "per riga " << per_riga;
  }
}

TEST(Prendi, LinesAsTheReadersSeeThem) {
  // CRLF ends a line like LF; a lone CR stays and spoils the line; a NUL ends
  // the text that the parser sees; an over-long line is refused.
  ConsoleFinta console(std::string("12\r\n3\r4\n12") + '\0' + "abc\n" + std::string(200, '1') +
                       "\n-7\n");
  int value = 0;
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(12, value);
  EXPECT_FALSE(prendi(&value));
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(12, value);
  EXPECT_FALSE(prendi(&value));
  EXPECT_EQ(-1, value);
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(-7, value);
  // After the end every read gives 0.
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(0, value);
  double real = 5.0;
  EXPECT_TRUE(prendi(&real));
  EXPECT_EQ(bits(0.0), bits(real));
}

TEST(Prendi, RealRefusesOverLongLine) {
  // The number is well formed but 201 characters long, so its length alone makes it refused. The
  // line after it is read normally, its CR dropped.
  ConsoleFinta console("0." + std::string(198, '0') + "1\n2,5\r\n");
  double value = 0;
  EXPECT_FALSE(prendi(&value));
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(2.5, value);
}

// "due" is refused at a(0,1), and the same entry is asked for again while a(0,0) keeps its 2.
// Values go in by rows, a[i * n + j], and the terms must be read after the matrix because both
// take from one input. The prompts run together since the typed line feeds are not part of the
// output.
TEST(PrendiMatrice, AsksAgainForARefusedEntry) {
  ConsoleFinta console("2\ndue\n1\n1\n3\n3\n5\n");
  double a[4] = {};
  double b[2] = {};
  EXPECT_EQ(Inserimento::letti, prendiMatrice(a, 2));
  EXPECT_EQ(Inserimento::letti, prendiNoti(b, 2));
  EXPECT_EQ(
      "Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n"
      "a(0,0) = a(0,1) = \nValore inserito non valido\n\na(0,1) = a(1,0) = a(1,1) = "
      "Inserisci il vettore dei termini noti:\nb(0) = b(1) = ",
      console.output());
  const double expected_a[] = {2, 1, 1, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected_a[i], a[i]);
  EXPECT_EQ(3.0, b[0]);
  EXPECT_EQ(5.0, b[1]);
}

TEST(PrendiMatrice, WritesIndicesInFull) {
  // An empty line is an accepted 0, so line feeds alone fill the 11 by 11 matrix. Eleven is the
  // smallest size with an index of two digits.
  ConsoleFinta console(std::string(121 * 2, '\n'));
  double a[121];
  EXPECT_EQ(Inserimento::letti, prendiMatrice(a, 11));
  EXPECT_NE(std::string::npos, console.output().find("a(9,10) = a(10,0) = "));
  EXPECT_NE(std::string::npos, console.output().find("a(10,10) = "));
}

TEST(PrendiMatrice, AbsentArraysReadNothing) {
  ConsoleFinta console("1\n");
  // The cast gives the element type, which a bare nullptr does not carry.
  EXPECT_EQ(Inserimento::assente, prendiMatrice(static_cast<double*>(nullptr), 3));
  EXPECT_EQ(Inserimento::assente, prendiNoti(static_cast<double*>(nullptr), 3));
  EXPECT_EQ(
      "Indirizzo = 0\n"
      "Impossibile continuare l'esecuzione: memoria insufficiente.\n"
      "Impossibile continuare l'esecuzione: memoria insufficiente.\n",
      console.output());
  // The 1 is still there to be read, so neither refusal has consumed any input.
  int value = 0;
  EXPECT_TRUE(prendi(&value));
  EXPECT_EQ(1, value);
}

// The unfinished "x" is still a line: it is refused, the prompt is repeated, and only then is the
// end found. The closing message starts with a line feed because the cursor is still on the
// prompt's line.
TEST(PrendiMatrice, EndOfInputStopsTheEntry) {
  const char* kEnded = "\nInput terminato prima di aver inserito tutti i valori.\n";
  {
    // Ends at a repeated prompt: no further prompt is written.
    ConsoleFinta console("1\nx");
    double a[4];
    EXPECT_EQ(Inserimento::inputFinito, prendiMatrice(a, 2));
    EXPECT_EQ(std::string("Inserirsci gli elementi della matrice dei coefficienti delle "
                          "incognite:\na(0,0) = a(0,1) = \nValore inserito non valido\n\n"
                          "a(0,1) = ") +
                  kEnded,
              console.output());
  }
  {
    ConsoleFinta console("1\n");
    double b[2];
    EXPECT_EQ(Inserimento::inputFinito, prendiNoti(b, 2));
    EXPECT_EQ(std::string("Inserisci il vettore dei termini noti:\nb(0) = b(1) = ") + kEnded,
              console.output());
  }
}

struct CasoEsatto {
  const char* line;
  const char* value;  // null: refused
};

// The start value shows up in the comparison if the parser accepts without writing. The check is
// an EXPECT because an ASSERT returns without a value, which only a void function allows.
Razionale valore(const char* text) {
  Razionale value = 12345;
  EXPECT_TRUE(interpretaEsatto(text, &value)) << text;
  return value;
}

// Results are in lowest terms with the sign on top, so 6/4 is 3/2 and -1/-3 is 1/3, and there is
// no negative zero. A missing numerator counts as 0, as in "/5", whereas "5/" in the next test is
// refused, its missing denominator being 0 too. Leading zeros in an exponent do not count towards
// its bound.
TEST(InterpretaEsatto, Grammar) {
  const CasoEsatto cases[] = {
      {"", "0"},
      {" \t ", "0"},
      {"42", "42"},
      {"  -42  ", "-42"},
      {"- 7", "-7"},
      {"0.1", "1/10"},
      {"3,25", "13/4"},
      {".5", "1/2"},
      {"5.", "5"},
      {".", "0"},
      {"-0", "0"},
      {"2e3", "2000"},
      {"2E+3", "2000"},
      {"-2e-3", "-1/500"},
      {"2 e - 3 ", "1/500"},
      {"2,5e-1", "1/4"},
      {"1e", "1"},
      {"e5", "0"},
      {"0.1234567891", "1234567891/10000000000"},
      {"1e1000", nullptr},  // filled in below
      {"1e-1000", nullptr},
      {"1e0000000000000000000000001", "10"},
      {"1/3", "1/3"},
      {" 1 / 3 ", "1/3"},
      {"-1/-3", "1/3"},
      {"6/4", "3/2"},
      {"0.5/0,25", "2"},
      {"1e2/1e3", "1/10"},
      {"/5", "0"},
      {"007/014", "1/2"},
  };
  for (const auto& c : cases) {
    // These two lines are accepted; their values, with a thousand zeros, are compared below with a
    // computed power.
    if (c.value == nullptr) continue;
    EXPECT_EQ(c.value, testoEsatto(valore(c.line))) << '"' << c.line << '"';
  }
  // 1000 is the largest exponent accepted in either direction; 1001 and -1001 are among the
  // refusals.
  Razionale big = boost::multiprecision::pow(boost::multiprecision::cpp_int(10), 1000);
  EXPECT_EQ(big, valore("1e1000"));
  EXPECT_EQ(1 / big, valore("1e-1000"));
}

TEST(InterpretaEsatto, Refusals) {
  const char* refused[] = {
      "1/0",   "5/",     "1/0.0",  "0/0",    "1/2/3",  "1e1001", "1e-1001",
      "1e999999999", "1e99999999999999999999", "1.5.2", "1 2",   "1. 5",  "--1",
      "1-",    "5x",     "0x10",   "2e3 4",  "2e3.5",  "2e--3",  "2ee3",  "1\r",
      "1/2\r", "1//2",   "1/2e.5", "\xB3",   "1/ 2 3", "1 /2/",
  };
  for (const char* line : refused) {
    Razionale value = 7;
    EXPECT_FALSE(interpretaEsatto(line, &value)) << '"' << line << '"';
    // Unlike interpretaIntero, which leaves -1, the exact parser writes nothing on refusal, even
    // when the first part of the line was good, as in "1/2/3".
    EXPECT_EQ(7, value) << "written on refusal: \"" << line << '"';
  }
  // The refusal is not slow: the exponent stops at its bound.
  Razionale value;
  EXPECT_FALSE(interpretaEsatto(("1e" + std::string(190, '9')).c_str(), &value));
}

// An accepted case has n + 1 values, at least two, so an empty list is free to mean a refusal.
struct CasoEquazione {
  const char* line;
  int n;
  std::vector<double> values;  // the coefficients, then the term; empty: refused
};

// Blanks separate the fields, and there must be exactly n + 1 of them. The comma is a decimal
// sign, not a separator: "2,3,8" is one field with two decimal signs. Fractions are refused for
// reals and accepted for exact values in the next test.
TEST(InterpretaEquazione, RealRows) {
  const CasoEquazione cases[] = {
      {"2 3 8", 2, {2, 3, 8}},
      {"  2\t3   8  ", 2, {2, 3, 8}},
      {"-1,5 2e3 +4", 2, {-1.5, 2000, 4}},
      {"5 7", 1, {5, 7}},
      {"1 2 3 4", 3, {1, 2, 3, 4}},
      {".5 5. -0", 2, {0.5, 5, -0.0}},
      {"1e999 0 1", 2, {kInf, 0, 1}},
      {"2 3", 2, {}},
      {"2 3 8 9", 2, {}},
      {"", 1, {}},
      {" \t ", 1, {}},
      {"2 x 8", 2, {}},
      {"2 3 8x", 2, {}},
      {"2,3,8", 2, {}},
      // A field without a digit is a slip, though alone on a line it is 0.
      {"2 - 3 8", 3, {}},
      {"2 . 8", 2, {}},
      {"2 -e 8", 2, {}},
      {"1/2 3 4", 2, {}},
      {"2 3 8\r", 2, {}},
      {"1.5.2 3 4", 2, {}},
  };
  for (const auto& c : cases) {
    std::vector<double> row(static_cast<std::size_t>(c.n), 99.0);
    double term = 99.0;
    EXPECT_EQ(!c.values.empty(), interpretaEquazione(c.line, c.n, row.data(), &term))
        << '"' << c.line << '"';
    if (c.values.empty()) {
      // A refused line leaves the row as it was.
      for (double v : row) EXPECT_EQ(99.0, v) << '"' << c.line << '"';
      EXPECT_EQ(99.0, term) << '"' << c.line << '"';
      continue;
    }
    // With the term appended, the row has the same order as the expected values and one loop
    // checks them all.
    row.push_back(term);
    for (std::size_t j = 0; j < row.size(); ++j) {
      EXPECT_EQ(bits(c.values[j]), bits(row[j])) << '"' << c.line << "\" value " << j;
    }
  }
}

// Within a row a fraction must be written without blanks: "1 / 2 3" splits into four fields,
// although interpretaEsatto alone accepts " 1 / 3 ".
TEST(InterpretaEquazione, ExactRows) {
  const struct {
    const char* line;
    int n;
    std::vector<const char*> values;  // empty: refused
  } cases[] = {
      {"1/2 -3/4 5", 2, {"1/2", "-3/4", "5"}},
      {"0.1 2,5e-1 1e3/7", 2, {"1/10", "1/4", "1000/7"}},
      {"6/4 -1/-3", 1, {"3/2", "1/3"}},
      {"1 / 2 3", 2, {}},
      {"1/0 1 1", 2, {}},
      {"1e1001 1 1", 2, {}},
      {"1/2 1", 2, {}},
  };
  for (const auto& c : cases) {
    std::vector<Razionale> row(static_cast<std::size_t>(c.n), Razionale(7));
    Razionale term = 7;
    EXPECT_EQ(!c.values.empty(), interpretaEquazione(c.line, c.n, row.data(), &term))
        << '"' << c.line << '"';
    row.push_back(term);
    for (std::size_t j = 0; j < row.size(); ++j) {
      // On refusal each coefficient and the term must still be 7, so nothing is written before the
      // whole line has proved good.
      EXPECT_EQ(c.values.empty() ? "7" : c.values[j], testoEsatto(row[j]))
          << '"' << c.line << "\" value " << j;
    }
  }
}

// Each of the n + 1 values needs at least one digit and n blanks go between them, 2n + 1
// characters in all. For n = 99 that is 199, the limit; 100 unknowns would need 201.
TEST(InterpretaEquazione, LongestRowIsTheLongestLine) {
  // 99 unknowns fill a line of 199 characters: 100 digits and 99 blanks.
  EXPECT_EQ(99, kIncogniteRigaMassime);
  std::string line = "1";
  for (int j = 0; j < kIncogniteRigaMassime; ++j) line += " 2";
  EXPECT_EQ(kRigaMassima, line.size());
  std::vector<double> row(kIncogniteRigaMassime);
  double term = 0;
  EXPECT_TRUE(interpretaEquazione(line.c_str(), kIncogniteRigaMassime, row.data(), &term));
  EXPECT_EQ(1.0, row[0]);
  EXPECT_EQ(2.0, term);
}

const char* const kRigheIntestazione =
    "Inserisci le righe del sistema: coefficienti e termine noto separati da spazi:\n";

// Four lines are refused in turn, for too few values, too many, a bad field and excess length, so
// the first row is prompted five times. Only accepted lines are stored, as they were typed: "3,5
// 4e0 6" keeps its comma and exponent.
TEST(PrendiRighe, AsksAgainForARefusedRow) {
  ConsoleFinta console("1 2\n1 2 5 7\n1 x 5\n" + std::string(250, '1') + "\n1 2 5\n3,5 4e0 6\n");
  double a[4] = {};
  double b[2] = {};
  std::vector<std::string> lines;
  EXPECT_EQ(Inserimento::letti, prendiRighe(a, b, 2, &lines));
  const std::string bad = "\nValore inserito non valido\n\n";
  const std::string row0 = "riga 0 (a(0,0) a(0,1) b(0)) = ";
  EXPECT_EQ(kRigheIntestazione + row0 + bad + row0 + bad + row0 + bad + row0 + bad + row0 +
                "riga 1 (a(1,0) a(1,1) b(1)) = ",
            console.output());
  const double expected_a[] = {1, 2, 3.5, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected_a[i], a[i]);
  EXPECT_EQ(5.0, b[0]);
  EXPECT_EQ(6.0, b[1]);
  EXPECT_EQ((std::vector<std::string>{"1 2 5", "3,5 4e0 6"}), lines);
}

TEST(PrendiRighe, PromptsNameTheRowsValues) {
  {
    ConsoleFinta console("2 3\n");
    double a[1], b[1];
    std::vector<std::string> lines;
    EXPECT_EQ(Inserimento::letti, prendiRighe(a, b, 1, &lines));
    EXPECT_EQ(kRigheIntestazione + std::string("riga 0 (a(0,0) b(0)) = "), console.output());
  }
  {
    std::string row = "1/2";
    for (int j = 0; j < 11; ++j) row += " 1";
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += row + "\n";
    ConsoleFinta console(rows);
    Razionale a[121], b[11];
    std::vector<std::string> lines;
    EXPECT_EQ(Inserimento::letti, prendiRighe(a, b, 11, &lines));
    // Index 110 is row 10, column 0, as 10 * 11 + 0; the first value of the last row has landed in
    // its place.
    EXPECT_EQ(Razionale(1, 2), a[110]);
    EXPECT_NE(std::string::npos, console.output().find("riga 10 (a(10,0) ... a(10,10) b(10)) = "));
  }
}

TEST(PrendiRighe, EndOfInputAndAbsentArrays) {
  {
    ConsoleFinta console("1 2 5\n3 4 6");
    double a[4], b[2];
    std::vector<std::string> lines;
    // A last line without its line feed is read.
    EXPECT_EQ(Inserimento::letti, prendiRighe(a, b, 2, &lines));
  }
  {
    ConsoleFinta console("1 2 5\n");
    double a[4], b[2];
    std::vector<std::string> lines;
    EXPECT_EQ(Inserimento::inputFinito, prendiRighe(a, b, 2, &lines));
    EXPECT_EQ(kRigheIntestazione + std::string("riga 0 (a(0,0) a(0,1) b(0)) = riga 1 (a(1,0) "
                                               "a(1,1) b(1)) = \nInput terminato prima di "
                                               "aver inserito tutti i valori.\n"),
              console.output());
  }
  {
    ConsoleFinta console("1 2\n");
    double b[1];
    std::vector<std::string> lines;
    // The absent matrix is found before the heading is written, so the message is the whole
    // output.
    EXPECT_EQ(Inserimento::assente, prendiRighe(nullptr, b, 1, &lines));
    EXPECT_EQ("Impossibile continuare l'esecuzione: memoria insufficiente.\n", console.output());
  }
}

// Only row 1 may change, that is a[2], a[3], b[1] and lines[1]; its old values stay until an
// acceptable line comes. The heading is not shown again.
TEST(CorreggiRiga, TypesOneRowAgain) {
  ConsoleFinta console("1 2\n7 8 9\n");
  double a[4] = {1, 2, 3, 4};
  double b[2] = {5, 6};
  std::vector<std::string> lines{"1 2 5", "3 4 6"};
  EXPECT_EQ(Inserimento::letti, correggiRiga(a, b, 2, 1, &lines));
  EXPECT_EQ("riga 1 (a(1,0) a(1,1) b(1)) = \nValore inserito non valido\n\n"
            "riga 1 (a(1,0) a(1,1) b(1)) = ",
            console.output());
  const double expected_a[] = {1, 2, 7, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected_a[i], a[i]);
  EXPECT_EQ(5.0, b[0]);
  EXPECT_EQ(9.0, b[1]);
  EXPECT_EQ((std::vector<std::string>{"1 2 5", "7 8 9"}), lines);
}

// With two rows the valid answers are 0 and 1. A blank line and the end of input both give -1, so
// a typed -1 has to be refused, and a blank line must not be taken for the 0 that interpretaIntero
// makes of it.
TEST(ChiediCorrezione, ARowNumberOrAnEmptyLine) {
  const std::string question = "Riga da correggere (invio per proseguire): ";
  const std::string bad = "\nValore inserito non valido\n\n";
  const struct {
    std::string input;
    int answer;
    std::string output;
  } cases[] = {
      {"1\n", 1, question},
      {" 0 \n", 0, question},
      {"\n", -1, question},
      {" \t \n", -1, question},
      {"", -1, question},
      {"x\n2\n-1\n" + std::string(250, '1') + "\n1\n", 1,
       question + bad + question + bad + question + bad + question + bad + question},
  };
  for (const auto& c : cases) {
    ConsoleFinta console(c.input);
    EXPECT_EQ(c.answer, chiediCorrezione(2)) << c.input;
    EXPECT_EQ(c.output, console.output()) << c.input;
  }
}

// A system typed as text (the page's paste and text box): each row's values
// as they would be typed one per line, or the refusal that names the fault.
TEST(LeggiTesto, RowsOfValuesAndEquations) {
  using Righe = std::vector<std::vector<std::string>>;
  struct Case {
    const char* text;
    Righe rows;             // empty: refused
    const char* said = "";  // the start of the refusal
    char lettera = '\0';
  };
  // Unknowns go to the left and constants to the right: "2x + 3 = 5" becomes 2 and 5 - 3 = 2, and
  // "x = y" becomes 1, -1, 0. An unknown missing from an equation gets 0. The letter k is accepted
  // as a coefficient only when the case passes it as lettera; the same kind of equation without it
  // is refused.
  const Case cases[] = {
      {"1 2 5\n3 4 6", {{"1", "2", "5"}, {"3", "4", "6"}}},
      {"1\t2\t5\r\n3\t4\t6\r\n\n", {{"1", "2", "5"}, {"3", "4", "6"}}},
      {"1; -2,5 ;3", {{"1", "-2,5", "3"}}},
      {"2x + 3y = 5\nx \xE2\x88\x92 y = 1", {{"2", "3", "5"}, {"1", "-1", "1"}}},
      {"3x - z = 0\ny + z = 2\nx + y + z = 6",
       {{"3", "0", "-1", "0"}, {"0", "1", "1", "2"}, {"1", "1", "1", "6"}}},
      {"x\xE2\x82\x81 + 2x\xE2\x82\x82 = 1\n-x_1 + x2 = 0.5", {{"1", "2", "1"}, {"-1", "1", "0.5"}}},
      {"1/2x + 0.5\xC2\xB7y = 3\nx - y = 1/3", {{"1/2", "0.5", "3"}, {"1", "-1", "1/3"}}},
      // Sides and repeats are summed as a student would before typing.
      {"2x + 3 = 5\nx - y = 1", {{"2", "0", "2"}, {"1", "-1", "1"}}},
      {"x + x = 2\nx = y", {{"2", "0", "2"}, {"1", "-1", "0"}}},
      {"\xC2\xBDx + \xC2\xBEy = 1\ny = 2", {{"1/2", "3/4", "1"}, {"0", "1", "2"}}},
      {"kx + y = 1\nx + ky = k", {{"k", "1", "1"}, {"1", "k", "k"}}, "", 'k'},
      {"x + w = 2\nx - y = 1", {}, "Nell'equazione \xAEx + w = 2\xAF non leggo il termine \xAEw\xAF"},
      {"x + y + z = 1\nx - y = 0", {}, "Il sistema ha 2 equazioni e 3 incognite"},
      {"x + y = 1\nx - y = 0\nx = 2", {}, "Il sistema ha 3 equazioni e 2 incognite"},
      {"x0 + x1 = 1\nx2 = 1", {}, "Le incognite si contano da 0 o da 1"},
      {"kx + y = 1\nx - y = 0", {}, "Nell'equazione \xAEkx + y = 1\xAF non leggo il termine \xAEkx\xAF"},
  };
  for (const Case& c : cases) {
    Righe rows;
    std::string problem;
    bool read = leggiTesto(c.text, 0, c.lettera, true, &rows, &problem);
    EXPECT_EQ(!c.rows.empty(), read) << c.text << ": " << problem;
    if (read) {
      EXPECT_EQ(c.rows, rows) << c.text;
    }
    // Finding the text at position 0 means that the message starts with it; the rest of the
    // wording is left free.
    EXPECT_EQ(0u, problem.find(c.said)) << c.text << ": " << problem;
  }
  // One equation of a grid of n unknowns, typed into a row's first cell.
  Righe rows;
  std::string problem;
  // The size 3 is given here, so a single equation is enough and x, which it never names, still
  // gets its 0. The 2z crosses the equals sign and becomes -2.
  ASSERT_TRUE(leggiTesto("y = 2z", 3, '\0', false, &rows, &problem)) << problem;
  EXPECT_EQ((Righe{{"0", "1", "-2", "0"}}), rows);
}

TEST(AggiungiEquazioni, CoefficientsFirstThenTheTerms) {
  Testi testi;
  aggiungiEquazioni({"1 2,5 5", " 3\t-4e1  1/3 "}, 2, &testi);
  // Each text is followed by a byte with its length, and both rows' coefficients come before the
  // two terms. The literals are split because a hex escape takes in every hex digit after it:
  // "\x01" joined to "2,5" would be read as another number.
  std::string expected = "1\x01" "2,5\x03" "3\x01" "-4e1\x04" "5\x01" "1/3\x03";
  EXPECT_EQ(expected, std::string(testi.inizio(), testi.fine()));
}

}  // namespace

namespace {

TEST(PotenzaDieci, AsTheCLibraryPowerGivesIt) {
  EXPECT_EQ(0.0, potenzaDieci(-2147483647));
  EXPECT_EQ(0.0, potenzaDieci(-324));
  // 10^-323 rounds to twice the smallest subnormal, about 4.94e-324, so half of it is that
  // subnormal. 10^-324 is less than half of it and rounds to 0.
  EXPECT_EQ(std::numeric_limits<double>::denorm_min(), potenzaDieci(-323) / 2);
  EXPECT_EQ(kInf, potenzaDieci(309));
  EXPECT_EQ(kInf, potenzaDieci(2147483647));
  // A double has 53 bits for the digits, and 5^22 still fits in them while 5^23 does not; up to
  // there the power must be exact and not merely close.
  for (int e = 0; e <= 22; ++e) {
    EXPECT_EQ(std::stod("1e" + std::to_string(e)), potenzaDieci(e)) << "exact up to 10^22";
  }
#ifdef __GLIBC__
  // The table is glibc's own pow, so the Linux build reads what it always has.
  for (int e = -400; e <= 400; ++e) EXPECT_EQ(bits(std::pow(10.0, e)), bits(potenzaDieci(e))) << e;
#endif
}

}  // namespace
