// The command line: the two modes and the informative options.
#pragma once

#include <string>

struct Opzioni {
  bool passi = false;   // -p: the worked solution around the unknowns
  bool esatto = false;  // -e: exact rational arithmetic
};

enum class Comando { dialogo, aiuto, versione, errore };

// Reads the arguments after the program's name: -p/--passi, -e/--esatto,
// -h/--help, --version, short options combined (-pe), long ones by any
// unambiguous prefix, "--" ending the options. On Comando::errore `problem`
// holds a one-line Italian reason; nothing else is an argument.
Comando leggiOpzioni(int argc, const char* const* argv, Opzioni* options, std::string* problem);

// The text of --help, in code page 850.
extern const char* const kAiuto;
