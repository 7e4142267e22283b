#include "console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "platform.hpp"

namespace {

std::string leggiTutto(std::streambuf* source) {
  std::istream in(source);
  std::string text;
  for (int c; (c = in.get()) != EOF;) text += static_cast<char>(c);
  return text;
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
