// The command line: the two modes, the entry by rows, the copy of the
// session and the informative options.
#pragma once

#include <chrono>
#include <string>

struct Opzioni {
  bool passi = false;   // -p: the worked solution around the unknowns
  bool esatto = false;  // -e: exact rational arithmetic
  bool righe = false;   // -r: an equation per line
  bool json = false;    // --json: one JSON object per system instead of the dialogue
  bool utf8 = false;    // --utf8: the dialogue in UTF-8 on a pipe or a file too
  std::string salva;    // --salva FILE: where to keep a copy of the session
  // How long a solve runs before its progress is shown on a terminal.
  std::chrono::milliseconds ritardoAvanzamento = std::chrono::seconds(1);
};

enum class Comando { dialogo, aiuto, versione, errore };

// Reads the arguments after the program's name: -p/--passi, -e/--esatto,
// -r/--righe, --json, --utf8, --salva FILE (or --salva=FILE), -h/--help, --version, short
// options combined (-pe), long ones by any unambiguous prefix, "--" ending
// the options. On Comando::errore `problem`
// holds a one-line Italian reason; nothing else is an argument.
Comando leggiOpzioni(int argc, const char* const* argv, Opzioni* options, std::string* problem);

// The delay before the progress of a long solve is shown, from the text of
// CRAMER_RITARDO_AVANZAMENTO (whole milliseconds, 0 to 3600000); `fallback`
// when it is absent or not such a number.
std::chrono::milliseconds ritardoAvanzamento(const char* text, std::chrono::milliseconds fallback);

// The text of --help, in code page 850.
extern const char* const kAiuto;
