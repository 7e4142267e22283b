/*
 * Exercises the platform helpers in isolation: two stream buffers, one filtering what is read and
 * one translating what is written, are wrapped around string streams, and an allocator of reals is
 * asked for sizes it must refuse with null.
 */
#include "platform.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

TEST(FiltroFineRiga, DropsOnlyTheCarriageReturnOfCrLf) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\rb\n", "a\rb\n"}, {"\r\r\n", "\r\n"},
      {"x\r", "x\r"},           {"\n\r", "\n\r"},     {"", ""},
  };
  for (const auto& c : cases) {
    std::istringstream source(c.in);
    FiltroFineRiga filter(source.rdbuf());
    std::ostringstream sink;
    std::istream in(&filter);
    for (int ch; (ch = in.get()) != EOF;) sink.put(static_cast<char>(ch));
    EXPECT_EQ(c.out, sink.str());
  }
}

TEST(TraduttoreUscita, Cp850GlyphsBecomeUtf8) {
  std::string table[256];
  ASSERT_TRUE(tabellaCp850(table));
  std::ostringstream sink;
  {
    TraduttoreUscita translator(sink.rdbuf(), table);
    std::ostream out(&translator);
    out << "\xDA\t\xBF \xB3x0\xB3 \xC0\xD9 verr\x85!" << std::flush;
  }
  EXPECT_EQ("\u250C\t\u2510 \u2502x0\u2502 \u2514\u2518 verr\u00E0!", sink.str());
}

TEST(AllocaReali, RefusesWhatCannotBeHad) {
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX));
  // With a 64-bit size_t and 8-byte doubles this count is 2^61, whose size in bytes wraps to 0;
  // the next one, 2^61 - 1, does not wrap and must still be refused.
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX / sizeof(double) + 1));
  EXPECT_EQ(nullptr, allocaReali(SIZE_MAX / sizeof(double)));
  auto small = allocaReali(3);
  ASSERT_NE(nullptr, small);
  small[2] = 1.5;
  EXPECT_EQ(1.5, small[2]);
}

}  // namespace
