// Console input: one value per line of standard input, read by the program's
// own grammars for integers and reals, and the entry of a system's arrays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "dialogo.hpp"
#include "polinomio.hpp"
#include "razionale.hpp"

// A line holds at most this many characters; longer ones are refused.
inline constexpr std::size_t kRigaMassima = 199;

// True for space, tab and line feed only.
bool isSpace(char c);

// How a read of one line went.
enum class EsitoRiga { letta, troppoLunga, finita };

// Takes one line of standard input into `line`, without its line feed and
// NUL-terminated. A longer line is consumed whole and left empty (troppoLunga);
// a read that finds the input ended leaves it empty (finita), as do all after it.
EsitoRiga prendiRiga(char (&line)[kRigaMassima + 1]);

// True once a read has found standard input ended; nothing clears it.
bool inputFinito();

// Parses a whole NUL-terminated line by the integer grammar. On success stores
// the value and returns true; otherwise stores -1 and returns false.
bool interpretaIntero(const char* line, int* value);

// 10^e, the power of ten of the real grammar's exponent: 0 below 10^-323,
// infinity above 10^308.
double potenzaDieci(int e);

// Parses a whole NUL-terminated line by the real grammar. On success stores the
// value and returns true; on failure returns false, *value unspecified.
bool interpretaReale(const char* line, double* value);

// Parses a whole NUL-terminated line exactly: a number of the real grammar,
// or two of them as p/q. On success stores the very value the text denotes
// and returns true; false for q = 0, an exponent beyond kEsponenteEsatto, or
// a line outside the grammar (*value unchanged).
bool interpretaEsatto(const char* line, Razionale* value);

// The most unknowns an equation per line can hold: n + 1 values of one
// character each and the n blanks between them fill a line of kRigaMassima.
inline constexpr int kIncogniteRigaMassime = static_cast<int>((kRigaMassima + 1) / 2) - 1;

// Parses a whole NUL-terminated line as one equation of n unknowns (n >= 1):
// n coefficients, then the known term, separated by blanks, each a value of
// the real grammar with at least one digit; or, when the line has "=", an
// equation as written ("2x + 3y = 8", see equazioni.hpp), each coefficient
// also a fraction. On success stores the coefficients at `row` and the term
// at *term and returns true; otherwise returns false and leaves them
// unchanged.
bool interpretaEquazione(const char* line, int n, double* row, double* term);
// The same by the exact grammar (fractions p/q).
bool interpretaEquazione(const char* line, int n, Razionale* row, Razionale* term);
// With a parameter: the n + 1 values separated by semicolons where the line
// has one, else by blanks, each a polynomial in the letter of row[0].
bool interpretaEquazione(const char* line, int n, VoceParametrica* row, VoceParametrica* term);

// The values of a row of -r as typed: the fields between semicolons (their
// blanks trimmed) where the line has one, else those between blanks.
std::vector<std::string> campiEquazione(const char* line);

// Tells the console's input what the lines read from now on are for.
void attendi(Attesa attesa);

// Reads one line and parses it as an integer (an ended input reads as 0).
// On failure, an over-long line included, stores -1 and returns false.
bool prendi(int* value);

// Reads one line and parses it as a real (an ended input reads as 0). On
// failure, an over-long line included, returns false, *value unspecified.
bool prendi(double* value);

// Reads one line and parses it by the exact grammar (an ended input reads as
// 0). On failure, an over-long line included, returns false.
bool prendi(Razionale* value);

// The lines accepted for a system's entries, as typed, in the order read,
// each followed by a byte that holds its length (at most kRigaMassima): a
// typed decimal is an exact fraction, which the real read from it is not.
// Its room is kept when it is emptied, for the next system.
class Testi {
 public:
  void svuota() { usati_ = 0; }
  // The first `length` characters of `line`. Inline, and a short line
  // copied as a fixed block: it runs once for every value read.
  void aggiungi(const char (&line)[kRigaMassima + 1], std::size_t length) {
    constexpr std::size_t kBlocco = 16;
    if (capacita_ - usati_ <= std::max(length, kBlocco)) cresci(std::max(length, kBlocco));
    char* at = dati_.get() + usati_;
    if (length <= kBlocco) {
      std::memcpy(at, line, kBlocco);
    } else {
      std::memcpy(at, line, length);
    }
    at[length] = static_cast<char>(length);
    usati_ += length + 1;
  }
  const char* inizio() const { return dati_.get(); }
  const char* fine() const { return dati_.get() + usati_; }
  // The last `count` lines, in the order typed; where fewer were kept, the
  // first ones are null views.
  std::vector<std::string_view> ultime(std::size_t count) const;

 private:
  // Room for `length` + 1 bytes more, at least.
  void cresci(std::size_t length);

  std::unique_ptr<char[]> dati_;
  std::size_t capacita_ = 0;
  std::size_t usati_ = 0;
};

// Results of the entry functions; the last two said by the dialogue (on
// standard output, where none is handed to them).
// The values are the entry's codes: 0 read, 1 an absent array.
enum class Inserimento : int {
  letti = 0,        // every entry stored
  assente = 1,      // the array is absent
  inputFinito = 2,  // input ended before the last entry
};

// Prompts for and reads the n*n coefficients row by row, asking again after a
// refused line: letti, assente (`a` absent) or inputFinito.
// `testi`, when present, receives each accepted line.
Inserimento prendiMatrice(double* a, int n, Testi* testi = nullptr);
Inserimento prendiMatrice(Razionale* a, int n, Testi* testi = nullptr);

// Prompts for and reads the n known terms, asking again after a refused line:
// letti, assente (`b` absent) or inputFinito. `testi`, when present,
// receives each accepted line.
Inserimento prendiNoti(double* b, int n, Testi* testi = nullptr);
Inserimento prendiNoti(Razionale* b, int n, Testi* testi = nullptr);
// With a parameter: each entry a polynomial in the letter set in it.
Inserimento prendiMatrice(VoceParametrica* a, int n, Testi* testi = nullptr);
Inserimento prendiNoti(VoceParametrica* b, int n, Testi* testi = nullptr);
// The same, each prompt and refusal said by `dialogo`.
Inserimento prendiMatrice(Dialogo& dialogo, double* a, int n, Testi* testi = nullptr);
Inserimento prendiMatrice(Dialogo& dialogo, Razionale* a, int n, Testi* testi = nullptr);
Inserimento prendiMatrice(Dialogo& dialogo, VoceParametrica* a, int n, Testi* testi = nullptr);
Inserimento prendiNoti(Dialogo& dialogo, double* b, int n, Testi* testi = nullptr);
Inserimento prendiNoti(Dialogo& dialogo, Razionale* b, int n, Testi* testi = nullptr);
Inserimento prendiNoti(Dialogo& dialogo, VoceParametrica* b, int n, Testi* testi = nullptr);

// Parses a whole NUL-terminated line as a polynomial in `lettera` (not e or
// E), written as a student writes it: terms joined by + and -, each a
// number of the exact grammar (p/q allowed), a power of the letter (k, k^2)
// or an expression in brackets, or a number times one of those (2k, 1/2k
// for k/2, 2*k, 2(k - 1)), possibly divided by a number (k/2); blanks
// between them. On success stores it and returns true; false otherwise,
// *value unchanged.
bool interpretaPolinomio(const char* line, char lettera, Polinomio* value);

// Prompts for and reads A x = b an equation per line (n <= kIncogniteRigaMassime):
// row i's coefficients into a's row i and its known term into b[i], each row
// asked again after a refused line. Returns letti, assente (`a` or `b`
// absent) or inputFinito; `righe` receives the accepted lines, one per row.
Inserimento prendiRighe(double* a, double* b, int n, std::vector<std::string>* righe);
Inserimento prendiRighe(Razionale* a, Razionale* b, int n, std::vector<std::string>* righe);
// With a parameter: the values of a row separated by blanks (each polynomial
// then without blanks, 3-k) or by semicolons (k; 1; 3 - k).
Inserimento prendiRighe(VoceParametrica* a, VoceParametrica* b, int n,
                        std::vector<std::string>* righe);

// Prompts for row i again and reads it in place, as prendiRighe does, its
// line replacing (*righe)[i]: letti or inputFinito.
Inserimento correggiRiga(double* a, double* b, int n, int i, std::vector<std::string>* righe);
Inserimento correggiRiga(Razionale* a, Razionale* b, int n, int i, std::vector<std::string>* righe);
Inserimento correggiRiga(VoceParametrica* a, VoceParametrica* b, int n, int i,
                         std::vector<std::string>* righe);
// The same, each prompt and refusal said by `dialogo`.
Inserimento prendiRighe(Dialogo& dialogo, double* a, double* b, int n,
                        std::vector<std::string>* righe);
Inserimento prendiRighe(Dialogo& dialogo, Razionale* a, Razionale* b, int n,
                        std::vector<std::string>* righe);
Inserimento prendiRighe(Dialogo& dialogo, VoceParametrica* a, VoceParametrica* b, int n,
                        std::vector<std::string>* righe);
Inserimento correggiRiga(Dialogo& dialogo, double* a, double* b, int n, int i,
                         std::vector<std::string>* righe);
Inserimento correggiRiga(Dialogo& dialogo, Razionale* a, Razionale* b, int n, int i,
                         std::vector<std::string>* righe);
Inserimento correggiRiga(Dialogo& dialogo, VoceParametrica* a, VoceParametrica* b, int n, int i,
                         std::vector<std::string>* righe);

// Asks which of the n rows to type again: returns its number, or -1 on an
// empty line or an ended input (go on). Asks again after any other line.
int chiediCorrezione(int n);
int chiediCorrezione(Dialogo& dialogo, int n);

// A system typed as text, a row a line (blank lines left out): equations as
// written, of n unknowns (n = 0: as many as there are rows, which they must
// all use), or values between blanks or semicolons, as many as typed. Each
// row's values as a user would type them one per line go to *righe. The
// equations are read by the grammar of `lettera`'s polynomials (not 0),
// else of fractions (`esatto`) or reals. False with *problema (code page
// 850) for a row that cannot be read.
bool leggiTesto(const char* text, int n, char lettera, bool esatto,
                std::vector<std::vector<std::string>>* righe, std::string* problema);

// Hands `testi` the values of `righe` (lines accepted for an equation of n
// unknowns each, `lettera` the parameter's or 0) in the order of the entry
// one value per line: every row's coefficients, then every known term.
void aggiungiEquazioni(const std::vector<std::string>& righe, int n, Testi* testi,
                       char lettera = '\0');
