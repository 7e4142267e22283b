/*
 * Turns a typed equation into signed terms placed on the sides of A x = b, without valuing any
 * number. scomponi drives the work: testoNormale unifies the spellings, the text is cut at its
 * single "=", termini cuts each half at its signs, and incognitaFinale looks for an unknown at the
 * end of each term. Coefficients and divisors stay text. A single equation may not show whether
 * its unknowns count from 0 or 1, so scomponi records x0 and xn as flags, and numerazione combines
 * those of several equations. Failures return false with a message in the string passed in.
 */
#include "equazioni.hpp"

#include <cstring>

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// «text» in code page 850, as the dialogue writes.
std::string citato(const std::string& text) { return "\xAE" + text + "\xAF"; }

// The letters of the unknowns while n <= 4, in their order.
constexpr const char* kLettere = "xyzt";

// The '\0' test is needed because strchr also finds the string's terminator, which would otherwise
// give index 4.
int indiceLettera(char c) {
  const char* at = std::strchr(kLettere, c);
  return c != '\0' && at != nullptr ? static_cast<int>(at - kLettere) : -1;
}

}  // namespace

bool testoNormale(const char* line, std::string* out) {
  struct Sostituzione {
    const char* da;
    const char* a;
  };
  static constexpr Sostituzione kSostituzioni[] = {
      {"\xE2\x88\x92", "-"}, {"\xE2\x80\x93", "-"},   {"\xC2\xB7", "*"},     {"\xFA", "*"},
      {"\xC2\xBD", "1/2"},   {"\xC2\xBC", "1/4"},     {"\xC2\xBE", "3/4"},   {"\xE2\x85\x93", "1/3"},
      {"\xE2\x85\x94", "2/3"}, {"\xAB", "1/2"},       {"\xAC", "1/4"},       {"\xF3", "3/4"},
  };
  out->clear();
  // Reads ahead stop at the terminator: p[2] is looked at only when p[1] is not the end.
  for (const char* p = line; *p != '\0';) {
    // x₁₂: E2 82 80 + digit.
    const auto third = static_cast<unsigned char>(p[1] == '\0' ? '\0' : p[2]);
    if (p[0] == '\xE2' && p[1] == '\x82' && third >= 0x80 && third <= 0x89) {
      // Only the first subscript of a run gets the underscore, so x₁₂ becomes x_12 and not x_1_2.
      if (out->empty() || !digit(out->back())) *out += '_';
      *out += static_cast<char>('0' + (third - 0x80));
      p += 3;
      continue;
    }
    bool replaced = false;
    for (const Sostituzione& s : kSostituzioni) {
      std::size_t length = std::strlen(s.da);
      if (std::strncmp(p, s.da, length) != 0) continue;
      // Replacements that begin with a digit are the fractions. Beside another digit the text
      // would change value: "3½" would become "31/2", so it is refused on either side.
      if (s.a[0] == '1' || s.a[0] == '2' || s.a[0] == '3') {
        if ((!out->empty() && digit(out->back())) || digit(p[length])) return false;
      }
      *out += s.a;
      p += length;
      replaced = true;
      break;
    }
    if (!replaced) *out += *p++;
  }
  return true;
}

namespace {

// A side's terms with their signs: "2x - 3y" gives (+, "2x"), (-, "3y"). A
// sign inside brackets, after an exponent's e or after * / ^ belongs to
// the term.
bool termini(const std::string& side, std::vector<std::pair<bool, std::string>>* terms,
             std::string* problem) {
  std::string text = trimmed(side);
  if (text.empty()) {
    *problem = "manca un membro dell'equazione";
    return false;
  }
  std::size_t i = 0;
  bool negative = false;
  // A leading sign is taken here, since in the loop it would close an empty term and be refused.
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  std::size_t start = i;
  int depth = 0;
  // Stores the term with the sign read before it, so `negative` may change only after this call.
  // `sign` is the character that ended the term and serves the message alone.
  auto close = [&](std::size_t end, char sign) {
    std::string term = trimmed(text.substr(start, end - start));
    if (term.empty()) {
      *problem = std::string("manca un termine prima del segno ") + citato(std::string(1, sign));
      return false;
    }
    terms->emplace_back(negative, term);
    return true;
  };
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth != 0 || (c != '+' && c != '-')) continue;
    std::size_t before = i;
    while (before > start && blank(text[before - 1])) --before;
    char previous = before > start ? text[before - 1] : '\0';
    // In "2e-3x" the minus follows an e that touches it and has a digit before it, so it stays in
    // the term. In "2e - 3" the blank makes it a separator.
    bool exponent = (previous == 'e' || previous == 'E') && before >= start + 2 &&
                    digit(text[before - 2]) && before == i;
    if (exponent || previous == '*' || previous == '/' || previous == '^') continue;
    if (!close(i, c)) return false;
    negative = c == '-';
    start = i + 1;
  }
  return close(text.size(), '=');
}

// The unknown that ends `term` ("2x", "kx_2", "x/2"), if any: its place in
// the term, the coefficient before it and a divisor after it.
bool incognitaFinale(const std::string& term, int n, char lettera, TermineScritto* t,
                     std::string* problem) {
  std::string body = term;
  std::string divisor;
  std::size_t slash = body.rfind('/');
  if (slash != std::string::npos) {
    std::string after = trimmed(body.substr(slash + 1));
    std::string before = trimmed(body.substr(0, slash));
    bool number = !after.empty() && after.find_first_not_of("0123456789.,") == std::string::npos;
    // The divisor is split off only after something that could be an unknown: "x/2" gives body "x"
    // and divisor "2". "3/4" is split too, but its body then proves a plain number and `t` is left
    // untouched, so the caller keeps the whole text. "1/2x" is not split, as "2x" is no number.
    if (number && !before.empty() &&
        (indiceLettera(before.back()) >= 0 || digit(before.back()))) {
      body = before;
      divisor = after;
    }
  }
  std::size_t end = body.size();
  std::size_t at = end;
  while (at > 0 && digit(body[at - 1])) --at;
  std::size_t digits = end - at;
  if (digits > 0) {
    if (at > 0 && body[at - 1] == '_') --at;
    if (at == 0 || body[at - 1] != 'x' || lettera == 'x') return false;  // a number
    --at;
    // At most three digits reach stoi, so the conversion cannot overflow.
    if (digits > 3) {
      *problem = "non leggo il termine " + citato(term);
      return false;
    }
    t->indice = std::stoi(body.substr(end - digits));
    t->lettera = false;
  } else {
    // A term ending in the parameter's letter, such as "2k", is a known term, not a failure: false
    // with no message.
    if (end == 0 || body[end - 1] == lettera) return false;
    int index = indiceLettera(body[end - 1]);
    if (index < 0 || n > 4 || index >= n) return false;
    at = end - 1;
    t->indice = index;
    t->lettera = true;
  }
  std::string coefficient = trimmed(body.substr(0, at));
  if (!coefficient.empty() && coefficient.back() == '*') {
    coefficient = trimmed(coefficient.substr(0, coefficient.size() - 1));
    if (coefficient.empty()) {
      *problem = "non leggo il termine " + citato(term);
      return false;
    }
  }
  // A bare "x" counts as "1"; its sign is already held by the caller.
  t->coefficiente = coefficient.empty() ? "1" : coefficient;
  t->divisore = divisor;
  return true;
}

}  // namespace

bool scritta(const char* line) { return std::strchr(line, '=') != nullptr; }

bool scomponi(const char* line, int n, char lettera, int base, EquazioneScritta* equation,
              std::string* problema) {
  // x is refused at every size, because numbered unknowns use it too; y, z and t only while they
  // name an unknown. With n = 3, t may be the parameter.
  if (lettera != '\0' && (lettera == 'x' || (n <= 4 && indiceLettera(lettera) >= 0 &&
                                             indiceLettera(lettera) < n))) {
    *problema = "la lettera del parametro " + citato(std::string(1, lettera)) +
                " \x8A il nome di un'incognita";
    return false;
  }
  std::string text;
  if (!testoNormale(line, &text)) {
    *problema = "una frazione come \xAB va scritta da sola, non accanto a una cifra";
    return false;
  }
  std::size_t open = text.find_first_not_of(" \t\n\r");
  if (open != std::string::npos && text[open] == '{') text.erase(0, open + 1);
  std::size_t equals = text.find('=');
  if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos) {
    *problema = "un'equazione ha un solo segno =";
    return false;
  }
  EquazioneScritta result;
  for (int side = 0; side < 2; ++side) {
    std::vector<std::pair<bool, std::string>> terms;
    std::string half = side == 0 ? text.substr(0, equals) : text.substr(equals + 1);
    if (!termini(half, &terms, problema)) return false;
    for (auto& [negative, term] : terms) {
      TermineScritto t;
      t.scritto = term;
      // Emptied first because false has two meanings: a known term when the message stays empty, a
      // refusal when it does not.
      problema->clear();
      bool unknown = incognitaFinale(term, n, lettera, &t, problema);
      if (!problema->empty()) return false;
      // A known term keeps its whole text as coefficient. Its sign then flips if it stood on the
      // left, an unknown's if it stood on the right: "3y = 2x + 1" gives +3y, -2x and +1.
      if (!unknown) t.coefficiente = term;
      // Unknowns to the left, known terms to the right.
      t.negativo = negative != (unknown == (side == 1));
      if (unknown && !t.lettera) {
        result.zero = result.zero || t.indice == 0;
        result.ultima = result.ultima || t.indice == n;
        // Index n itself passes for now, being valid when counting from 1; the checks on `zero`
        // and `ultima` settle it after the loop.
        if (t.indice > n) {
          *problema = "non leggo il termine " + citato(term) + ": le incognite sono " +
                      std::to_string(n);
          return false;
        }
      }
      if (unknown) t.incognita = t.indice;
      result.termini.push_back(std::move(t));
    }
  }
  bool letters = false;
  bool numbered = false;
  for (const TermineScritto& t : result.termini) {
    if (t.incognita < 0) continue;
    (t.lettera ? letters : numbered) = true;
  }
  if (letters && numbered) {
    *problema = "le incognite vanno scritte in un modo solo: x, y, ... oppure x1, x2, ...";
    return false;
  }
  if (result.zero && result.ultima) {
    *problema = "le incognite si contano da 0 o da 1, non nei due modi";
    return false;
  }
  // An equation that writes x0 counts from 0 even when `base` does not say so. The two refusals
  // below then keep every index within 0 to n - 1.
  const int from = base == 0 || result.zero ? 0 : 1;
  if (base == 0 && result.ultima) {
    *problema = "le altre righe contano le incognite da 0 (x0)";
    return false;
  }
  if (base == 1 && result.zero) {
    *problema = "le altre righe contano le incognite da 1 (x" + std::to_string(n) + ")";
    return false;
  }
  // Only numbered unknowns shift: x2 becomes 1 when counting from 1. Letters already have their
  // place from 0.
  for (TermineScritto& t : result.termini) {
    if (t.incognita >= 0 && !t.lettera) t.incognita = t.indice - from;
  }
  *equation = std::move(result);
  return true;
}

// Equations with neither x0 nor xn leave the choice open, and it falls to 1, as for an empty list.
int numerazione(const std::vector<EquazioneScritta>& equations) {
  bool zero = false;
  bool last = false;
  for (const EquazioneScritta& e : equations) {
    zero = zero || e.zero;
    last = last || e.ultima;
  }
  return zero && last ? -1 : zero ? 0 : 1;
}
