// Any bytes as standard input, read line by line by the three number readers
// in turn (integer, real, exact). Each read must see exactly its own line
// (CRLF read as LF; a refused line, an over-long one included, never spills
// into the next read) and give what the grammar gives for it; after the last
// line every read gives 0. Each line is also read as a polynomial in k (a
// number of the exact grammar is that constant; what is read prints as text
// that reads back the same; a refused line changes nothing) and as a row of
// -k -r (its fields each read alone give the row), or, with "=", as an
// equation as written by each reader; the whole input is also read as a
// system pasted into the page.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console_fixture.hpp"
#include "esatto.hpp"
#include "input.hpp"
#include "polinomio.hpp"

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

// One number of the real grammar, as the exact value its text denotes; the
// exponent's magnitude at most kEsponenteEsatto.
std::optional<Razionale> expectedNumber(const std::string& text) {
  Cursor at{text.c_str()};
  at.skipSpace();
  int sign = at.sign();
  at.skipSpace();
  std::string digits;
  long fraction_digits = 0;
  bool separator = false;
  for (; digit(*at.p) || *at.p == '.' || *at.p == ','; ++at.p) {
    if (digit(*at.p)) {
      digits += *at.p;
      fraction_digits += separator ? 1 : 0;
    } else if (separator) {
      return std::nullopt;
    } else {
      separator = true;
    }
  }
  at.skipSpace();
  long exponent = 0;
  if (*at.p == 'e' || *at.p == 'E') {
    ++at.p;
    at.skipSpace();
    int exponent_sign = at.sign();
    at.skipSpace();
    std::string exponent_digits;
    while (digit(*at.p)) exponent_digits += *at.p++;
    at.skipSpace();
    exponent_digits.erase(0, exponent_digits.find_first_not_of('0'));
    if (exponent_digits.size() > 4) return std::nullopt;
    exponent = exponent_digits.empty() ? 0 : std::stol(exponent_digits);
    if (exponent > kEsponenteEsatto) return std::nullopt;
    exponent *= exponent_sign;
  }
  if (*at.p != '\0') return std::nullopt;
  using boost::multiprecision::cpp_int;
  // Without its leading zeros: Boost reads "027" as octal.
  digits.erase(0, digits.find_first_not_of('0'));
  cpp_int mantissa = digits.empty() ? cpp_int(0) : cpp_int(digits);
  long power = exponent - fraction_digits;
  cpp_int scale = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power < 0 ? -power : power));
  Razionale value = power < 0 ? Razionale(mantissa) / scale : Razionale(mantissa * scale);
  return sign < 0 ? -value : value;
}

// A number, or two of them around the one "/" of the line.
std::optional<Razionale> expectedExact(const char* text) {
  std::string line = text;
  std::size_t slash = line.find('/');
  if (slash == std::string::npos) return expectedNumber(line);
  if (line.find('/', slash + 1) != std::string::npos) return std::nullopt;
  std::optional<Razionale> p = expectedNumber(line.substr(0, slash));
  std::optional<Razionale> q = expectedNumber(line.substr(slash + 1));
  if (!p || !q || *q == 0) return std::nullopt;
  return *p / *q;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// The polynomial grammar of -k on one line.
// The whole input as a system typed into the page (a paste, the box): read,
// its equations' rows hold n + 1 values, each of which the one-value reader
// of the same grammar takes, since the page types them into the program.
void sistemaScritto(const char* text) {
  for (char lettera : {'\0', 'k'}) {
    std::vector<std::vector<std::string>> rows;
    std::string problem;
    if (!leggiTesto(text, 0, lettera, true, &rows, &problem)) {
      check(!problem.empty());
      continue;
    }
    // The rows are the lines that are not blank, in order; an equation's is
    // checked, a row of values is the page's to check, cell by cell.
    std::vector<bool> equations;
    std::string_view rest = text;
    while (!rest.empty()) {
      std::size_t end = std::min(rest.find('\n'), rest.size());
      std::string_view line = rest.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF
      if (line.find_first_not_of(" \t") != std::string_view::npos) {
        equations.push_back(line.find('=') != std::string_view::npos);
      }
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    check(equations.size() == rows.size());
    for (std::size_t i = 0; i < rows.size() && i < equations.size(); ++i) {
      if (!equations[i]) continue;
      check(rows[i].size() == rows.size() + 1);
      for (const std::string& value : rows[i]) {
        Razionale exact;
        Polinomio polynomial;
        check(lettera == '\0' ? interpretaEsatto(value.c_str(), &exact)
                               : interpretaPolinomio(value.c_str(), 'k', &polynomial));
      }
    }
  }
}

// A line with "=" read as an equation as written, of 1 to 5 unknowns: what
// the exact reader takes, the real and the parametric readers take too, with
// the same values (the real the nearest or a digit's rounding of them); and
// the values written back as an equation of their own read the same.
void equazione(const char* line) {
  for (int n = 1; n <= 5; ++n) {
    const auto size = static_cast<std::size_t>(n);
    std::vector<Razionale> row(size, Razionale(7));
    Razionale term = 7;
    if (!interpretaEquazione(line, n, row.data(), &term)) {
      check(term == 7 && row[0] == 7);  // a refused line changes nothing
      continue;
    }
    std::vector<VoceParametrica> k_row(size);
    VoceParametrica k_term;
    check(interpretaEquazione(line, n, k_row.data(), &k_term) && k_term.valore == Polinomio(term));
    for (std::size_t j = 0; j < size; ++j) check(k_row[j].valore == Polinomio(row[j]));
    std::vector<double> real(size);
    double real_term = 0;
    check(interpretaEquazione(line, n, real.data(), &real_term));
    std::string again;
    for (std::size_t j = 0; j < size; ++j) {
      std::string value = testoEsatto(row[j]);
      again += (value[0] == '-' ? " - " + value.substr(1) : " + " + value) + "x" + std::to_string(j + 1);
    }
    again += " = " + testoEsatto(term);
    std::vector<Razionale> back(size);
    Razionale back_term;
    check(again.size() > kRigaMassima ||
          (interpretaEquazione(again.c_str(), n, back.data(), &back_term) && back == row &&
           back_term == term));
  }
}

void polinomio(const char* line) {
  const Polinomio sentinel = Polinomio::monomio(7, 3);
  Polinomio value = sentinel;
  bool accepted = interpretaPolinomio(line, 'k', &value);
  if (!accepted) {
    check(value == sentinel);
  } else {
    // What the program prints of it reads back as the same polynomial.
    Polinomio again;
    check(interpretaPolinomio(testoPolinomio(value, 'k').c_str(), 'k', &again) && again == value);
  }
  // A number is that constant; one without a digit ("", "+", "-e5", "+/2"),
  // which the numbers' readers take for 0, a polynomial does not take at all.
  std::string_view text = line;
  bool digits = true;
  for (std::size_t slash = 0; digits && slash != std::string_view::npos;) {
    std::size_t next = text.find('/', slash);
    std::string_view part = text.substr(slash, next == std::string_view::npos ? next : next - slash);
    digits = part.substr(0, part.find_first_of("eE")).find_first_of("0123456789") != std::string_view::npos;
    slash = next == std::string_view::npos ? next : next + 1;
  }
  std::optional<Razionale> number = expectedExact(line);
  if (number && digits) check(accepted && value == Polinomio(*number));
  if (std::strchr(line, '=') != nullptr) {
    equazione(line);
    return;
  }
  // A row of -k -r of 1 to 3 unknowns: accepted exactly when it has n + 1
  // fields and each reads alone, and then as they do.
  for (int n = 1; n <= 3; ++n) {
    std::vector<VoceParametrica> row(static_cast<std::size_t>(n));
    VoceParametrica term;
    bool read = interpretaEquazione(line, n, row.data(), &term);
    std::vector<std::string> fields = campiEquazione(line);
    bool every = fields.size() == static_cast<std::size_t>(n) + 1;
    std::vector<Polinomio> alone(fields.size());
    for (std::size_t j = 0; every && j < fields.size(); ++j) {
      every = interpretaPolinomio(fields[j].c_str(), 'k', &alone[j]);
    }
    check(read == every);
    for (std::size_t j = 0; read && j < fields.size(); ++j) {
      check(alone[j] == (j < row.size() ? row[j].valore : term.valore));
    }
  }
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
    if (k % 3 == 2) {
      Razionale value = 12345;
      bool accepted = prendi(&value);
      std::optional<Razionale> expected = too_long ? std::nullopt : expectedExact(visible);
      check(accepted == expected.has_value());
      check(value == (accepted ? *expected : Razionale(12345)));
    } else if (k % 3 == 0) {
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
    if (!ended && !too_long) polinomio(visible);
  }
  sistemaScritto(std::string(reinterpret_cast<const char*>(data), size).c_str());
  return 0;
}
