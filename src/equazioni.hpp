// Equations as a textbook writes them ("2x + 3y = 8", "3y = 2x + 1",
// "x1 - x2 = 0"): their terms found and moved to the sides of A x = b, each
// coefficient left as text for the readers' grammars to value.
#pragma once

#include <string>
#include <vector>

// One term, moved to its side: unknowns on the left, known terms on the right.
struct TermineScritto {
  int incognita = -1;       // the unknown's index once numbered; -1 a known term
  int indice = -1;          // as written: x1 is 1, the letter y is 1
  bool lettera = false;     // written as a letter (x, y, z, t), not x1, x_1, x₁
  bool negativo = false;    // its sign on its side
  std::string coefficiente; // the factor before the unknown; "1" when none
  std::string divisore;     // "x/2": "2"; empty when none
  std::string scritto;      // the term as typed, to name it in a refusal
};

struct EquazioneScritta {
  std::vector<TermineScritto> termini;
  bool zero = false;    // writes x0: its unknowns are counted from 0
  bool ultima = false;  // writes xn: counted from 1
};

// `line` with the characters a student may type for the same thing made one:
// the minus signs and dashes "-", the middle dots "*", the vulgar fractions
// (½ as 1/2, in UTF-8 and in code page 850), x₁ as x_1. False for a vulgar
// fraction beside a digit ("3½"), which says two things at once.
bool testoNormale(const char* line, std::string* out);

// True when the line is an equation as written rather than a row of values.
bool scritta(const char* line);

// Splits an equation of n unknowns into its terms. The unknowns are x, y, z,
// t while n <= 4, or x1 ... xn (x_1, x₁), counted from 0 when `base` is 0
// (the system writes x0) and from 1 otherwise; `lettera`, the parameter's
// letter or 0, may not name one. A "{" before it is left out. On failure
// returns false and says in *problema what it could not read (code page 850).
bool scomponi(const char* line, int n, char lettera, int base, EquazioneScritta* equation,
              std::string* problema);

// The numbering of a system from its equations: 0 when one writes x0, else 1;
// -1 when one writes x0 and another xn.
int numerazione(const std::vector<EquazioneScritta>& equations);
