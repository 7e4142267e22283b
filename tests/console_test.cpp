#include "console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "console_fixture.hpp"
#include "input.hpp"
#include "platform.hpp"

namespace {

std::string leggiTutto(std::streambuf* source) {
  std::istream in(source);
  std::string text;
  for (int c; (c = in.get()) != EOF;) text += static_cast<char>(c);
  return text;
}

// The locale's codeset as POSIX looks it up: LC_ALL, LC_CTYPE, LANG, the
// first that is set and not empty.
TEST(LocaleUtf8, TheFirstVariableSetDecides) {
  const struct {
    const char *lc_all, *lc_ctype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "it_IT.utf8", true},
      {nullptr, nullptr, "it_IT.ISO-8859-1", false},
      {nullptr, nullptr, "C", false},
      {"C", nullptr, "C.UTF-8", false},
      {"", "it_IT.UTF-8", "C", true},
      {"", "", "en_US.Utf-8", true},
      {"POSIX", "C.UTF-8", "C.UTF-8", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf8, localeUtf8(c.lc_all, c.lc_ctype, c.lang))
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(IngressoTesto, DropsOnlyTheCarriageReturnOfCrLf) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\rb\n", "a\rb\n"}, {"\r\r\n", "\r\n"},
      {"x\r", "x\r"},           {"\n\r", "\n\r"},     {"", ""},
      {"\r", "\r"},             {"\r\n\r\n", "\n\n"}, {"1\r\r\r\n2", "1\r\r\n2"},
  };
  // Blocks of every size: a CR LF split across two reads is still one line end.
  for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
    for (std::size_t capacity : {std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
      for (const auto& c : cases) {
        IngressoTesto input(fonteDa(c.in, block), capacity);
        EXPECT_EQ(c.out, leggiTutto(&input))
            << "block " << block << ", capacity " << capacity << ", input " << c.in.size();
      }
    }
  }
}

TEST(IngressoTesto, StaysEndedOnceTheSourceEnds) {
  int reads = 0;
  IngressoTesto input([&reads](char* buffer, std::size_t) -> std::size_t {
    // A terminal may give more after an end of input; the program does not take it.
    if (reads++ == 1) return 0;
    buffer[0] = 'x';
    return 1;
  });
  EXPECT_EQ("x", leggiTutto(&input));
  std::istream again(&input);
  EXPECT_EQ(EOF, again.get());
  EXPECT_EQ(2, reads);
}

// What one read of a line gave: how it ended, how many bytes, which.
struct Presa {
  IngressoTesto::Fine end;
  std::string line;
  bool operator==(const Presa&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Presa& taken) {
  const char* ends[] = {"aCapo", "finito", "piena"};
  return out << ends[static_cast<int>(taken.end)] << " \"" << taken.line << '"';
}

// Every line of `in` as std::istream::getline(line, size + 1) takes it, with
// what follows a line that did not fit dropped by ignore(): the yardstick of
// leggiRiga and saltaRiga. After `piena`, whether ignore() found a line feed.
std::vector<Presa> perGetline(const std::string& in, std::size_t size, std::size_t block,
                              std::size_t capacity) {
  IngressoTesto input(fonteDa(in, block), capacity);
  std::istream stream(&input);
  std::vector<Presa> taken;
  std::vector<char> line(size + 1);
  for (;;) {
    stream.getline(line.data(), static_cast<std::streamsize>(line.size()));
    auto count = static_cast<std::size_t>(stream.gcount());
    if (!stream.fail()) {
      bool ended = stream.eof();
      taken.push_back({ended ? IngressoTesto::Fine::finito : IngressoTesto::Fine::aCapo,
                       std::string(line.data(), ended ? count : count - 1)});
      if (ended) break;
      continue;
    }
    if (stream.eof() && count == 0) {
      taken.push_back({IngressoTesto::Fine::finito, ""});
      break;
    }
    taken.push_back({IngressoTesto::Fine::piena, std::string(line.data(), count)});
    stream.clear();
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    taken.push_back({stream.eof() ? IngressoTesto::Fine::finito : IngressoTesto::Fine::aCapo, ""});
    if (stream.eof()) break;
  }
  return taken;
}

std::vector<Presa> perLeggiRiga(const std::string& in, std::size_t size, std::size_t block,
                                std::size_t capacity) {
  IngressoTesto input(fonteDa(in, block), capacity);
  std::vector<Presa> taken;
  std::vector<char> line(size + 1);
  for (;;) {
    std::size_t count = 12345;
    IngressoTesto::Fine end = input.leggiRiga(line.data(), size, &count);
    taken.push_back({end, std::string(line.data(), count)});
    if (end == IngressoTesto::Fine::finito) break;
    if (end == IngressoTesto::Fine::aCapo) continue;
    bool found = input.saltaRiga();
    taken.push_back({found ? IngressoTesto::Fine::aCapo : IngressoTesto::Fine::finito, ""});
    if (!found) break;
  }
  return taken;
}

TEST(IngressoTesto, LeggiRigaTakesWhatGetlineTakes) {
  const std::string inputs[] = {
      "",
      "\n",
      "abc",
      "abc\n",
      "a\r\nbb\r\n\r\n",
      "12345\n",             // exactly as long as the room
      "12345",               // as long, then the end
      "123456\n-7\n",        // one byte too long, then a line
      "1234567890abc\r\n8",  // far too long, then a last line without its end
      "123456",
      "x\r",
      "\r\r\n\r",
      std::string("1\0002\n3", 5),
      std::string(300, '9') + "\n2,5e-3\n",
      // A line feed at every place of a word of eight bytes.
      "\n1\n12\n123\n1234\n12345\n123456\n1234567\n12345678\n123456789\n",
  };
  // Lines split across reads and blocks of every size, and rooms around the lines' lengths.
  for (std::size_t block :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, SIZE_MAX}) {
    for (std::size_t capacity :
         {std::size_t{2}, std::size_t{3}, std::size_t{64}, std::size_t{1} << 16}) {
      for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{199}}) {
        for (const std::string& in : inputs) {
          EXPECT_EQ(perGetline(in, size, block, capacity), perLeggiRiga(in, size, block, capacity))
              << "block " << block << ", capacity " << capacity << ", room " << size
              << ", input of " << in.size() << " bytes";
        }
      }
    }
  }
}

TEST(IngressoTesto, DiFindsOnlyItself) {
  IngressoTesto input(fonteDa("1\n"));
  std::istream stream(&input);
  EXPECT_EQ(&input, IngressoTesto::di(stream));
  std::stringbuf other("1\n");
  stream.rdbuf(&other);
  EXPECT_EQ(nullptr, IngressoTesto::di(stream));
  stream.rdbuf(nullptr);
  EXPECT_EQ(nullptr, IngressoTesto::di(stream));
}

// Records each write the console would make.
struct Scritture {
  std::vector<std::string> writes;
  Destinazione destinazione() {
    return [this](const char* bytes, std::size_t size) { writes.emplace_back(bytes, size); };
  }
};

TEST(UscitaConsole, ElsewhereAFlushWaitsForTheBlock) {
  Scritture sink;
  {
    UscitaConsole output(sink.destinazione(), false, 8);
    std::ostream out(&output);
    out << "ab\n" << std::flush << 'c';
    EXPECT_TRUE(sink.writes.empty());
    out << "defghij";  // past the block of 8
    EXPECT_EQ(std::vector<std::string>{"ab\nc"}, sink.writes);
    out << std::string(20, 'z');  // more than a block goes out whole
    output.svuota();
    EXPECT_EQ((std::vector<std::string>{"ab\nc", "defghij", std::string(20, 'z')}), sink.writes);
    out << "end";
  }
  // The destructor writes out the rest.
  EXPECT_EQ("end", sink.writes.back());
}

TEST(UscitaConsole, OnALineConsoleEveryLineAndFlushGoesOut) {
  Scritture sink;
  UscitaConsole output(sink.destinazione(), true, 64);
  std::ostream out(&output);
  out << "prompt: ";
  EXPECT_TRUE(sink.writes.empty());
  out << std::flush;
  out << "a" << '\n' << "b";
  EXPECT_EQ((std::vector<std::string>{"prompt: ", "a\n"}), sink.writes);
}

// One piece of output, written either through the stream or through a
// Scrittura on it: text, a character, a whole number, or text put together
// by scrivi().
struct Pezzo {
  enum { testo, carattere, intero, naturale, composto } kind;
  std::string text;
  long long number = 0;
};

// Writes `piece` through `out`, a stream or a Scrittura: the same operators,
// but text put together goes through scrivi() on a Scrittura.
template <typename Uscita>
void scrivi(Uscita& out, const Pezzo& piece) {
  switch (piece.kind) {
    case Pezzo::testo:
      out << piece.text;
      break;
    case Pezzo::carattere:
      out << piece.text[0];
      break;
    case Pezzo::intero:
      out << static_cast<int>(piece.number);
      break;
    case Pezzo::naturale:
      out << static_cast<std::size_t>(piece.number);
      break;
    case Pezzo::composto:
      if constexpr (std::is_same_v<Uscita, Scrittura>) {
        // Room asked for beyond what is written, as the drawing does.
        out.scrivi(piece.text.size() + 20, [&piece](char* at) { return copiaTesto(at, piece.text); });
      } else {
        out << piece.text;
      }
      break;
  }
}

const std::vector<Pezzo>& pezzi() {
  static const std::vector<Pezzo> pieces = {
      {Pezzo::testo, "a(", 0},
      {Pezzo::intero, "", 0},
      {Pezzo::carattere, ",", 0},
      {Pezzo::intero, "", 7},
      {Pezzo::testo, ") = ", 0},
      {Pezzo::intero, "", -2147483647 - 1},
      {Pezzo::naturale, "", 18446744073709551615ULL & 0x7FFFFFFFFFFFFFFF},
      {Pezzo::intero, "", 10},
      {Pezzo::intero, "", -9},
      {Pezzo::testo, "\n", 0},
      {Pezzo::composto, "\xB3 -1.5\t2\t \xB3\n", 0},
      {Pezzo::testo, "", 0},
      {Pezzo::composto, "", 0},
      {Pezzo::testo, std::string(40, 'w') + "\nend of a line", 0},
      {Pezzo::carattere, "\n", 0},
      {Pezzo::composto, "prompt: ", 0},
  };
  return pieces;
}

TEST(Scrittura, TheStreamsBytesInTheStreamsOrder) {
  for (bool per_riga : {false, true}) {
    for (std::size_t capacity :
         {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{64}, std::size_t{1} << 16}) {
      // Every piece through the stream, then alternately through the
      // Scrittura and the stream, on consoles of the same kind.
      Scritture expected, got;
      {
        UscitaConsole output(expected.destinazione(), per_riga, capacity);
        std::ostream out(&output);
        for (const Pezzo& piece : pezzi()) scrivi(out, piece);
      }
      {
        UscitaConsole output(got.destinazione(), per_riga, capacity);
        std::ostream out(&output);
        Scrittura direct(out);
        for (std::size_t i = 0; i < pezzi().size(); ++i) {
          if (i % 2 == 0) {
            scrivi(direct, pezzi()[i]);
          } else {
            scrivi(out, pezzi()[i]);
          }
        }
      }
      std::string all_expected, all_got;
      for (const auto& w : expected.writes) all_expected += w;
      for (const auto& w : got.writes) all_got += w;
      EXPECT_EQ(all_expected, all_got) << "capacity " << capacity << ", per riga " << per_riga;
      // A line console writes out the same lines at the same moments.
      if (per_riga) {
        EXPECT_EQ(expected.writes, got.writes) << "capacity " << capacity;
      }
    }
  }
}

TEST(Scrittura, AnyOtherBufferThroughItsSputn) {
  std::ostringstream expected, got;
  for (const Pezzo& piece : pezzi()) scrivi(expected, piece);
  Scrittura direct(got);
  for (const Pezzo& piece : pezzi()) scrivi(direct, piece);
  EXPECT_EQ(expected.str(), got.str());
}

TEST(Scrittura, NothingWhereTheStreamWritesNothing) {
  std::ostringstream failed;
  failed.setstate(std::ios::badbit);
  Scrittura(failed) << "text" << 12;
  failed.clear();
  EXPECT_EQ("", failed.str());
  std::ostream none(nullptr);
  Scrittura(none) << "text" << 12;
  EXPECT_EQ(nullptr, UscitaConsole::di(none));
}

TEST(Scrittura, SvuotaFlushesLikeStdFlush) {
  for (bool per_riga : {false, true}) {
    Scritture sink;
    UscitaConsole output(sink.destinazione(), per_riga, 64);
    std::ostream out(&output);
    Scrittura direct(out);
    direct << "x0 = 1";
    direct.svuota();
    // Only a line console writes out on a flush.
    EXPECT_EQ(per_riga ? std::vector<std::string>{"x0 = 1"} : std::vector<std::string>{},
              sink.writes);
  }
}

TEST(FlussiConsole, TheCopyHoldsTheSessionInOrderInUtf8) {
  // Neither side a terminal: the output is held in a block past every read,
  // and the copy must still put each line typed after its prompt.
  const struct {
    bool terminal;
    const char* input;
  } cases[] = {{false, "5\n\xC3\xA8 x\n"}, {true, "5\n\xC3\xA8 x\n"}, {false, "5\n\xC3\xA8 x"}};
  for (const auto& c : cases) {
    std::string written, copy;
    Fonte source = fonteDa(c.input);
    {
      FlussiConsole streams(
          [&written](const char* bytes, std::size_t size) { written.append(bytes, size); },
          c.terminal,
          [&source](char* buffer, std::size_t size) {
            return static_cast<long long>(source(buffer, size));
          },
          false, nullptr, [&copy](const char* bytes, std::size_t size) { copy.append(bytes, size); });
      std::cout << "a = ";
      char line[kRigaMassima + 1];
      EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
      std::cout << "b = ";
      EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
      std::cout << "verr\x85 \xDA\n";
    }
    EXPECT_EQ("a = 5\nb = \xC3\xA8 x\nverr\xC3\xA0 \xE2\x94\x8C\n", copy) << c.input;
    // The console itself gets the program's bytes only, as ever.
    EXPECT_EQ("a = b = verr\x85 \xDA\n", written);
  }
}

TEST(FlussiConsole, WithoutACopyNothingIsEchoed) {
  std::string written;
  Fonte source = fonteDa("5\n");
  {
    FlussiConsole streams(
        [&written](const char* bytes, std::size_t size) { written.append(bytes, size); }, false,
        [&source](char* buffer, std::size_t size) {
          return static_cast<long long>(source(buffer, size));
        },
        false, nullptr);
    std::cout << "a = ";
    char line[kRigaMassima + 1];
    EXPECT_EQ(EsitoRiga::letta, prendiRiga(line));
  }
  EXPECT_EQ("a = ", written);
}

TEST(AppendUtf8, Cp850GlyphsBecomeUtf8) {
  std::string text;
  const std::string in = "\xDA\t\xBF \xB3x0\xB3 \xC0\xD9 verr\x85!";
  appendUtf8(in.data(), in.size(), text);
  EXPECT_EQ("\u250C\t\u2510 \u2502x0\u2502 \u2514\u2518 verr\u00E0!", text);
  // Every byte of the upper half stands for a character of its own.
  std::vector<char16_t> seen;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char16_t c = unicodeCp850(static_cast<unsigned char>(byte));
    EXPECT_GE(c, 0xA0) << byte;
    EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), c)) << byte;
    seen.push_back(c);
  }
}

// √, which code page 850 lacks, and ±, which it has, in UTF-8.
TEST(AppendUtf8, RootByteBecomesTheRootSign) {
  std::string text;
  const std::string in = std::string("k = \xF1") + kRadice + "2";
  appendUtf8(in.data(), in.size(), text);
  EXPECT_EQ("k = \u00B1\u221A2", text);
  EXPECT_EQ(u'\u221A', carattere(static_cast<unsigned char>(kRadice)));
  // Every other byte stands for its code page 850 character.
  for (int byte = 0; byte < 0x100; ++byte) {
    if (byte == static_cast<unsigned char>(kRadice)) continue;
    EXPECT_EQ(unicodeCp850(static_cast<unsigned char>(byte)),
              carattere(static_cast<unsigned char>(byte)));
  }
}

TEST(AllocaReali, RefusesWhatCannotBeHad) {
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX));
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX / sizeof(double) + 1));
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX / sizeof(double)));
  // More than the machine can give, though it fits in size_t: twice what it
  // says it has, so that memory others free meanwhile cannot make it fit.
  EXPECT_EQ(nullptr, allocaReali(memoriaDisponibile() / sizeof(double) * 2 + 1));
  auto small = allocaReali(3);
  ASSERT_NE(nullptr, small);
  small[2] = 1.5;
  EXPECT_EQ(1.5, small[2]);
}

}  // namespace
