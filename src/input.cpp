#include "input.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "console.hpp"
#include "dialogo.hpp"
#include "equazioni.hpp"
#include "esatto.hpp"
#include "esito.hpp"

namespace {

constexpr std::string_view kValoreNonValido = "\nValore inserito non valido\n\n";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int digitValue(char c) { return c - '0'; }

// The last exponent whose power of ten is an exact real.
constexpr std::size_t kDecimaliEsatti = 22;

// 10^kDecimaliEsatti, the scale of the last such digit.
constexpr double kUltimaScala = [] {
  double power = 1.0;
  for (std::size_t k = 0; k < kDecimaliEsatti; ++k) power = power * 10;
  return power;
}();

// digit / 10^k for k = 1 ... kDecimaliEsatti, each the very quotient that
// dividing by the scale gave the k-th fractional digit: the scale is an exact
// power up to there, and one division rounds once.
constexpr auto kQuozienti = [] {
  std::array<std::array<double, 10>, kDecimaliEsatti + 1> quotients{};
  double power = 1.0;
  for (std::size_t k = 1; k < quotients.size(); ++k) {
    power = power * 10;
    for (std::size_t digit = 0; digit < 10; ++digit) {
      quotients[k][digit] = static_cast<double>(digit) / power;
    }
  }
  return quotients;
}();

const char* skipSpace(const char* p) {
  while (isSpace(*p)) ++p;
  return p;
}

// Takes at most one sign, then the white space after it.
const char* skipSign(const char* p, bool* negative) {
  *negative = *p == '-';
  p += *p == '-' || *p == '+' ? 1 : 0;
  return skipSpace(p);
}

// Scans one number of the real grammar from `p`, with the blanks around it,
// handing its parts to `value` as they come: segno(negative), then intera(d)
// for each digit before the separator and decimale(d) for each after it,
// then, when there is an exponent, esponente(negative) and cifraEsponente(d)
// for each of its digits, which may refuse it. Returns where it stopped (the
// end, or what follows the number), or null when the text is no such number.
// One grammar, two ways of making its value: the reals' and the exact one.
template <typename Valore>
const char* scandisci(const char* p, Valore& value) {
  bool negative;
  p = skipSign(skipSpace(p), &negative);
  value.segno(negative);
  for (; isDigit(*p); ++p) value.intera(digitValue(*p));
  if (*p == '.' || *p == ',') {
    for (++p; isDigit(*p); ++p) value.decimale(digitValue(*p));
    if (*p == '.' || *p == ',') return nullptr;
  }
  p = skipSpace(p);
  if (*p != 'e' && *p != 'E') return p;
  bool negative_exponent;
  p = skipSign(skipSpace(p + 1), &negative_exponent);
  value.esponente(negative_exponent);
  bool space_seen = false;
  for (; isDigit(*p) || isSpace(*p); ++p) {
    if (isSpace(*p)) {
      space_seen = true;
      continue;
    }
    if (space_seen || !value.cifraEsponente(digitValue(*p))) return nullptr;
  }
  return p;
}

// The real a number's text reads as: the digits before the separator each
// weighing in as it comes, those after it as their quotients, then the power
// of ten of the exponent, which saturates (every exponent past 308 already
// makes it infinite).
class ValoreReale {
 public:
  void segno(bool negative) { negative_ = negative; }
  void intera(int digit) { running_ = running_ * 10 + digit; }
  void decimale(int digit) {
    if (decimals_ < kDecimaliEsatti) {
      ++decimals_;
      running_ = running_ + kQuozienti[decimals_][static_cast<std::size_t>(digit)];
    } else {
      // Past the exact powers the scale goes on by products, each rounded.
      scale_ = scale_ * 10;
      running_ = running_ + digit / scale_;
    }
  }
  void esponente(bool negative) {
    exponent_seen_ = true;
    exponent_sign_ = negative ? -1 : 1;
  }
  bool cifraEsponente(int digit) {
    exponent_ = exponent_ > (INT_MAX - digit) / 10 ? INT_MAX : exponent_ * 10 + digit;
    return true;
  }
  double valore() const {
    // The sign from a table: a branch on it would miss half the time.
    constexpr double kSegno[] = {1.0, -1.0};
    double running = running_;
    if (exponent_seen_) running = potenzaDieci(exponent_sign_ * exponent_) * running;
    return kSegno[negative_ ? 1 : 0] * running;
  }

 private:
  bool negative_ = false;
  double running_ = 0.0;
  std::size_t decimals_ = 0;
  double scale_ = kUltimaScala;
  bool exponent_seen_ = false;
  int exponent_sign_ = 1;
  int exponent_ = 0;
};

// The very value a number's text denotes, as a fraction; exponents beyond
// kEsponenteEsatto are refused.
class ValoreEsatto {
 public:
  void segno(bool negative) { negative_ = negative; }
  void intera(int digit) { mantissa_ = mantissa_ * 10 + digit; }
  void decimale(int digit) {
    mantissa_ = mantissa_ * 10 + digit;
    ++scale_;
  }
  void esponente(bool negative) { exponent_sign_ = negative ? -1 : 1; }
  bool cifraEsponente(int digit) {
    exponent_ = exponent_ * 10 + digit;
    return exponent_ <= kEsponenteEsatto;
  }
  Razionale valore() const {
    long power = exponent_sign_ * exponent_ - scale_;
    Intero ten =
        boost::multiprecision::pow(Intero(10), static_cast<unsigned>(power < 0 ? -power : power));
    Razionale value = power < 0 ? Razionale(mantissa_, ten) : Razionale(mantissa_ * ten);
    return negative_ ? Razionale(-value) : value;
  }

 private:
  bool negative_ = false;
  Intero mantissa_ = 0;
  long scale_ = 0;  // digits after the separator
  long exponent_sign_ = 1;
  long exponent_ = 0;
};

// One number of the exact grammar's fractions from `p`: see scandisci.
const char* numero(const char* p, Razionale* value) {
  ValoreEsatto exact;
  p = scandisci(p, exact);
  if (p != nullptr) *value = exact.valore();
  return p;
}

// prendiRiga through the stream, for any buffer and any state of std::cin.
EsitoRiga prendiRigaFlusso(char (&line)[kRigaMassima + 1]) {
  std::cin.getline(line, sizeof line);
  if (!std::cin.fail()) return EsitoRiga::letta;
  if (std::cin.eof() && std::cin.gcount() == 0) {
    line[0] = '\0';
    return EsitoRiga::finita;
  }
  // The line did not fit: drop the rest of it so the next read starts clean.
  std::cin.clear();
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  line[0] = '\0';
  return EsitoRiga::troppoLunga;
}

// The lines of standard input for a run of reads, with what prendiRiga needs
// looked up once: the console's input, read straight from its block when it
// stands behind std::cin, and the buffer of the stream tied to std::cin,
// which the stream's own read flushes first (none when that flush does
// nothing: a console that writes in blocks). std::cin is left in the state
// that prendiRigaFlusso leaves it in.
class Righe {
 public:
  Righe() : input_(IngressoTesto::di(std::cin)) {
    std::ostream* tied = std::cin.tie();
    if (tied == nullptr || !tied->good()) return;
    UscitaConsole* console = UscitaConsole::di(*tied);
    if (console == nullptr || console->perRiga()) tied_ = tied->rdbuf();
  }

  // `length`, when present, receives the length of the line read.
  EsitoRiga prendi(char (&line)[kRigaMassima + 1], std::size_t* length = nullptr) {
    if (input_ == nullptr || !std::cin.good()) {
      EsitoRiga read = prendiRigaFlusso(line);
      if (length != nullptr) *length = std::strlen(line);
      return read;
    }
    if (tied_ != nullptr) tied_->pubsync();
    std::size_t count = 0;
    switch (input_->leggiRiga(line, kRigaMassima, &count)) {
      case IngressoTesto::Fine::aCapo:
        line[count] = '\0';
        if (length != nullptr) *length = count;
        return EsitoRiga::letta;
      case IngressoTesto::Fine::finito:
        line[count] = '\0';
        if (length != nullptr) *length = count;
        // A last line without its line feed is read; the read after it fails.
        std::cin.setstate(count == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
        return count == 0 ? EsitoRiga::finita : EsitoRiga::letta;
      case IngressoTesto::Fine::piena:
        break;
    }
    if (!input_->saltaRiga()) std::cin.setstate(std::ios::eofbit);
    line[0] = '\0';
    return EsitoRiga::troppoLunga;
  }

 private:
  IngressoTesto* input_;
  std::streambuf* tied_ = nullptr;
};

// The polynomial grammar, by recursive descent: an expression is signed
// terms; a term is a number (p/q allowed), a factor (a power of the letter,
// or an expression in brackets), or a number times a factor (with * or a
// middle dot between them or nothing), a factor divided by a number.
constexpr int kPotenzaMassima = 20;

bool espressione(const char*& p, char lettera, int depth, Polinomio* value);

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A number of the exact grammar, p/q allowed, starting with a digit or a
// decimal separator.
bool numeroTermine(const char*& p, Razionale* value) {
  if (!cifra(*p) && *p != '.' && *p != ',') return false;
  const char* rest = numero(p, value);
  if (rest == nullptr) return false;
  if (*rest == '/') {
    Razionale q;
    rest = numero(rest + 1, &q);
    if (rest == nullptr || q == 0) return false;
    *value /= q;
  }
  p = skipSpace(rest);
  return true;
}

bool termine(const char*& p, char lettera, int depth, Polinomio* value) {
  p = skipSpace(p);
  Razionale coefficient = 1;
  bool number = numeroTermine(p, &coefficient);
  bool times = false;
  if (*p == '*' || *p == '\xFA') {  // the middle dot of code page 850
    ++p;
    times = true;
  } else if (p[0] == '\xC2' && p[1] == '\xB7') {  // and of UTF-8
    p += 2;
    times = true;
  }
  if (times && !number) return false;
  p = skipSpace(p);
  Polinomio factor;
  bool has_factor = true;
  if (*p == lettera) {
    ++p;
    std::size_t power = 1;
    if (*p == '^') {
      ++p;
      if (!cifra(*p)) return false;
      power = 0;
      while (cifra(*p)) {
        power = power * 10 + static_cast<std::size_t>(*p++ - '0');
        if (power > kPotenzaMassima) return false;
      }
    }
    factor = Polinomio::monomio(1, power);
  } else if (*p == '(' && depth < 8) {
    ++p;
    if (!espressione(p, lettera, depth + 1, &factor)) return false;
    p = skipSpace(p);
    if (*p != ')') return false;
    ++p;
  } else {
    has_factor = false;
  }
  if (!has_factor) {
    if (!number || times) return false;
    *value = Polinomio(coefficient);
    return true;
  }
  p = skipSpace(p);
  if (*p == '/') {
    ++p;
    p = skipSpace(p);
    Razionale divisor;
    // k/0 divides by nothing: refused like any line that is not a value.
    if (!numeroTermine(p, &divisor) || divisor == 0) return false;
    coefficient /= divisor;
  }
  *value = factor * Polinomio(coefficient);
  return true;
}

bool espressione(const char*& p, char lettera, int depth, Polinomio* value) {
  Polinomio sum;
  p = skipSpace(p);
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  for (;;) {
    Polinomio term;
    if (!termine(p, lettera, depth, &term)) return false;
    sum = negative ? sum - term : sum + term;
    p = skipSpace(p);
    if (*p != '+' && *p != '-') break;
    negative = *p == '-';
    ++p;
  }
  *value = std::move(sum);
  return true;
}

bool interpreta(const char* line, int* value) { return interpretaIntero(line, value); }
bool interpreta(const char* line, double* value) { return interpretaReale(line, value); }
bool interpreta(const char* line, Razionale* value) { return interpretaEsatto(line, value); }
bool interpreta(const char* line, VoceParametrica* value) {
  return interpretaPolinomio(line, value->lettera, &value->valore);
}

// The next field of `p`, a run of characters other than blanks, its length in
// *length; null when only blanks are left.
const char* campo(const char* p, std::size_t* length) {
  p = skipSpace(p);
  if (*p == '\0') return nullptr;
  const char* end = p;
  while (*end != '\0' && !isSpace(*end)) ++end;
  *length = static_cast<std::size_t>(end - p);
  return p;
}

// One field of an equation by the grammar of the value's type. A field with
// no digit ("-", ".", "e5") is refused: in a row it can only be a slip, where
// an empty line of the entry one value per line is meant as 0.
template <typename Numero>
bool valoreCampo(const char* field, std::size_t length, Numero* value) {
  if (length > kRigaMassima || std::none_of(field, field + length, isDigit)) return false;
  char text[kRigaMassima + 1];
  std::memcpy(text, field, length);
  text[length] = '\0';
  return interpreta(text, value);
}

template <typename Numero>
bool equazione(const char* line, int n, Numero* row, Numero* term) {
  // Checked whole before anything is stored, so that a refused line leaves
  // the row as it was.
  std::size_t length = 0;
  int count = 0;
  Numero value;
  for (const char* p = line; (p = campo(p, &length)) != nullptr; p += length) {
    if (++count > n + 1 || !valoreCampo(p, length, &value)) return false;
  }
  if (count != n + 1) return false;
  int j = 0;
  for (const char* p = line; (p = campo(p, &length)) != nullptr; p += length, ++j) {
    valoreCampo(p, length, j < n ? &row[j] : term);
  }
  return true;
}

// The parameter's letter of a row's values; 0 for numbers.
template <typename Numero>
char letteraDi(const Numero* row) {
  if constexpr (std::is_same_v<Numero, VoceParametrica>) {
    return row->lettera;
  } else {
    return '\0';
  }
}

// A coefficient's text by the grammar of the value's type; a real may also be
// a fraction, the real nearest it. A coefficient starts as a number does,
// with a digit or a separator, and has a digit: "/2" or "e5", which the
// grammars of one value per line read as 0, are none.
bool coefficiente(const std::string& text) {
  return !text.empty() && (isDigit(text[0]) || text[0] == '.' || text[0] == ',') &&
         std::any_of(text.begin(), text.end(), isDigit);
}
bool valoreTesto(const std::string& text, double* value) {
  if (!coefficiente(text)) return false;
  if (interpretaReale(text.c_str(), value)) return true;
  Razionale exact;
  if (!interpretaEsatto(text.c_str(), &exact)) return false;
  int exponent = 0;
  double mantissa = realeDi(exact, &exponent);
  *value = std::ldexp(mantissa, exponent);
  return true;
}
bool valoreTesto(const std::string& text, Razionale* value) {
  return coefficiente(text) && interpretaEsatto(text.c_str(), value);
}
bool valoreTesto(const std::string& text, VoceParametrica* value) {
  return interpretaPolinomio(text.c_str(), value->lettera, &value->valore);
}

template <typename Numero>
void aggiungi(Numero* sum, const Numero& term, bool negative) {
  if constexpr (std::is_same_v<Numero, VoceParametrica>) {
    sum->valore = negative ? sum->valore - term.valore : sum->valore + term.valore;
  } else {
    if (negative) {
      *sum -= term;
    } else {
      *sum += term;
    }
  }
}

template <typename Numero>
void dividiPer(Numero* value, const Numero& divisor) {
  if constexpr (std::is_same_v<Numero, VoceParametrica>) {
    value->valore = value->valore * Polinomio(Razionale(1) / divisor.valore.c[0]);
  } else {
    *value = *value / divisor;
  }
}

// An equation as written, its unknowns numbered from `base` (-1: as the line
// says): the sums of its terms' values stored at `row` and *term, in the
// order written, or false with *problem said.
template <typename Numero>
bool equazioneScritta(const char* line, int n, int base, Numero* row, Numero* term,
                      std::string* problem) {
  EquazioneScritta equation;
  if (!scomponi(line, n, letteraDi(row), base, &equation, problem)) return false;
  std::vector<Numero> values(static_cast<std::size_t>(n) + 1);
  for (Numero& value : values) {
    if constexpr (std::is_same_v<Numero, VoceParametrica>) {
      value.lettera = row->lettera;
    } else {
      value = 0;
    }
  }
  for (const TermineScritto& t : equation.termini) {
    Numero value = values[0];
    Numero divisor = values[0];
    bool read = valoreTesto(t.coefficiente, &value);
    if (read && !t.divisore.empty()) {
      Razionale exact;
      read = interpretaEsatto(t.divisore.c_str(), &exact) && exact != 0 &&
             valoreTesto(t.divisore, &divisor);
      if (read) dividiPer(&value, divisor);
    }
    if (!read) {
      *problem = "non leggo il termine \xAE" + t.scritto + "\xAF";
      return false;
    }
    auto at = t.incognita >= 0 ? static_cast<std::size_t>(t.incognita) : values.size() - 1;
    aggiungi(&values[at], value, t.negativo);
  }
  for (std::size_t j = 0; j + 1 < values.size(); ++j) row[j] = std::move(values[j]);
  *term = std::move(values.back());
  return true;
}

// The numbering of the unknowns the rows of `kept` other than `except` hold
// to: 0, 1, or -1 while they say nothing of it.
int numerazioneAltre(const std::vector<std::string>& kept, int n, char lettera, int except) {
  std::vector<EquazioneScritta> equations;
  bool decided = false;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (static_cast<int>(i) == except || !scritta(kept[i].c_str())) continue;
    EquazioneScritta equation;
    std::string problem;
    if (!scomponi(kept[i].c_str(), n, lettera, -1, &equation, &problem)) continue;
    decided = decided || equation.zero || equation.ultima;
    equations.push_back(std::move(equation));
  }
  return decided ? numerazione(equations) : -1;
}

// The rows written as equations read again with the numbering the whole
// system decides: a row read before the one that writes x0 counted from 1.
template <typename Numero>
void rinumera(Numero* a, Numero* b, int n, const std::vector<std::string>& kept) {
  const int base = numerazioneAltre(kept, n, letteraDi(a), -1) == 0 ? 0 : 1;
  std::string problem;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!scritta(kept[i].c_str())) continue;
    equazioneScritta(kept[i].c_str(), n, base, &a[i * static_cast<std::size_t>(n)], &b[i],
                     &problem);
  }
}

// One line of `lines` by the grammar of the value's type; an over-long line
// is refused, and an integer then stores -1.
// `testi`, when present, receives the line once accepted.
template <typename Numero>
bool leggi(Righe& lines, Numero* value, Testi* testi = nullptr) {
  char line[kRigaMassima + 1];
  std::size_t length = 0;
  if (lines.prendi(line, &length) == EsitoRiga::troppoLunga) {
    if constexpr (std::is_same_v<Numero, int>) *value = -1;
    return false;
  }
  if (!interpreta(line, value)) return false;
  if (testi != nullptr) testi->aggiungi(line, length);
  return true;
}

enum class Voce { accettata, rifiutata, finita };

// One attempt at an entry, with the complaint that goes with its outcome.
template <typename Numero>
Voce prendiVoce(Dialogo& dialogo, Righe& lines, Numero* slot, Testi* testi) {
  bool accepted = leggi(lines, slot, testi);
  if (inputFinito()) {
    dialogo.inputTerminato();
    return Voce::finita;
  }
  if (accepted) return Voce::accettata;
  dialogo.rifiuta(kValoreNonValido);
  return Voce::rifiutata;
}

// The prompt `fill(at)` writes, at most kPrompt bytes, asked where `out`
// (the dialogue's richieste(), if any) composes prompts.
constexpr std::size_t kPrompt = 80;
template <typename Riempi>
void chiedi(Scrittura* out, Riempi fill) {
  if (out != nullptr) out->scrivi(kPrompt, fill);
}

template <typename Numero>
Inserimento matrice(Dialogo& dialogo, Numero* a, int n, Testi* testi = nullptr) {
  attendi(Attesa::valore);
  if (a == nullptr) {
    dialogo.matriceAssente(a);
    return Inserimento::assente;
  }
  Righe lines;
  dialogo.chiedi("Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n");
  Scrittura* prompts = dialogo.richieste();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      Numero* slot = &a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
                        static_cast<std::size_t>(j)];
      Voce outcome;
      do {
        chiedi(prompts, [i, j](char* at) {
          at = copiaNumero(copiaTesto(at, "a("), i);
          return copiaTesto(copiaNumero(copiaTesto(at, ","), j), ") = ");
        });
        outcome = prendiVoce(dialogo, lines, slot, testi);
      } while (outcome == Voce::rifiutata);
      if (outcome == Voce::finita) return Inserimento::inputFinito;
    }
  }
  return Inserimento::letti;
}

template <typename Numero>
Inserimento noti(Dialogo& dialogo, Numero* b, int n, Testi* testi = nullptr) {
  attendi(Attesa::valore);
  if (b == nullptr) {
    dialogo.memoriaInsufficiente();
    return Inserimento::assente;
  }
  Righe lines;
  dialogo.chiedi("Inserisci il vettore dei termini noti:\n");
  Scrittura* prompts = dialogo.richieste();
  for (int i = 0; i < n; ++i) {
    Voce outcome;
    do {
      chiedi(prompts,
             [i](char* at) { return copiaTesto(copiaNumero(copiaTesto(at, "b("), i), ") = "); });
      outcome = prendiVoce(dialogo, lines, &b[i], testi);
    } while (outcome == Voce::rifiutata);
    if (outcome == Voce::finita) return Inserimento::inputFinito;
  }
  return Inserimento::letti;
}

constexpr const char* kRigheIntestazione =
    "Inserisci le righe del sistema: coefficienti e termine noto separati da spazi:\n";

// Row i's prompt: "riga 1 (a(1,0) a(1,1) b(1)) = ", its coefficients
// elided past the first when there are three or more.
void chiediRiga(Dialogo& dialogo, int n, int i) {
  chiedi(dialogo.richieste(), [n, i](char* at) {
    at = copiaNumero(copiaTesto(at, "riga "), i);
    at = copiaTesto(copiaNumero(copiaTesto(at, " (a("), i), ",0) ");
    if (n >= 3) at = copiaTesto(at, "... ");
    if (n >= 2) {
      at = copiaNumero(copiaTesto(at, "a("), i);
      at = copiaTesto(copiaNumero(copiaTesto(at, ","), n - 1), ") ");
    }
    return copiaTesto(copiaNumero(copiaTesto(at, "b("), i), ")) = ");
  });
}

// One attempt at row i, with the complaint that goes with its outcome; an
// accepted line is kept in *kept.
template <typename Numero>
Voce prendiEquazione(Dialogo& dialogo, Righe& lines, Numero* a, Numero* b, int n, int i,
                     std::vector<std::string>* kept) {
  chiediRiga(dialogo, n, i);
  char line[kRigaMassima + 1];
  std::size_t length = 0;
  auto at = static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
  std::string problem;
  bool accepted = lines.prendi(line, &length) == EsitoRiga::letta;
  if (accepted && scritta(line)) {
    int base = numerazioneAltre(*kept, n, letteraDi(a), i);
    accepted = equazioneScritta(line, n, base, &a[at], &b[i], &problem);
  } else if (accepted) {
    accepted = interpretaEquazione(line, n, &a[at], &b[i]);
  }
  if (inputFinito()) {
    dialogo.inputTerminato();
    return Voce::finita;
  }
  if (!accepted && !problem.empty()) {
    dialogo.rifiuta("\nEquazione non valida: " + problem + "\n\n");
    return Voce::rifiutata;
  }
  if (!accepted) {
    dialogo.rifiuta(kValoreNonValido);
    return Voce::rifiutata;
  }
  (*kept)[static_cast<std::size_t>(i)].assign(line, length);
  return Voce::accettata;
}

// Row i until a line is accepted: letti, or inputFinito.
template <typename Numero>
Inserimento rigaCompleta(Dialogo& dialogo, Righe& lines, Numero* a, Numero* b, int n, int i,
                         std::vector<std::string>* kept) {
  Voce outcome;
  do {
    outcome = prendiEquazione(dialogo, lines, a, b, n, i, kept);
  } while (outcome == Voce::rifiutata);
  if (outcome == Voce::finita) return Inserimento::inputFinito;
  rinumera(a, b, n, *kept);
  return Inserimento::letti;
}

template <typename Numero>
Inserimento righe(Dialogo& dialogo, Numero* a, Numero* b, int n, std::vector<std::string>* kept) {
  attendi(Attesa::riga);
  if (a == nullptr || b == nullptr) {
    dialogo.memoriaInsufficiente();
    return Inserimento::assente;
  }
  Righe lines;
  dialogo.chiedi(kRigheIntestazione);
  kept->assign(static_cast<std::size_t>(n), std::string());
  for (int i = 0; i < n; ++i) {
    if (rigaCompleta(dialogo, lines, a, b, n, i, kept) != Inserimento::letti) {
      return Inserimento::inputFinito;
    }
  }
  return Inserimento::letti;
}

template <typename Numero>
Inserimento correggi(Dialogo& dialogo, Numero* a, Numero* b, int n, int i,
                     std::vector<std::string>* kept) {
  attendi(Attesa::riga);
  Righe lines;
  return rigaCompleta(dialogo, lines, a, b, n, i, kept);
}

}  // namespace

// 10^e as the C library's power of a real to an integer gives it on Linux,
// from a table, so that every build reads every value to the same bits.
double potenzaDieci(int e) {
  static constexpr double kPotenze[] = {
#include "potenze_dieci.inc"
  };
  constexpr int kMinimo = -323;
  constexpr int kMassimo = 308;
  if (e < kMinimo) return 0.0;
  if (e > kMassimo) return std::numeric_limits<double>::infinity();
  return kPotenze[e - kMinimo];
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

EsitoRiga prendiRiga(char (&line)[kRigaMassima + 1]) { return Righe().prendi(line); }

bool inputFinito() { return std::cin.fail(); }

bool interpretaIntero(const char* line, int* value) {
  bool negative;
  const char* p = skipSign(skipSpace(line), &negative);
  // Wider than int, so that a magnitude past its range is caught, not wrapped.
  long long magnitude = 0;
  bool space_seen = false;
  for (; *p != '\0'; ++p) {
    if (isSpace(*p)) {
      space_seen = true;
    } else if (isDigit(*p) && !space_seen) {
      magnitude = magnitude * 10 + digitValue(*p);
      if (magnitude > INT_MAX) break;
    } else {
      break;
    }
  }
  if (*p != '\0') {
    *value = -1;
    return false;
  }
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

bool interpretaReale(const char* line, double* value) {
  ValoreReale real;
  const char* end = scandisci(line, real);
  if (end == nullptr || *end != '\0') return false;
  *value = real.valore();
  return true;
}

bool interpretaEsatto(const char* line, Razionale* value) {
  Razionale p;
  const char* rest = numero(line, &p);
  if (rest == nullptr) return false;
  if (*rest == '\0') {
    *value = p;
    return true;
  }
  if (*rest != '/') return false;
  Razionale q;
  rest = numero(rest + 1, &q);
  if (rest == nullptr || *rest != '\0' || q == 0) return false;
  *value = p / q;
  return true;
}

bool prendi(int* value) {
  Righe lines;
  return leggi(lines, value);
}

bool prendi(double* value) {
  Righe lines;
  return leggi(lines, value);
}

bool prendi(Razionale* value) {
  Righe lines;
  return leggi(lines, value);
}

std::vector<std::string_view> Testi::ultime(std::size_t count) const {
  std::vector<std::string_view> lines(count);
  const char* at = fine();
  for (std::size_t i = count; i-- > 0 && at != inizio();) {
    auto length = static_cast<unsigned char>(at[-1]);
    at -= length + 1;
    lines[i] = std::string_view(at, length);
  }
  return lines;
}

void Testi::cresci(std::size_t length) {
  std::size_t capacity = std::max(2 * capacita_, usati_ + length + 256);
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (usati_ != 0) std::memcpy(grown.get(), dati_.get(), usati_);
  dati_ = std::move(grown);
  capacita_ = capacity;
}

void attendi(Attesa attesa) {
  if (IngressoTesto* input = IngressoTesto::di(std::cin); input != nullptr) input->attendi(attesa);
}

Inserimento prendiMatrice(Dialogo& dialogo, double* a, int n, Testi* testi) {
  return matrice(dialogo, a, n, testi);
}
Inserimento prendiMatrice(Dialogo& dialogo, Razionale* a, int n, Testi* testi) {
  return matrice(dialogo, a, n, testi);
}
Inserimento prendiMatrice(Dialogo& dialogo, VoceParametrica* a, int n, Testi* testi) {
  return matrice(dialogo, a, n, testi);
}
Inserimento prendiNoti(Dialogo& dialogo, double* b, int n, Testi* testi) {
  return noti(dialogo, b, n, testi);
}
Inserimento prendiNoti(Dialogo& dialogo, Razionale* b, int n, Testi* testi) {
  return noti(dialogo, b, n, testi);
}
Inserimento prendiNoti(Dialogo& dialogo, VoceParametrica* b, int n, Testi* testi) {
  return noti(dialogo, b, n, testi);
}

// The console's own dialogue, for the readers that are not handed one.
Inserimento prendiMatrice(double* a, int n, Testi* testi) {
  DialogoTesto text;
  return matrice(text, a, n, testi);
}
Inserimento prendiMatrice(Razionale* a, int n, Testi* testi) {
  DialogoTesto text;
  return matrice(text, a, n, testi);
}
Inserimento prendiMatrice(VoceParametrica* a, int n, Testi* testi) {
  DialogoTesto text;
  return matrice(text, a, n, testi);
}
Inserimento prendiNoti(double* b, int n, Testi* testi) {
  DialogoTesto text;
  return noti(text, b, n, testi);
}
Inserimento prendiNoti(Razionale* b, int n, Testi* testi) {
  DialogoTesto text;
  return noti(text, b, n, testi);
}
Inserimento prendiNoti(VoceParametrica* b, int n, Testi* testi) {
  DialogoTesto text;
  return noti(text, b, n, testi);
}

bool interpretaPolinomio(const char* line, char lettera, Polinomio* value) {
  Polinomio parsed;
  const char* p = line;
  if (!espressione(p, lettera, 0, &parsed) || *skipSpace(p) != '\0') return false;
  *value = std::move(parsed);
  return true;
}

bool interpretaEquazione(const char* line, int n, double* row, double* term) {
  std::string problem;
  if (scritta(line)) return equazioneScritta(line, n, -1, row, term, &problem);
  return equazione(line, n, row, term);
}
bool interpretaEquazione(const char* line, int n, Razionale* row, Razionale* term) {
  std::string problem;
  if (scritta(line)) return equazioneScritta(line, n, -1, row, term, &problem);
  return equazione(line, n, row, term);
}

std::vector<std::string> campiEquazione(const char* line) {
  std::vector<std::string> fields;
  if (std::strchr(line, ';') == nullptr) {
    std::size_t length = 0;
    for (const char* p = line; (p = campo(p, &length)) != nullptr; p += length) {
      fields.emplace_back(p, length);
    }
    return fields;
  }
  for (const char* p = line;; ++p) {
    const char* end = std::strchr(p, ';');
    if (end == nullptr) end = p + std::strlen(p);
    const char* first = skipSpace(p);
    const char* last = end;
    while (last > first && isSpace(last[-1])) --last;
    fields.emplace_back(first, static_cast<std::size_t>(last - first));
    if (*end == '\0') break;
    p = end;
  }
  return fields;
}

bool interpretaEquazione(const char* line, int n, VoceParametrica* row, VoceParametrica* term) {
  std::string problem;
  if (scritta(line)) return equazioneScritta(line, n, -1, row, term, &problem);
  std::vector<std::string> fields = campiEquazione(line);
  if (fields.size() != static_cast<std::size_t>(n) + 1) return false;
  std::vector<Polinomio> values(fields.size());
  for (std::size_t j = 0; j < fields.size(); ++j) {
    if (!interpretaPolinomio(fields[j].c_str(), row[0].lettera, &values[j])) return false;
  }
  for (std::size_t j = 0; j < fields.size(); ++j) {
    (j < static_cast<std::size_t>(n) ? row[j] : *term).valore = std::move(values[j]);
  }
  return true;
}

Inserimento prendiRighe(Dialogo& dialogo, double* a, double* b, int n,
                        std::vector<std::string>* kept) {
  return righe(dialogo, a, b, n, kept);
}
Inserimento prendiRighe(Dialogo& dialogo, Razionale* a, Razionale* b, int n,
                        std::vector<std::string>* kept) {
  return righe(dialogo, a, b, n, kept);
}
Inserimento prendiRighe(Dialogo& dialogo, VoceParametrica* a, VoceParametrica* b, int n,
                        std::vector<std::string>* kept) {
  return righe(dialogo, a, b, n, kept);
}
Inserimento correggiRiga(Dialogo& dialogo, double* a, double* b, int n, int i,
                         std::vector<std::string>* kept) {
  return correggi(dialogo, a, b, n, i, kept);
}
Inserimento correggiRiga(Dialogo& dialogo, Razionale* a, Razionale* b, int n, int i,
                         std::vector<std::string>* kept) {
  return correggi(dialogo, a, b, n, i, kept);
}
Inserimento correggiRiga(Dialogo& dialogo, VoceParametrica* a, VoceParametrica* b, int n, int i,
                         std::vector<std::string>* kept) {
  return correggi(dialogo, a, b, n, i, kept);
}

Inserimento prendiRighe(double* a, double* b, int n, std::vector<std::string>* kept) {
  DialogoTesto text;
  return righe(text, a, b, n, kept);
}
Inserimento prendiRighe(Razionale* a, Razionale* b, int n, std::vector<std::string>* kept) {
  DialogoTesto text;
  return righe(text, a, b, n, kept);
}
Inserimento prendiRighe(VoceParametrica* a, VoceParametrica* b, int n,
                        std::vector<std::string>* kept) {
  DialogoTesto text;
  return righe(text, a, b, n, kept);
}
Inserimento correggiRiga(VoceParametrica* a, VoceParametrica* b, int n, int i,
                         std::vector<std::string>* kept) {
  DialogoTesto text;
  return correggi(text, a, b, n, i, kept);
}
Inserimento correggiRiga(double* a, double* b, int n, int i, std::vector<std::string>* kept) {
  DialogoTesto text;
  return correggi(text, a, b, n, i, kept);
}
Inserimento correggiRiga(Razionale* a, Razionale* b, int n, int i, std::vector<std::string>* kept) {
  DialogoTesto text;
  return correggi(text, a, b, n, i, kept);
}

int chiediCorrezione(int n) {
  DialogoTesto text;
  return chiediCorrezione(text, n);
}

int chiediCorrezione(Dialogo& dialogo, int n) {
  attendi(Attesa::correzione);
  Righe lines;
  for (;;) {
    dialogo.chiedi("Riga da correggere (invio per proseguire): ");
    char line[kRigaMassima + 1];
    EsitoRiga read = lines.prendi(line);
    // Ended, nothing more can be mended: the system stands as typed.
    if (read == EsitoRiga::finita) return -1;
    int i = -1;
    if (read == EsitoRiga::letta) {
      if (*skipSpace(line) == '\0') return -1;
      if (interpretaIntero(line, &i) && i >= 0 && i < n) return i;
    }
    dialogo.rifiuta(kValoreNonValido);
  }
}

namespace {

// The values of an equation as written, as a user would type them one per
// line: a coefficient written once as it was typed ("-0,5"), else its value.
std::vector<std::string> campiScritti(const char* line, int n, int base, char lettera) {
  EquazioneScritta equation;
  std::string problem;
  std::vector<std::string> fields(static_cast<std::size_t>(n) + 1);
  if (!scomponi(line, n, lettera, base, &equation, &problem)) return fields;
  for (std::size_t j = 0; j < fields.size(); ++j) {
    const int unknown = j + 1 < fields.size() ? static_cast<int>(j) : -1;
    std::vector<const TermineScritto*> terms;
    Razionale exact;
    for (const TermineScritto& t : equation.termini) {
      // "= 0" and "0x" add nothing to what was typed.
      bool zero = interpretaEsatto(t.coefficiente.c_str(), &exact) && exact == 0;
      if (t.incognita == unknown && !zero) terms.push_back(&t);
    }
    if (terms.size() == 1 && terms[0]->divisore.empty() && lettera == '\0') {
      std::string typed = (terms[0]->negativo ? "-" : "") + terms[0]->coefficiente;
      if (interpretaEsatto(typed.c_str(), &exact)) {
        fields[j] = typed;
        continue;
      }
    }
    if (lettera != '\0') {
      std::vector<VoceParametrica> row(static_cast<std::size_t>(n));
      for (VoceParametrica& v : row) v.lettera = lettera;
      VoceParametrica term{lettera, {}};
      equazioneScritta(line, n, base, row.data(), &term, &problem);
      fields[j] = testoPolinomio(unknown >= 0 ? row[j].valore : term.valore, lettera);
      continue;
    }
    std::vector<Razionale> row(static_cast<std::size_t>(n));
    Razionale term;
    if (equazioneScritta(line, n, base, row.data(), &term, &problem)) {
      fields[j] = testoEsatto(unknown >= 0 ? row[j] : term);
    }
  }
  return fields;
}

}  // namespace

void aggiungiEquazioni(const std::vector<std::string>& righe, int n, Testi* testi, char lettera) {
  char text[kRigaMassima + 1] = {};
  const int base = numerazioneAltre(righe, n, lettera, -1) == 0 ? 0 : 1;
  // The coefficients of every row first, then every known term.
  for (bool terms : {false, true}) {
    for (const std::string& row : righe) {
      std::vector<std::string> fields = scritta(row.c_str())
                                            ? campiScritti(row.c_str(), n, base, lettera)
                                            : campiEquazione(row.c_str());
      for (std::size_t j = 0; j < fields.size(); ++j) {
        if ((j == static_cast<std::size_t>(n)) != terms || fields[j].size() > kRigaMassima) continue;
        std::memcpy(text, fields[j].data(), fields[j].size());
        testi->aggiungi(text, fields[j].size());
      }
    }
  }
}

namespace {

// Whether each equation of `lines` reads by the grammar of Numero.
template <typename Numero>
bool leggiEquazioni(const std::vector<std::string>& lines, int n, char lettera, int base,
                    std::string* problem) {
  std::vector<Numero> row(static_cast<std::size_t>(n));
  Numero term{};
  if constexpr (std::is_same_v<Numero, VoceParametrica>) {
    for (VoceParametrica& v : row) v.lettera = lettera;
    term.lettera = lettera;
  }
  for (const std::string& line : lines) {
    if (!scritta(line.c_str())) continue;
    if (!equazioneScritta(line.c_str(), n, base, row.data(), &term, problem)) {
      *problem = "Nell'equazione \xAE" + line + "\xAF " + *problem;
      return false;
    }
  }
  return true;
}

}  // namespace

// How many unknowns the equations of `lines` write, counted from `base`:
// the last one's number (x, y, z, t taken while there are at most four).
int incogniteScritte(const std::vector<std::string>& lines, char lettera, int base) {
  const int most = std::max(static_cast<int>(lines.size()), 4);
  int count = 0;
  for (const std::string& line : lines) {
    EquazioneScritta equation;
    std::string problem;
    if (!scritta(line.c_str()) || !scomponi(line.c_str(), most, lettera, base, &equation, &problem)) {
      continue;
    }
    for (const TermineScritto& t : equation.termini) count = std::max(count, t.incognita + 1);
  }
  return count;
}

bool leggiTesto(const char* text, int n, char lettera, bool esatto,
                std::vector<std::vector<std::string>>* righe, std::string* problema) {
  std::vector<std::string> lines;
  for (const char* p = text; *p != '\0';) {
    const char* end = std::strchr(p, '\n');
    if (end == nullptr) end = p + std::strlen(p);
    std::string line(p, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (*skipSpace(line.c_str()) != '\0') lines.push_back(std::move(line));
    p = *end == '\0' ? end : end + 1;
  }
  const bool square = n == 0;
  if (square) n = static_cast<int>(lines.size());
  std::vector<EquazioneScritta> equations;
  for (const std::string& line : lines) {
    EquazioneScritta equation;
    std::string problem;
    if (scritta(line.c_str()) && scomponi(line.c_str(), n, lettera, -1, &equation, &problem)) {
      equations.push_back(std::move(equation));
    }
  }
  const int base = numerazione(equations);
  if (base < 0) {
    *problema = "Le incognite si contano da 0 o da 1, non nei due modi";
    return false;
  }
  const int written = incogniteScritte(lines, lettera, base);
  if (square && written > 0 && written != n) {
    *problema = "Il sistema ha " + std::to_string(n) + (n == 1 ? " equazione e " : " equazioni e ") +
                std::to_string(written) + (written == 1 ? " incognita" : " incognite") +
                ": serve un sistema quadrato, con tante equazioni quante incognite";
    return false;
  }
  bool read = lettera != '\0' ? leggiEquazioni<VoceParametrica>(lines, n, lettera, base, problema)
              : esatto      ? leggiEquazioni<Razionale>(lines, n, lettera, base, problema)
                            : leggiEquazioni<double>(lines, n, lettera, base, problema);
  if (!read) return false;
  righe->clear();
  for (const std::string& line : lines) {
    righe->push_back(scritta(line.c_str()) ? campiScritti(line.c_str(), n, base, lettera)
                                           : campiEquazione(line.c_str()));
  }
  return true;
}
