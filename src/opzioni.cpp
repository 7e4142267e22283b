/*
 * Turns the command line into an Opzioni record and the command to run, or into a message and
 * Comando::errore. leggiOpzioni first walks the words, setting flags at once and keeping option
 * arguments as typed in an Argomenti; only after the last word does it check those values, the
 * worksheet's through leggiScheda, and the ways options may combine. Long names are looked up in
 * kLunghe. The help text stands first, and a separate function reads the delay of the progress
 * line.
 */
#include "opzioni.hpp"

#include <cstring>
#include <string>
#include <string_view>

// Accented letters are code page 850 bytes written as hex escapes. Such an escape takes in every
// hex digit that follows it, so each one here is followed by a space or a newline; a letter from a
// to f right after it would change the byte. The limits quoted (1000 exercises, dimensions 2 to 6,
// 2 to 4 versions) are plain text, to be kept in step with the checks below.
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
    "  -k, --parametro[=LETTERA]\n"
    "                  sistemi con un parametro k (o LETTERA, non e n\x82 E): i valori\n"
    "                  sono polinomi come 2k + 1, k^2 - 1, 1/2k, k/2, 2(k - 1);\n"
    "                  discute il sistema al variare del parametro, in modo esatto\n"
    "  -r, --righe     un'equazione per riga: i coefficienti e il termine noto\n"
    "                  separati da spazi (2 3 8 per 2 x0 + 3 x1 = 8), o\n"
    "                  l'equazione come sul libro: 2x + 3y = 8, 3y = 2x + 1,\n"
    "                  x1 - x2 = 1/2 (x, y, z, t fino a 4 incognite; con -k anche\n"
    "                  kx + (k - 1)y = 1); su un terminale, dopo il disegno,\n"
    "                  chiede se correggere una riga\n"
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
    "      --genera N  al posto del dialogo scrive in UTF-8 una scheda di N esercizi\n"
    "                  (da 1 a 1000) da risolvere a mano, o una RICETTA come\n"
    "                  \"3 2x2, 1 3x3 impossibile\" (quanti, la dimensione, il\n"
    "                  tipo); con --json un oggetto JSON per esercizio\n"
    "      --dimensione N\n"
    "                  la dimensione dei sistemi della scheda, da 2 a 6 (3)\n"
    "      --tipo T    determinato (il predefinito), impossibile, indeterminato,\n"
    "                  misto o parametrico (con k, per -k)\n"
    "      --seme S    rif\x85 la stessa scheda (senza, il seme \x8a estratto e\n"
    "                  scritto in testa alla chiave, o sullo standard error)\n"
    "      --chiave FILE\n"
    "                  scrive in FILE la chiave: per ogni esercizio lo svolgimento\n"
    "                  esatto e la risposta\n"
    "      --versioni N\n"
    "                  da 2 a 4 versioni (fila A, B, ...) della stessa scheda, di\n"
    "                  pari difficolt\x85 esercizio per esercizio\n"
    "      --punti     i punti di ogni esercizio e il totale\n"
    "      --metodo NOME\n"
    "                  come svolgere i determinanti (con -p, che sottintende; anche\n"
    "                  in --json e nella chiave di --genera): prima-riga (il\n"
    "                  predefinito), sarrus (un 3x3 con le prime due colonne\n"
    "                  riscritte e le sei diagonali; da 4x4 la prima riga fino ai\n"
    "                  minori 3x3), laplace (lungo la riga o la colonna con pi\x97\n"
    "                  zeri), libro (sarrus per un 3x3, laplace da 4x4), riga=N o\n"
    "                  colonna=N (Laplace lungo quella, da 1); con -k anche D(k),\n"
    "                  ogni Dk(k) e i sistemi dei valori critici\n"
    "  -h, --help      mostra questo aiuto ed esce\n"
    "      --version   mostra la versione ed esce\n"
    "\n"
    "Per leggere i valori da un file, scritti come si scriverebbero al terminale:\n"
    "  cramer < sistema.txt\n"
    "  cramer -r < sistema.txt    (la dimensione, poi un'equazione per riga)\n"
    "\n"
    "Per una scheda di esercizi e la sua chiave:\n"
    "  cramer --genera 5 --tipo misto --chiave chiave.txt > scheda.txt\n"
    "  cramer --genera \"3 2x2, 2 3x3, 1 3x3 impossibile\" --versioni 2 --punti \\\n"
    "         --chiave chiave.txt > verifica.txt\n"
    "\n"
    "Stato di uscita: 0 se il programma termina normalmente, 1 in caso di errore,\n"
    "2 se la riga di comando non \x8A valida.\n";

namespace {

// The arguments of the options that take one, as typed.
struct Argomenti {
  // Empty means not given: leggiOpzioni refuses an empty argument, so no typed value can be
  // mistaken for an absent one.
  std::string salva, genera, dimensione, tipo, seme, chiave, parametro, versioni, metodo;
};

// Makes a plain function out of a member chosen at compile time, so that the constant table
// kLunghe can say where an argument goes before any Argomenti exists.
template <std::string Argomenti::*member>
std::string* di(Argomenti& arguments) {
  return &(arguments.*member);
}

struct Lunga {
  std::string_view name;
  bool Opzioni::*flag;  // null for the informative options
  // The parser acts on aiuto and versione alone; whether a run is a worksheet is settled at the
  // end of leggiOpzioni by the number of exercises.
  Comando command;
  std::string* (*argument)(Argomenti&) = nullptr;  // for an option that takes one
  // Options came in rounds: a prefix that named an option of an earlier
  // round still does, so that no abbreviation in use changes its meaning.
  int giro = 0;
  // Its argument only after an equals sign, with a default without it.
  const char* predefinito = nullptr;
};

// The order within a round does not matter, the round does: --s means salva (round 0) although
// seme also starts with s, and --pa means passi, not parametro. A new option belongs in a new
// round if its name shares a beginning with an older one.
constexpr Lunga kLunghe[] = {
    {"passi", &Opzioni::passi, Comando::dialogo},
    {"esatto", &Opzioni::esatto, Comando::dialogo},
    {"righe", &Opzioni::righe, Comando::dialogo},
    {"json", &Opzioni::json, Comando::dialogo},
    {"utf8", &Opzioni::utf8, Comando::dialogo},
    {"salva", nullptr, Comando::dialogo, di<&Argomenti::salva>},
    {"help", nullptr, Comando::aiuto},
    {"version", nullptr, Comando::versione},
    {"genera", nullptr, Comando::scheda, di<&Argomenti::genera>, 1},
    {"dimensione", nullptr, Comando::scheda, di<&Argomenti::dimensione>, 1},
    {"tipo", nullptr, Comando::scheda, di<&Argomenti::tipo>, 1},
    {"seme", nullptr, Comando::scheda, di<&Argomenti::seme>, 1},
    {"chiave", nullptr, Comando::scheda, di<&Argomenti::chiave>, 1},
    {"parametro", nullptr, Comando::dialogo, di<&Argomenti::parametro>, 1, "k"},
    {"versioni", nullptr, Comando::scheda, di<&Argomenti::versioni>, 2},
    {"punti", &Opzioni::punti, Comando::scheda, nullptr, 2},
    {"metodo", nullptr, Comando::dialogo, di<&Argomenti::metodo>, 3},
};
// One more than the highest giro in the table: an option of a round not below this would not be
// found.
constexpr int kGiri = 4;

// The whole number `text` (decimal digits only) when it is at most `most`.
std::optional<std::uint64_t> intero(std::string_view text, std::uint64_t most) {
  // Nineteen digits stay below 10^19, which a 64-bit unsigned number holds (about 1.8 * 10^19), so
  // the sum in the loop cannot wrap round before it is compared with `most`.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// A recipe's dimension, "3x3" (or 3×3), 2 to 6.
std::optional<int> dimensioneRicetta(std::string_view text) {
  std::size_t cross = text.find('x');
  std::size_t width = 1;
  if (cross == std::string_view::npos) {
    cross = text.find("\u00d7");
    // The multiplication sign takes two bytes in UTF-8, and the columns start after both.
    width = 2;
  }
  if (cross == std::string_view::npos) return std::nullopt;
  auto rows = intero(text.substr(0, cross), 6);
  auto columns = intero(text.substr(cross + width), 6);
  // Compares two optionals: when only the columns failed to parse, they differ from the rows and
  // are refused too. So 3x4, 3x and 3x3x3 all end here, and 1x1 by the last test.
  if (!rows || rows != columns || *rows < 2) return std::nullopt;
  return static_cast<int>(*rows);
}

// A recipe, "3 2x2, 2 3x3, 1 3x3 impossibile": items split by commas, each a
// count, a dimension and a kind (determinato when left out).
std::optional<std::vector<VoceRicetta>> ricetta(std::string_view text, std::string* problem) {
  std::vector<VoceRicetta> items;
  int total = 0;
  while (true) {
    std::size_t comma = text.find(',');
    // With no comma left, the length is npos and the item is all the rest.
    std::string_view item = text.substr(0, comma);
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < item.size();) {
      std::size_t end = item.find(' ', at);
      if (end == std::string_view::npos) end = item.size();
      // An empty stretch between two spaces is no word, so the space after a comma and doubled
      // spaces do no harm.
      if (end > at) words.push_back(item.substr(at, end - at));
      at = end + 1;
    }
    // The number of words is tested before each is read, so an empty item, as after a trailing
    // comma in "2 2x2,", becomes a missing count and is refused below.
    auto count = words.empty() ? std::nullopt : intero(words[0], kEserciziMassimi);
    auto n = words.size() < 2 ? std::nullopt : dimensioneRicetta(words[1]);
    auto kind = words.size() < 3 ? std::optional(Tipo::determinato) : tipoDi(words[2]);
    if (!count || *count == 0 || !n || !kind || words.size() > 3) {
      *problem = "ricetta non valida: '" + std::string(item) +
                 "' (quanti, la dimensione come 3x3 e il tipo, come in \"2 2x2, 1 3x3 impossibile\")";
      return std::nullopt;
    }
    total += static_cast<int>(*count);
    // Checked after each item rather than at the end: both the sum so far and the new count are
    // within the limit when added, so the total stays small however many items follow.
    if (total > kEserciziMassimi) {
      *problem = "ricetta non valida: oltre " + std::to_string(kEserciziMassimi) + " esercizi";
      return std::nullopt;
    }
    items.push_back({static_cast<int>(*count), *n, *kind});
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

// The worksheet's arguments into `options`; false with `problem` said
// when one is not valid, or one is given without --genera.
bool leggiScheda(const Argomenti& typed, bool righe, Opzioni* options, std::string* problem) {
  if (typed.genera.empty()) {
    // Without --genera these arguments would have no effect, so the first one found is reported
    // instead of being dropped in silence.
    for (auto [name, value] : {std::pair{"dimensione", &typed.dimensione},
                               {"tipo", &typed.tipo},
                               {"seme", &typed.seme},
                               {"chiave", &typed.chiave},
                               {"versioni", &typed.versioni}}) {
      if (!value->empty()) {
        *problem = std::string("l'opzione '--") + name + "' vale solo con --genera";
        return false;
      }
    }
    // Takes no argument, so it leaves no text in Argomenti: its flag has to be looked at apart
    // from the loop.
    if (options->punti) {
      *problem = "l'opzione '--punti' vale solo con --genera";
      return false;
    }
    return true;
  }
  if (righe || !typed.salva.empty()) {
    *problem = std::string("l'opzione '--genera' non vale con ") + (righe ? "-r" : "--salva");
    return false;
  }
  options->genera = typed.genera;
  // A recipe names a dimension; a plain count is digits alone.
  if (typed.genera.find_first_of("x\xc3") != std::string::npos) {
    auto items = ricetta(typed.genera, problem);
    if (!items) return false;
    options->ricetta = std::move(*items);
    options->esercizi = 0;
    // The sum is at least 1 and within the limit, since ricetta refuses zero counts and larger
    // totals. leggiOpzioni relies on it being positive to recognise a worksheet.
    for (const VoceRicetta& item : options->ricetta) options->esercizi += item.quanti;
  } else {
    auto count = intero(typed.genera, kEserciziMassimi);
    if (!count || *count == 0) {
      *problem = "numero di esercizi non valido '" + typed.genera + "' (da 1 a 1000)";
      return false;
    }
    options->esercizi = static_cast<int>(*count);
  }
  if (!typed.versioni.empty()) {
    auto versions = intero(typed.versioni, 4);
    if (!versions || *versions < 2) {
      *problem = "numero di versioni non valido '" + typed.versioni + "' (da 2 a 4)";
      return false;
    }
    options->versioni = static_cast<int>(*versions);
  }
  if (!typed.dimensione.empty()) {
    auto n = intero(typed.dimensione, 6);
    if (!n || *n < 2) {
      *problem = "dimensione non valida '" + typed.dimensione + "' (da 2 a 6)";
      return false;
    }
    options->dimensione = static_cast<int>(*n);
  }
  if (!typed.tipo.empty()) {
    auto tipo = tipoDi(typed.tipo);
    if (!tipo) {
      *problem = "tipo non valido '" + typed.tipo +
                 "' (determinato, impossibile, indeterminato, misto o parametrico)";
      return false;
    }
    options->tipo = *tipo;
  }
  if (!typed.seme.empty()) {
    options->seme = intero(typed.seme, kSemeMassimo);
    // Tests whether there is a seed, not its value: 0 is a valid one.
    if (!options->seme) {
      *problem = "seme non valido '" + typed.seme + "' (un numero intero da 0 a " +
                 std::to_string(kSemeMassimo) + ")";
      return false;
    }
  }
  options->chiave = typed.chiave;
  return true;
}

}  // namespace

// Syntax errors return from inside the loop, while values are judged after it, so `options` may be
// partly filled when the result is errore.
Comando leggiOpzioni(int argc, const char* const* argv, Opzioni* options, std::string* problem) {
  // Help and version are only noted here, and answered once every word has been read: -h with an
  // unknown option is still an error, but -h with a bad --metodo value shows the help.
  bool help = false;
  bool version = false;
  bool options_over = false;
  Argomenti typed;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A lone "-" and an empty word count as arguments, not options. The length is tested first, so
    // that arg[0] exists.
    if (options_over || arg.size() < 2 || arg[0] != '-') {
      // Most often a file of values, which the program reads from standard input.
      *problem = "argomento inatteso '" + std::string(arg) + "'; per leggere un file: cramer < " +
                 std::string(arg);
      return Comando::errore;
    }
    if (arg == "--") {
      // From here on any word is an unexpected argument, even a second "--", because the test
      // above comes first.
      options_over = true;
      continue;
    }
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      // The first equals sign splits the word, so that a value may hold others: --metodo=riga=2
      // gives the name metodo and the value riga=2.
      std::size_t equals = name.find('=');
      bool attached = equals != std::string_view::npos;
      std::string_view value = attached ? name.substr(equals + 1) : std::string_view();
      // Shortened only after the value has been cut, since both are measured on the whole text.
      if (attached) name = name.substr(0, equals);
      // An exact name, or a prefix of exactly one: of the oldest options
      // first, then of each later round's.
      const Lunga* found = nullptr;
      int matches = 0;
      for (int giro = 0; giro < kGiri; ++giro) {
        for (const Lunga& option : kLunghe) {
          if (option.giro != giro) continue;
          if (option.name == name) {
            found = &option;
            // Set to 1, not increased: an exact name wins over prefixes already counted in its
            // round.
            matches = 1;
            break;
          }
          if (option.name.substr(0, name.size()) == name) {
            found = &option;
            ++matches;
          }
        }
        // The first round with a match decides. --ve is version, though versioni also starts so;
        // --versioni itself fits nothing in round 0 and is found in round 2. A new option whose
        // whole name began an older one's could therefore not be reached.
        if (matches > 0) break;
      }
      // More than one match within a round is ambiguous. In the present table the names of a round
      // differ in their first letter, so this takes an empty name, as in "--=x".
      if (matches != 1) {
        *problem = std::string(matches == 0 ? "opzione non riconosciuta" : "opzione ambigua") +
                   " '" + std::string(arg) + "'";
        return Comando::errore;
      }
      if (found->argument == nullptr && attached) {
        *problem = "l'opzione '" + std::string(arg.substr(0, equals + 2)) + "' non vuole argomenti";
        return Comando::errore;
      }
      // An option with a default never takes the next word: --parametro alone means k, and in
      // "--parametro t" the t is left over as an unexpected argument.
      if (found->predefinito != nullptr && !attached) value = found->predefinito;
      if (found->argument != nullptr) {
        // The next word is taken whatever it looks like, so "--salva -p" names a file "-p" and
        // does not turn the steps on. Advancing i keeps the loop from reading it again as an
        // option.
        if (!attached && found->predefinito == nullptr && i + 1 < argc) value = argv[++i];
        // Catches both "--tipo=" and an option that ends the line without its argument.
        if (value.empty()) {
          *problem = "l'opzione '--" + std::string(found->name) + "' vuole un argomento";
          return Comando::errore;
        }
        *found->argument(typed) = std::string(value);
      }
      if (found->flag != nullptr) options->*(found->flag) = true;
      help = help || found->command == Comando::aiuto;
      version = version || found->command == Comando::versione;
      continue;
    }
    // Letters can be run together: -pe is -p -e. None takes an argument, so in -kt the t is read
    // as an option of its own and refused.
    for (char c : arg.substr(1)) {
      if (c == 'p') {
        options->passi = true;
      } else if (c == 'e') {
        options->esatto = true;
      } else if (c == 'r') {
        options->righe = true;
      } else if (c == 'h') {
        help = true;
      } else if (c == 'k') {
        // Written to the same place as --parametro, so the last one typed wins: "--parametro=t -k"
        // leaves k.
        typed.parametro = "k";
      } else {
        *problem = std::string("opzione non valida -- '") + c + "'";
        return Comando::errore;
      }
    }
  }
  if (help) return Comando::aiuto;
  if (version) return Comando::versione;
  options->salva = typed.salva;
  if (!typed.metodo.empty()) {
    // On failure options->metodo keeps the value it had.
    if (!leggiMetodo(typed.metodo, &options->metodo)) {
      *problem = "metodo non valido '" + typed.metodo +
                 "' (prima-riga, sarrus, laplace, libro, riga=N o colonna=N)";
      return Comando::errore;
    }
    options->nomeMetodo = typed.metodo;
    options->passi = true;
  }
  // Has to come before the parameter is examined: it sets options->esercizi, which the clash
  // between -k and --genera is judged by.
  if (!leggiScheda(typed, options->righe, options, problem)) return Comando::errore;
  if (!typed.parametro.empty()) {
    char letter = typed.parametro[0];
    bool ascii = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    // The length test refuses words, and letters that take several bytes in UTF-8. The letters e
    // and E are the ones that mark an exponent in values such as 2,5e-3.
    if (typed.parametro.size() != 1 || !ascii || letter == 'e' || letter == 'E') {
      *problem = "lettera del parametro non valida '" + typed.parametro +
                 "' (una lettera dalla a alla z, tranne e ed E)";
      return Comando::errore;
    }
    // A worksheet is not a dialogue.
    if (options->esercizi > 0) {
      *problem = "l'opzione '-k' non vale con --genera";
      return Comando::errore;
    }
    options->parametro = letter;
  }
  return options->esercizi > 0 ? Comando::scheda : Comando::dialogo;
}

// Text that is null, empty, not all digits or beyond an hour gives the fallback, with no message.
// "0" is a valid delay and comes back as zero, which is not the same as no text.
std::chrono::milliseconds ritardoAvanzamento(const char* text, std::chrono::milliseconds fallback) {
  constexpr long kMassimo = 3600000;  // an hour: any longer is never
  if (text == nullptr || *text == '\0') return fallback;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return fallback;
    value = value * 10 + (*c - '0');
    // Tested at each digit, so value never passes 36000009 and a long of 32 bits is enough,
    // however many digits the text has.
    if (value > kMassimo) return fallback;
  }
  return std::chrono::milliseconds(value);
}
