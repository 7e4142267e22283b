#include "opzioni.hpp"

#include <cstring>
#include <string>
#include <string_view>

const char* const kAiuto =
    "Uso: cramer [OPZIONI]\n"
    "Risolve sistemi lineari quadrati A x = b con la regola di Cramer. Chiede la\n"
    "dimensione, poi i coefficienti e i termini noti, un valore per riga; la\n"
    "dimensione 0 termina il programma.\n"
    "\n"
    "  -p, --passi     mostra la soluzione svolta: D sviluppato lungo la prima\n"
    "                  riga (i minori di un 4x4 svolti a loro volta), il caso del\n"
    "                  sistema, ogni matrice Ak (A con la colonna k sostituita dai\n"
    "                  termini noti; disegnata fino a n = 8) con il suo determinante\n"
    "                  Dk, poi xk = Dk / D e la verifica delle equazioni; se D = 0,\n"
    "                  i ranghi di A e di A|b giustificati da un minore non nullo\n"
    "                  e dai suoi orlati e, se il sistema \x8a indeterminato, le\n"
    "                  soluzioni nei parametri t, s, ...; righe entro 80 colonne\n"
    "  -e, --esatto    aritmetica razionale esatta: valori come 0.1, 2,5e-3 o 1/3\n"
    "                  (esponenti fino a 1000), risultati come interi o frazioni\n"
    "                  ridotte\n"
    "  -r, --righe     un'equazione per riga: i coefficienti e il termine noto\n"
    "                  separati da spazi (2 3 8 per 2 x0 + 3 x1 = 8); su un\n"
    "                  terminale, dopo il disegno, chiede se correggere una riga\n"
    "      --json      al posto del dialogo, per ogni sistema un oggetto JSON su una\n"
    "                  riga: A e b come scritti e come letti, D e ogni Dk con i\n"
    "                  termini dello sviluppo, l'esito, i ranghi con i loro minori,\n"
    "                  la soluzione generale, le incognite e la verifica; reali come\n"
    "                  stampati e nel testo pi\x97 breve che rilegge lo stesso numero\n"
    "      --utf8      scrive il dialogo in UTF-8 anche in un file o in una pipe\n"
    "                  (senza, vi scrive i byte della code page 850)\n"
    "      --salva FILE\n"
    "                  scrive in FILE (UTF-8) una copia della sessione come appare,\n"
    "                  con i valori inseriti, da stampare o consegnare\n"
    "  -h, --help      mostra questo aiuto ed esce\n"
    "      --version   mostra la versione ed esce\n"
    "\n"
    "Per leggere i valori da un file, scritti come si scriverebbero al terminale:\n"
    "  cramer < sistema.txt\n"
    "  cramer -r < sistema.txt    (la dimensione, poi un'equazione per riga)\n"
    "\n"
    "Stato di uscita: 0 se il programma termina normalmente, 1 in caso di errore,\n"
    "2 se la riga di comando non \x8A valida.\n";

namespace {

struct Lunga {
  std::string_view name;
  bool Opzioni::*flag;  // null for the informative options
  Comando command;
  std::string Opzioni::*argument = nullptr;  // for an option that takes one
};

constexpr Lunga kLunghe[] = {
    {"passi", &Opzioni::passi, Comando::dialogo},
    {"esatto", &Opzioni::esatto, Comando::dialogo},
    {"righe", &Opzioni::righe, Comando::dialogo},
    {"json", &Opzioni::json, Comando::dialogo},
    {"utf8", &Opzioni::utf8, Comando::dialogo},
    {"salva", nullptr, Comando::dialogo, &Opzioni::salva},
    {"help", nullptr, Comando::aiuto},
    {"version", nullptr, Comando::versione},
};

}  // namespace

Comando leggiOpzioni(int argc, const char* const* argv, Opzioni* options, std::string* problem) {
  bool help = false;
  bool version = false;
  bool options_over = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options_over || arg.size() < 2 || arg[0] != '-') {
      // Most often a file of values, which the program reads from standard input.
      *problem = "argomento inatteso '" + std::string(arg) + "'; per leggere un file: cramer < " +
                 std::string(arg);
      return Comando::errore;
    }
    if (arg == "--") {
      options_over = true;
      continue;
    }
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      std::size_t equals = name.find('=');
      bool attached = equals != std::string_view::npos;
      std::string_view value = attached ? name.substr(equals + 1) : std::string_view();
      if (attached) name = name.substr(0, equals);
      // An exact name, or a prefix of exactly one.
      const Lunga* found = nullptr;
      int matches = 0;
      for (const Lunga& option : kLunghe) {
        if (option.name == name) {
          found = &option;
          matches = 1;
          break;
        }
        if (option.name.substr(0, name.size()) == name) {
          found = &option;
          ++matches;
        }
      }
      if (matches != 1) {
        *problem = std::string(matches == 0 ? "opzione non riconosciuta" : "opzione ambigua") +
                   " '" + std::string(arg) + "'";
        return Comando::errore;
      }
      if (found->argument == nullptr && attached) {
        *problem = "l'opzione '" + std::string(arg.substr(0, equals + 2)) + "' non vuole argomenti";
        return Comando::errore;
      }
      if (found->argument != nullptr) {
        if (!attached && i + 1 < argc) value = argv[++i];
        if (value.empty()) {
          *problem = "l'opzione '--" + std::string(found->name) + "' vuole un argomento";
          return Comando::errore;
        }
        options->*(found->argument) = std::string(value);
      }
      if (found->flag != nullptr) options->*(found->flag) = true;
      help = help || found->command == Comando::aiuto;
      version = version || found->command == Comando::versione;
      continue;
    }
    for (char c : arg.substr(1)) {
      if (c == 'p') {
        options->passi = true;
      } else if (c == 'e') {
        options->esatto = true;
      } else if (c == 'r') {
        options->righe = true;
      } else if (c == 'h') {
        help = true;
      } else {
        *problem = std::string("opzione non valida -- '") + c + "'";
        return Comando::errore;
      }
    }
  }
  if (help) return Comando::aiuto;
  if (version) return Comando::versione;
  return Comando::dialogo;
}

std::chrono::milliseconds ritardoAvanzamento(const char* text, std::chrono::milliseconds fallback) {
  constexpr long kMassimo = 3600000;  // an hour: any longer is never
  if (text == nullptr || *text == '\0') return fallback;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return fallback;
    value = value * 10 + (*c - '0');
    if (value > kMassimo) return fallback;
  }
  return std::chrono::milliseconds(value);
}
