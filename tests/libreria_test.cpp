#include "libreria.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "reali_campione.hpp"

namespace {

// The stand-in for std::to_chars of a real writes the same text: here, where
// both exist, over the sample reals; where only the stand-in does, the
// testo_reali suite compares its output with this build's.
TEST(Libreria, TestoRealeRipiegoComeToChars) {
  if (libreria::kTestoRealeRipiego) GTEST_SKIP() << "no std::to_chars of a real to compare with";
  int differences = 0;
  for (double value : realiCampione(200000)) {
    char expected[libreria::kTestoSeiCifre], actual[libreria::kTestoSeiCifre];
    std::string want(expected, libreria::testoReale(expected, value));
    std::string got(actual, libreria::testoRealeRipiego(actual, value));
    if (want != got && ++differences <= 10) {
      ADD_FAILURE() << "for " << want << " the stand-in writes " << got;
    }
  }
  EXPECT_EQ(0, differences);
}

// So for the shortest text, over the finite ones: there the stand-in finds
// the digits by reading its texts back.
TEST(Libreria, TestoBreveRipiegoComeToChars) {
  if (libreria::kTestoRealeRipiego) GTEST_SKIP() << "no std::to_chars of a real to compare with";
  int differences = 0;
  for (double value : realiCampione(200000)) {
    if (!std::isfinite(value)) continue;
    char expected[libreria::kTestoBreve], actual[libreria::kTestoBreve];
    std::string want(expected, libreria::testoBreve(expected, value));
    std::string got(actual, libreria::testoBreveRipiego(actual, value));
    if (want != got && ++differences <= 10) {
      ADD_FAILURE() << "for " << want << " the stand-in writes " << got;
    }
  }
  EXPECT_EQ(0, differences);
}

TEST(Libreria, BitCast) {
  struct Caso {
    double value;
    std::uint64_t bits;
  };
  const Caso cases[] = {{0.0, 0},
                        {-0.0, std::uint64_t{1} << 63},
                        {1.0, 0x3FF0000000000000},
                        {-2.5, 0xC004000000000000},
                        {5e-324, 1}};
  for (const Caso& c : cases) {
    EXPECT_EQ(c.bits, libreria::bit_cast<std::uint64_t>(c.value)) << c.value;
    double back = libreria::bit_cast<double>(c.bits);
    EXPECT_EQ(0, std::memcmp(&back, &c.value, sizeof back)) << c.value;
  }
}

}  // namespace
