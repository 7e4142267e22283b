#include "formato.hpp"

#include <array>
#include <bit>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <string>

#include "libreria.hpp"

namespace {

// The powers of ten that reals hold exactly.
constexpr double kDieci[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A real's magnitude rounded to six significant digits, the quick way:
// one multiplication or division by an exact power of ten brings the digits
// before the point, with an error of at most half a unit in the last place
// of the product, which can change the rounding only when its fraction lies
// within 1e-9 of one half. Stores the digits (100000 to 999999) and the
// decimal exponent of the first; false for such a fraction (an exact half
// among them), for a real right at a power of ten, where the product may
// land on the wrong side of it, and for reals beyond the exact powers: zeros,
// subnormals, infinities and not-a-numbers among them.
bool seiCifre(double value, std::uint32_t* digits, int* exponent) {
  std::uint64_t bits = libreria::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
  int binary = static_cast<int>(bits >> 52) - 1023;
  if (binary < -60 || binary > 90) return false;
  auto magnitude = libreria::bit_cast<double>(bits);
  // floor(binary * log10(2)), exact in this range, is the decimal exponent or
  // one less.
  int decimal = (binary * 78913) >> 18;
  double scaled = 0;
  for (int attempt = 0;; ++attempt) {
    int power = 5 - decimal;
    if (power < -22 || power > 22) return false;
    scaled = power >= 0 ? magnitude * kDieci[power] : magnitude / kDieci[-power];
    if (scaled >= 1e5 && scaled < 1e6) break;
    if (attempt > 0) return false;
    decimal += scaled < 1e5 ? -1 : 1;
  }
  double fraction = scaled - static_cast<std::uint32_t>(scaled);
  if (std::fabs(fraction - 0.5) < 1e-9) return false;
  // Rounded half up, now that no half is left; the sum is exact, since a
  // half is a whole number of the product's last places.
  auto whole = static_cast<std::uint32_t>(scaled + 0.5);
  if (whole == 1000000) {
    whole = 100000;
    ++decimal;
  }
  *digits = whole;
  *exponent = decimal;
  return true;
}

// "00", "01", ... "99", two digits at a time, each pair as the two low bytes
// of a number, the first digit lowest.
constexpr auto kCoppie = [] {
  std::array<std::uint16_t, 100> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  }
  return pairs;
}();

// The six digits of `digits` (100000 to 999999) as the bytes of a word, the
// first lowest, then two more zeros.
std::uint64_t cifre(std::uint32_t digits) {
  std::uint32_t low = digits % 10000;
  return std::uint64_t{kCoppie[digits / 10000]} | std::uint64_t{kCoppie[low / 100]} << 16 |
         std::uint64_t{kCoppie[low % 100]} << 32 | std::uint64_t{kCoppie[0]} << 48;
}

// Eight '0's as the bytes of a word.
constexpr std::uint64_t kZeri = 0x3030303030303030;

// Stores the eight bytes of `word` at `at`, its lowest byte first.
void salvaParola(char* at, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &word, sizeof word);
  } else {
    for (std::size_t i = 0; i < sizeof word; ++i) at[i] = static_cast<char>(word >> (8 * i) & 0xFF);
  }
}

}  // namespace

// The very bytes of std::to_chars in six significant digits (%g), which the
// reals that seiCifre leaves still go through (libreria::testoReale); no
// locale. Every not-a-number is "-nan": which sign an invalid operation gives
// it, and whether a negation reaches it, is the processor's and the
// compiler's affair, and the output must be the same bytes on every machine.
char* scriviReale(char* text, double value) {
  std::uint32_t digits = 0;
  int exponent = 0;
  if (!seiCifre(value, &digits, &exponent)) {
    if (!std::isnan(value)) {
      return libreria::testoReale(text, value);
    }
    std::memcpy(text, "-nan", 4);
    return text + 4;
  }
  char* p = text;
  *p = '-';
  p += value < 0 ? 1 : 0;
  // The digits are put in place within a word, never read back from memory
  // (a read across the small writes that made them would stall).
  std::uint64_t word = cifre(digits);
  // The last digit that is not a trailing zero (the first never is one): the
  // highest of the six bytes that differs from '0'.
  int last = (static_cast<int>(std::bit_width((word ^ kZeri) & 0xFFFFFFFFFFFF)) - 1) / 8;
  if (static_cast<unsigned>(exponent) < 6) {
    // The units and the digits before them, the point, the fraction's digits.
    int shift = 8 * (exponent + 1);
    std::uint64_t units = (std::uint64_t{1} << shift) - 1;
    salvaParola(p, (word & units) | (std::uint64_t{'.'} << shift) | ((word & ~units) << 8));
    return p + (last > exponent ? last + 2 : exponent + 1);
  }
  if (exponent < 0 && exponent >= -4) {
    // "0.", the zeros before the first digit, the digits.
    std::memcpy(p, "0.000000", 8);
    salvaParola(p + 1 - exponent, word);
    return p + 2 - exponent + last;
  }
  p[0] = static_cast<char>(word & 0xFF);
  p[1] = '.';
  salvaParola(p + 2, word >> 8);
  p += last > 0 ? last + 2 : 1;
  int magnitude = exponent < 0 ? -exponent : exponent;  // two digits here
  p[0] = 'e';
  p[1] = exponent < 0 ? '-' : '+';
  p[2] = static_cast<char>('0' + magnitude / 10);
  p[3] = static_cast<char>('0' + magnitude % 10);
  return p + 4;
}

std::string testo(double value) {
  char text[kTestoReale];
  return std::string(text, scriviReale(text, value));
}

std::string testoBreve(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[libreria::kTestoBreve];
  return std::string(text, libreria::testoBreve(text, value));
}

std::string testo(double value, int esponente) {
  double scaled = std::ldexp(value, esponente);
  if (esponente == 0 || !std::isfinite(value) || value == 0 ||
      std::fpclassify(scaled) == FP_NORMAL) {
    return testo(scaled);
  }
  // Beyond the reals, or among the subnormals, whose last bits it would
  // lose: a binary float with room for any exponent holds it exactly.
  boost::multiprecision::cpp_bin_float_50 exact = value;
  exact = boost::multiprecision::ldexp(exact, esponente);
  return exact.str(6, std::ios_base::fmtflags(0));
}

bool arrotondato(double value, int esponente) {
  if (!std::isfinite(value)) return false;
  const double back = std::strtod(testo(value, esponente).c_str(), nullptr);
  return !std::isfinite(back) || back != std::ldexp(value, esponente);
}
