// Runs code against a scripted console: standard input reads `input` (through
// the same text-mode stream as the program) and standard output is collected.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "console.hpp"

// A source that hands out `text` in blocks of at most `block` bytes.
inline Fonte fonteDa(std::string text, std::size_t block = SIZE_MAX) {
  return [text = std::move(text), block, at = std::size_t{0}](char* buffer,
                                                              std::size_t size) mutable {
    std::size_t n = std::min({size, block, text.size() - at});
    std::memcpy(buffer, text.data() + at, n);
    at += n;
    return n;
  };
}

class ConsoleFinta {
 public:
  explicit ConsoleFinta(const std::string& input)
      : input_(fonteDa(input)), cin_(std::cin, &input_), cout_(std::cout, out_.rdbuf()) {
    std::cin.clear();
  }
  ~ConsoleFinta() { std::cin.clear(); }

  std::string output() const { return out_.str(); }

 private:
  IngressoTesto input_;
  std::ostringstream out_;
  ScambioBuffer cin_;
  ScambioBuffer cout_;
};

// Reals compared bit for bit: -0.0 differs from +0.0.
inline std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }
