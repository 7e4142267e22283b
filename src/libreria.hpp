// The few standard library functions that not every library this program is
// built with has: Emscripten's libc++ 13 lacks std::bit_cast and the
// std::to_chars of a real, in six digits and in the shortest form. The only
// place that knows; each stand-in gives the very result of the function it
// stands for (tests/testo_reali.cpp checks the text of reals against
// std::to_chars over a million of them).
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace libreria {

// The room a real needs in six significant digits, sign, point and exponent
// included (formato.hpp's kTestoReale adds the room of its eight-byte stores).
inline constexpr std::size_t kTestoSeiCifre = 16;

// The text of `value` as printf's "%.6g" writes it in the C locale, which is
// what std::to_chars with six digits of precision is defined to write. Writes
// at `at`, which has room for kTestoSeiCifre bytes; returns the end of the text.
inline char* testoRealeRipiego(char* at, double value) {
  // snprintf ends its text with a zero byte, which is not the text's.
  char text[kTestoSeiCifre + 1];
  int size = std::snprintf(text, sizeof text, "%.6g", value);
  std::size_t length = size < 0 ? 0 : static_cast<std::size_t>(size);
  if (length > kTestoSeiCifre) length = kTestoSeiCifre;
  std::memcpy(at, text, length);
  return at + length;
}

#if defined(__cpp_lib_to_chars)

// std::to_chars(at, at + kTestoSeiCifre, value, std::chars_format::general, 6).
inline char* testoReale(char* at, double value) {
  return std::to_chars(at, at + kTestoSeiCifre, value, std::chars_format::general, 6).ptr;
}
inline constexpr bool kTestoRealeRipiego = false;

#else

inline char* testoReale(char* at, double value) { return testoRealeRipiego(at, value); }
inline constexpr bool kTestoRealeRipiego = true;

#endif

// The room testoBreve needs for any real: 17 digits, sign, point and exponent.
inline constexpr std::size_t kTestoBreve = 32;

// The shortest text that reads back to the finite `value`, as std::to_chars
// without a format writes it: the fewest significant digits, the nearest
// such, in %f or %e form, whichever is shorter (%f on a tie; a whole number
// in %f form with all its digits, exact). Those digits
// are the first precision at which %e's correctly rounded text reads back;
// only at a power of two, where the reals below lie closer than those above,
// could a shorter text lie off to one side, and the tests' sample reals,
// powers of two among them, show none. Writes at `at`, which has room for kTestoBreve bytes;
// returns the end of the text.
inline char* testoBreveRipiego(char* at, double value) {
  char text[kTestoBreve];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  if (digits == 17) std::snprintf(text, sizeof text, "%.16e", value);
  // [-]d[.ddd]e(+|-)xx[x]: the digits, and the exponent of the first.
  const char* p = text;
  char* out = at;
  if (*p == '-') *out++ = *p++;
  char mantissa[17];
  int count = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa[count++] = *p;
  }
  int exponent = std::atoi(p + 1);
  // %e: the first digit, the point before any others, e, sign, two digits or three.
  char scientific[kTestoBreve];
  char* s = scientific;
  *s++ = mantissa[0];
  if (count > 1) {
    *s++ = '.';
    std::memcpy(s, mantissa + 1, static_cast<std::size_t>(count - 1));
    s += count - 1;
  }
  s +=
      std::snprintf(s, 8, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  // %f: as many digits, with zeros up to the units or after the point.
  int fixed =
      exponent >= 0 ? (count > exponent + 1 ? count + 1 : exponent + 1) : count + 1 - exponent;
  if (fixed > s - scientific) {
    std::memcpy(out, scientific, static_cast<std::size_t>(s - scientific));
    return out + (s - scientific);
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = 1; i < -exponent; ++i) *out++ = '0';
    std::memcpy(out, mantissa, static_cast<std::size_t>(count));
    return out + count;
  }
  if (count <= exponent + 1) {
    // A whole number in %f form is written with all its digits, exact.
    int length = std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
    std::memcpy(out, text, static_cast<std::size_t>(length));
    return out + length;
  }
  for (int i = 0; i < count; ++i) {
    if (i == exponent + 1) *out++ = '.';
    *out++ = mantissa[i];
  }
  return out;
}

#if defined(__cpp_lib_to_chars)

// std::to_chars(at, at + kTestoBreve, value).
inline char* testoBreve(char* at, double value) {
  return std::to_chars(at, at + kTestoBreve, value).ptr;
}

#else

inline char* testoBreve(char* at, double value) { return testoBreveRipiego(at, value); }

#endif

#if defined(__cpp_lib_bit_cast)

using std::bit_cast;

#else

// std::bit_cast: the bytes of `value` read as an A.
template <typename A, typename Da>
  requires(sizeof(A) == sizeof(Da) && std::is_trivially_copyable_v<A> &&
           std::is_trivially_copyable_v<Da> && std::is_trivially_default_constructible_v<A>)
A bit_cast(const Da& value) noexcept {
  A result;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

#endif

}  // namespace libreria
