// The few standard library functions that not every library this program is
// built with has: Emscripten's libc++ 13 lacks std::bit_cast and the
// std::to_chars of a real. The only place that knows; each stand-in gives the
// very result of the function it stands for (tests/testo_reali.cpp checks the
// text of reals against std::to_chars over a million of them).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace libreria {

// The room testoReale needs for any real, sign, point and exponent included.
inline constexpr std::size_t kTestoReale = 16;

// The text of `value` as printf's "%.6g" writes it in the C locale, which is
// what std::to_chars with six digits of precision is defined to write. Writes
// at `at`, which has room for kTestoReale bytes; returns the end of the text.
inline char* testoRealeRipiego(char* at, double value) {
  // snprintf ends its text with a zero byte, which is not the text's.
  char text[kTestoReale + 1];
  int size = std::snprintf(text, sizeof text, "%.6g", value);
  std::size_t length = size < 0 ? 0 : static_cast<std::size_t>(size);
  if (length > kTestoReale) length = kTestoReale;
  std::memcpy(at, text, length);
  return at + length;
}

#if defined(__cpp_lib_to_chars)

// std::to_chars(at, at + kTestoReale, value, std::chars_format::general, 6).
inline char* testoReale(char* at, double value) {
  return std::to_chars(at, at + kTestoReale, value, std::chars_format::general, 6).ptr;
}
inline constexpr bool kTestoRealeRipiego = false;

#else

inline char* testoReale(char* at, double value) { return testoRealeRipiego(at, value); }
inline constexpr bool kTestoRealeRipiego = true;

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
