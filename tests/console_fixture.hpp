// Runs code against a scripted console: standard input reads `input` (through
// the same text-mode filter as the program) and standard output is collected.
#pragma once

#include <bit>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "platform.hpp"

class ConsoleFinta {
 public:
  explicit ConsoleFinta(const std::string& input)
      : in_(input), filter_(in_.rdbuf()), cin_(std::cin, &filter_), cout_(std::cout, out_.rdbuf()) {
    std::cin.clear();
  }
  ~ConsoleFinta() { std::cin.clear(); }

  std::string output() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  FiltroFineRiga filter_;
  ScambioBuffer cin_;
  ScambioBuffer cout_;
};

// Reals compared bit for bit: -0.0 differs from +0.0.
inline std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }
