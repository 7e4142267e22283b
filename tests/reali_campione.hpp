// Reals that put a conversion to text to the test: the edges of the formats
// and of the reals, values that round on a tie at the sixth digit, decimal
// fractions as a user types them, and random bit patterns over every
// exponent. The same list on every build, from a fixed seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// 10^e, correctly rounded by strtod: pow may differ in its last bit between
// C libraries, and the list must be the same bits on every build.
inline double dieciAlla(int e) { return std::strtod(("1e" + std::to_string(e)).c_str(), nullptr); }

inline std::vector<double> realiCampione(std::size_t count) {
  using Limiti = std::numeric_limits<double>;
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, Limiti::infinity(), -Limiti::infinity(),
                                Limiti::min(), Limiti::denorm_min(), Limiti::max(),
                                Limiti::lowest(), Limiti::epsilon(), 0.1, 0.2, 0.3, 1.0 / 3};
  // Around every power of ten: %g changes between fixed and exponent there,
  // and the sixth digit rounds up into the next power.
  for (int e = -310; e <= 310; ++e) {
    double power = dieciAlla(e);
    for (double near : {power, std::nextafter(power, 0.0), std::nextafter(power, Limiti::max()),
                        power * 0.9999995, power * 0.99999949, power * 0.99999951}) {
      values.push_back(near);
      values.push_back(-near);
    }
  }
  // Whole numbers of seven digits end in a 5 exactly half the way between
  // two texts: the rounding of the tie shows.
  for (double whole = 1000005; whole < 10000000; whole += 10 * 997) {
    values.push_back(whole);
    values.push_back(whole / 1024);
  }
  std::uint64_t state = 0x2545F4914F6CDD1D;
  auto next = [&state] {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  };
  while (values.size() < count) {
    std::uint64_t bits = next();
    double value;
    if (bits % 2 == 0) {
      std::memcpy(&value, &bits, sizeof value);
      if (std::isnan(value)) continue;
    } else {
      // A decimal as typed: up to nine digits over a power of ten.
      auto digits = static_cast<double>((bits >> 8) % 1000000000);
      int scale = static_cast<int>((bits >> 1) % 24) - 12;
      value = scale >= 0 ? digits * dieciAlla(scale) : digits / dieciAlla(-scale);
      if ((bits >> 63) != 0) value = -value;
    }
    values.push_back(value);
  }
  values.resize(count);
  return values;
}
