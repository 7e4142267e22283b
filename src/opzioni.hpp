// The command line: the two modes, the entry by rows, the copy of the
// session and the informative options.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metodo.hpp"
#include "tipo.hpp"

// The seeds a sheet takes: whole numbers up to 2^53 - 1, which a page's
// number holds exactly.
inline constexpr std::uint64_t kSemeMassimo = (std::uint64_t{1} << 53) - 1;

// An item of a worksheet's recipe: `quanti` systems of dimension n and a kind.
struct VoceRicetta {
  int quanti = 0;
  int n = 3;
  Tipo tipo = Tipo::determinato;
};

// At most this many exercises in each version of a sheet.
inline constexpr int kEserciziMassimi = 1000;

struct Opzioni {
  bool passi = false;   // -p: the worked solution around the unknowns
  bool esatto = false;  // -e: exact rational arithmetic
  bool righe = false;   // -r: an equation per line
  bool json = false;    // --json: one JSON object per system instead of the dialogue
  bool utf8 = false;    // --utf8: the dialogue in UTF-8 on a pipe or a file too
  std::string salva;    // --salva FILE: where to keep a copy of the session
  char parametro = 0;   // -k, --parametro[=LETTERA]: entries with this parameter
  // --genera N: a worksheet of N exercises instead of the dialogue, with
  // --dimensione, --tipo, --seme and --chiave FILE (its key); or --genera
  // RICETTA, its places item by item ("3 2x2, 1 3x3 impossibile"), which
  // ignores --dimensione and --tipo. --versioni N versions of it, --punti
  // the points of each exercise.
  int esercizi = 0;
  int dimensione = 3;
  Tipo tipo = Tipo::determinato;
  std::vector<VoceRicetta> ricetta;
  std::string genera;  // as typed, for the key's command
  int versioni = 1;
  bool punti = false;
  std::optional<std::uint64_t> seme;
  std::string chiave;
  // --metodo NOME: how the working's determinants are worked out (implies
  // -p), and NOME as typed, for a key's command.
  SceltaMetodo metodo;
  std::string nomeMetodo;
  // How long a solve runs before its progress is shown on a terminal.
  std::chrono::milliseconds ritardoAvanzamento = std::chrono::seconds(1);
};

enum class Comando { dialogo, scheda, aiuto, versione, errore };

// Reads the arguments after the program's name: -p/--passi, -e/--esatto,
// -r/--righe, --json, --utf8, --salva FILE (or --salva=FILE), -h/--help, --version,
// the worksheet's --genera N (or a recipe), --dimensione N, --tipo T, --seme S,
// --chiave FILE, then --versioni N and --punti, then --metodo NOME;
// short options combined (-pe), long ones by any unambiguous prefix (one
// that named an option before later ones came still names it), "--"
// ending the options. On Comando::errore `problem` holds a one-line Italian
// reason; nothing else is an argument.
Comando leggiOpzioni(int argc, const char* const* argv, Opzioni* options, std::string* problem);

// The delay before the progress of a long solve is shown, from the text of
// CRAMER_RITARDO_AVANZAMENTO (whole milliseconds, 0 to 3600000); `fallback`
// when it is absent or not such a number.
std::chrono::milliseconds ritardoAvanzamento(const char* text, std::chrono::milliseconds fallback);

// The text of --help, in code page 850.
extern const char* const kAiuto;
