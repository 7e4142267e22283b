// Any bytes as standard input, read line by line by both number readers. Each
// read must see exactly its own line (CRLF read as LF; a refused line, an
// over-long one included, never spills into the next read) and give what the
// grammar gives for it; after the last line every read gives 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "input.hpp"

namespace {

// The lines a reader must see: a CR right before a LF is dropped, a LF ends a
// line, and text after the last LF is a line too.
std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// A small cursor over the visible text of a line.
struct Cursor {
  const char* p;
  void skipSpace() {
    while (space(*p)) ++p;
  }
  int sign() {
    if (*p == '-') return ++p, -1;
    if (*p == '+') ++p;
    return 1;
  }
};

std::optional<int> expectedInteger(const char* text) {
  Cursor at{text};
  at.skipSpace();
  int sign = at.sign();
  at.skipSpace();
  std::string digits;
  while (digit(*at.p)) digits += *at.p++;
  at.skipSpace();
  if (*at.p != '\0') return std::nullopt;
  digits.erase(0, digits.find_first_not_of('0') == std::string::npos ? digits.size()
                                                                      : digits.find_first_not_of('0'));
  if (digits.size() > 10) return std::nullopt;
  long long magnitude = digits.empty() ? 0 : std::stoll(digits);
  if (magnitude > 2147483647) return std::nullopt;
  return static_cast<int>(sign * magnitude);
}

std::optional<double> expectedReal(const char* text) {
  Cursor at{text};
  at.skipSpace();
  double sign = at.sign();
  at.skipSpace();
  double value = 0.0;
  double scale = 1.0;
  const char* separator = nullptr;
  for (; digit(*at.p) || *at.p == '.' || *at.p == ','; ++at.p) {
    if (!digit(*at.p)) {
      if (separator != nullptr) return std::nullopt;
      separator = at.p;
    } else if (separator == nullptr) {
      value = value * 10 + (*at.p - '0');
    } else {
      scale = scale * 10;
      value = value + (*at.p - '0') / scale;
    }
  }
  at.skipSpace();
  if (*at.p == 'e' || *at.p == 'E') {
    ++at.p;
    at.skipSpace();
    int exponent_sign = at.sign();
    at.skipSpace();
    long long exponent = 0;
    while (digit(*at.p)) exponent = std::min(exponent * 10 + (*at.p++ - '0'), 2147483647LL);
    at.skipSpace();
    if (*at.p != '\0') return std::nullopt;
    value = std::pow(10.0, exponent_sign * static_cast<int>(exponent)) * value;
  }
  if (*at.p != '\0') return std::nullopt;
  return sign * value;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = linesOf(data, size);
  ConsoleFinta console(std::string(reinterpret_cast<const char*>(data), size));
  for (std::size_t k = 0; k < lines.size() + 2; ++k) {
    bool ended = k >= lines.size();
    std::string line = ended ? "" : lines[k];
    bool too_long = line.size() > kRigaMassima;
    const char* visible = line.c_str();  // the parser stops at a NUL
    if (k % 2 == 0) {
      int value = 12345;
      bool accepted = prendi(&value);
      std::optional<int> expected = too_long ? std::nullopt : expectedInteger(visible);
      check(accepted == expected.has_value());
      check(value == (accepted ? *expected : -1));
    } else {
      double value = 0;
      bool accepted = prendi(&value);
      std::optional<double> expected = too_long ? std::nullopt : expectedReal(visible);
      check(accepted == expected.has_value());
      if (accepted) {
        check(std::isnan(*expected) ? std::isnan(value) : bits(*expected) == bits(value));
      }
    }
    check(inputFinito() == ended);
  }
  return 0;
}
