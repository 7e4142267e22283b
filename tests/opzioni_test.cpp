/*
 * Checks how a command line becomes a Comando, a filled Opzioni and, when refused, the exact
 * message for the user. The tests are tables: leggi puts the program name before a row's arguments
 * and calls leggiOpzioni, then the loop compares the command, the message and the fields that the
 * table is about. Every row starts from a fresh Opzioni, so defaults are tested too and nothing
 * carries over from the row before. The last test stands apart and checks the reading of a delay
 * in milliseconds from a text that may be absent.
 */
#include "opzioni.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The command line "cramer" and `arguments`, read.
Comando leggi(const std::vector<const char*>& arguments, Opzioni* options, std::string* problem) {
  // Takes the place of argv[0], so the first of the arguments sits at index 1 as in a real command
  // line. The vector ends with this call, but the string literals it points to stay valid.
  std::vector<const char*> argv{"cramer"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return leggiOpzioni(static_cast<int>(argv.size()), argv.data(), options, problem);
}

// One command line and what reading it must give. Rows are filled by position, and the last three
// flags have defaults so that a row can stop at the message: a new field belongs at the end, with
// a default, or the existing rows change meaning.
struct CasoOpzioni {
  std::vector<const char*> arguments;
  Comando command;
  bool passi, esatto;
  std::string problem;
  bool righe = false;
  bool json = false;
  bool utf8 = false;
};

TEST(LeggiOpzioni, ShortLongCombinedAndRefused) {
  // Besides the flags, the rows settle which reading wins. After "--" even -p is a plain argument,
  // a lone "-" is one too, and plain arguments are refused even when --help comes first. Options
  // read before --help still count: "-p --help" gives help with passi set.
  const CasoOpzioni cases[] = {
      {{}, Comando::dialogo, false, false, ""},
      {{"-p"}, Comando::dialogo, true, false, ""},
      {{"--passi"}, Comando::dialogo, true, false, ""},
      {{"-e"}, Comando::dialogo, false, true, ""},
      {{"--esatto", "-p"}, Comando::dialogo, true, true, ""},
      {{"-pe"}, Comando::dialogo, true, true, ""},
      {{"-ep", "--"}, Comando::dialogo, true, true, ""},
      {{"--es"}, Comando::dialogo, false, true, ""},  // an unambiguous prefix
      {{"-h"}, Comando::aiuto, false, false, ""},
      {{"-p", "--help"}, Comando::aiuto, true, false, ""},
      {{"--version"}, Comando::versione, false, false, ""},
      {{"--vers"}, Comando::versione, false, false, ""},
      {{"--tutto"}, Comando::errore, false, false, "opzione non riconosciuta '--tutto'"},
      {{"-x"}, Comando::errore, false, false, "opzione non valida -- 'x'"},
      {{"-px"}, Comando::errore, true, false, "opzione non valida -- 'x'"},
      {{"--passi=1"}, Comando::errore, false, false, "l'opzione '--passi' non vuole argomenti"},
      {{"sistema.txt"}, Comando::errore, false, false,
       "argomento inatteso 'sistema.txt'; per leggere un file: cramer < sistema.txt"},
      {{"-"}, Comando::errore, false, false,
       "argomento inatteso '-'; per leggere un file: cramer < -"},
      {{"--", "-p"}, Comando::errore, false, false,
       "argomento inatteso '-p'; per leggere un file: cramer < -p"},
      {{"--help", "extra"}, Comando::errore, false, false,
       "argomento inatteso 'extra'; per leggere un file: cramer < extra"},
      // --e could be --esatto only; --h could be --help only: both fine. "--"
      // followed by nothing more ends the options quietly.
      {{"--h"}, Comando::aiuto, false, false, ""},
      {{"--"}, Comando::dialogo, false, false, ""},
      {{"-r"}, Comando::dialogo, false, false, "", true},
      {{"--righe", "-e"}, Comando::dialogo, false, true, "", true},
      {{"-rep"}, Comando::dialogo, true, true, "", true},
      {{"--r"}, Comando::dialogo, false, false, "", true},
      {{"--json", "-e"}, Comando::dialogo, false, true, "", false, true},
      {{"--js", "-r"}, Comando::dialogo, false, false, "", true, true},
      {{"--json=1"}, Comando::errore, false, false, "l'opzione '--json' non vuole argomenti"},
      // --utf8 by its name or any prefix; the older prefixes keep their sense.
      {{"--utf8", "-p"}, Comando::dialogo, true, false, "", false, false, true},
      {{"--u"}, Comando::dialogo, false, false, "", false, false, true},
      {{"--e", "--j"}, Comando::dialogo, false, true, "", false, true},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    // Labels a failure with the first argument only. The empty command line needs its own label,
    // as it has no element 0 to read.
    std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << shown;
    EXPECT_EQ(c.problem, problem) << shown;
    // For a refused line only the command and the message matter. The flags in such rows are not
    // compared, as with the true written for "-px".
    if (c.command == Comando::errore) continue;
    EXPECT_EQ(c.passi, options.passi) << shown;
    EXPECT_EQ(c.esatto, options.esatto) << shown;
    EXPECT_EQ(c.righe, options.righe) << shown;
    EXPECT_EQ(c.json, options.json) << shown;
    EXPECT_EQ(c.utf8, options.utf8) << shown;
  }
}


TEST(LeggiOpzioni, SalvaTakesItsFileNextOrAfterAnEqualsSign) {
  const struct {
    std::vector<const char*> arguments;
    Comando command;
    // The file name to expect, or empty if none; in the refused rows it is not compared.
    // "--salva=" with nothing after the sign is refused with the same message as a --salva that
    // ends the line.
    std::string salva, problem;
  } cases[] = {
      {{"--salva", "f.txt"}, Comando::dialogo, "f.txt", ""},
      {{"--salva=f.txt", "-p"}, Comando::dialogo, "f.txt", ""},
      {{"--sal", "-p"}, Comando::dialogo, "-p", ""},  // the next argument, whatever it is
      {{"-p", "--salva"}, Comando::errore, "", "l'opzione '--salva' vuole un argomento"},
      {{"--salva="}, Comando::errore, "", "l'opzione '--salva' vuole un argomento"},
      {{"--esatto=si"}, Comando::errore, "", "l'opzione '--esatto' non vuole argomenti"},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << c.arguments[0];
    EXPECT_EQ(c.problem, problem) << c.arguments[0];
    if (c.command != Comando::errore) {
      EXPECT_EQ(c.salva, options.salva) << c.arguments[0];
    }
  }
}

// The worksheet's options, by name or prefix; the prefixes of the older
// options (--s for --salva, --e for --esatto) keep naming those.
TEST(LeggiOpzioni, WorksheetOptionsAndTheOlderPrefixes) {
  const struct {
    std::vector<const char*> arguments;
    Comando command;
    // What is not given keeps its default: no exercises without --genera, and order 3 without
    // --dimensione.
    int esercizi, dimensione;
    Tipo tipo;
    // Optional so that a seed of 0, which is a valid choice, differs from no seed at all: the row
    // with "--seme 0" expects a value, the rows with {} expect none.
    std::optional<std::uint64_t> seme;
    std::string chiave, salva;
  } cases[] = {
      {{"--genera", "5"}, Comando::scheda, 5, 3, Tipo::determinato, {}, "", ""},
      {{"--genera=1000", "--dimensione", "6", "--tipo", "misto", "--seme", "0"},
       Comando::scheda, 1000, 6, Tipo::misto, 0, "", ""},
      {{"--g", "2", "--d", "2", "--t", "impossibile", "--se", "9007199254740991", "--c", "k.txt"},
       Comando::scheda, 2, 2, Tipo::impossibile, 9007199254740991u, "k.txt", ""},
      {{"--genera", "1", "--tipo=indeterminato", "-e", "-p"}, Comando::scheda, 1, 3,
       Tipo::indeterminato, {}, "", ""},
      {{"--s", "copia.txt"}, Comando::dialogo, 0, 3, Tipo::determinato, {}, "", "copia.txt"},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    // The message is printed along with the argument, so a row refused by mistake shows the reason
    // in the test output.
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << c.arguments[0] << problem;
    EXPECT_EQ(c.esercizi, options.esercizi) << c.arguments[0];
    EXPECT_EQ(c.dimensione, options.dimensione) << c.arguments[0];
    EXPECT_EQ(c.tipo, options.tipo) << c.arguments[0];
    EXPECT_EQ(c.seme, options.seme) << c.arguments[0];
    EXPECT_EQ(c.chiave, options.chiave) << c.arguments[0];
    EXPECT_EQ(c.salva, options.salva) << c.arguments[0];
  }
}

// A recipe item by item, the versions and the points; --vers is still
// --version, --p still --passi, --pu the points.
TEST(LeggiOpzioni, RecipesVersionsAndPoints) {
  const struct {
    std::vector<const char*> arguments;
    Comando command;
    // Count, order and type of each recipe item, in the order written. Spaces around the items are
    // ignored, the sign between the sizes may be x or the multiplication sign, and an item without
    // a type is determinato. A bare count such as "7" leaves the recipe empty.
    std::vector<std::tuple<int, int, Tipo>> ricetta;
    // With a recipe, esercizi is the sum of its counts: 3 + 2 + 1 = 6 in the first row. One
    // version is the default.
    int esercizi, versioni;
    bool punti, passi;
  } cases[] = {
      {{"--genera", "3 2x2, 2 3\u00d73 misto,1 2x2 parametrico ", "--versioni", "4", "--pu"},
       Comando::scheda,
       {{3, 2, Tipo::determinato}, {2, 3, Tipo::misto}, {1, 2, Tipo::parametrico}}, 6, 4, true, false},
      {{"--genera", "1000 6x6 impossibile", "--p", "--versioni=2", "--punti"}, Comando::scheda,
       {{1000, 6, Tipo::impossibile}}, 1000, 2, true, true},
      {{"--genera", "7"}, Comando::scheda, {}, 7, 1, false, false},
      {{"--vers"}, Comando::versione, {}, 0, 1, false, false},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << c.arguments[0] << problem;
    std::vector<std::tuple<int, int, Tipo>> read;
    // Flattened into tuples, which compare with == member by member, so a single EXPECT_EQ covers
    // the number of items, their order and their contents.
    for (const VoceRicetta& item : options.ricetta) read.emplace_back(item.quanti, item.n, item.tipo);
    EXPECT_EQ(c.ricetta, read) << c.arguments[0];
    EXPECT_EQ(c.esercizi, options.esercizi) << c.arguments[0];
    EXPECT_EQ(c.versioni, options.versioni) << c.arguments[0];
    EXPECT_EQ(c.punti, options.punti) << c.arguments[0];
    EXPECT_EQ(c.passi, options.passi) << c.arguments[0];
  }
}

// -k and --parametro[=LETTERA]: the letter, k by default, never e or E,
// which the numbers' exponents take; --pa is still --passi.
TEST(LeggiOpzioni, ParameterLetter) {
  const struct {
    std::vector<const char*> arguments;
    Comando command;
    // 0 when no parameter was asked for, otherwise the letter with its case kept, so M stays M.
    // The short form takes no letter of its own: in "-kp" the p is the option -p, and the letter
    // is still k.
    char parametro;
    bool passi;
    std::string problem;
  } cases[] = {
      {{"-k"}, Comando::dialogo, 'k', false, ""},
      {{"-kp"}, Comando::dialogo, 'k', true, ""},
      {{"--parametro"}, Comando::dialogo, 'k', false, ""},
      {{"--parametro=a"}, Comando::dialogo, 'a', false, ""},
      {{"--par=M", "--json"}, Comando::dialogo, 'M', false, ""},
      {{"--pa"}, Comando::dialogo, 0, true, ""},
      {{"--parametro=e"}, Comando::errore, 0, false,
       "lettera del parametro non valida 'e' (una lettera dalla a alla z, tranne e ed E)"},
      {{"--parametro=ab"}, Comando::errore, 0, false,
       "lettera del parametro non valida 'ab' (una lettera dalla a alla z, tranne e ed E)"},
      {{"--parametro=1"}, Comando::errore, 0, false,
       "lettera del parametro non valida '1' (una lettera dalla a alla z, tranne e ed E)"},
      {{"-k", "--genera", "2"}, Comando::errore, 0, false, "l'opzione '-k' non vale con --genera"},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << c.arguments[0];
    EXPECT_EQ(c.problem, problem) << c.arguments[0];
    if (c.command == Comando::errore) continue;
    EXPECT_EQ(c.parametro, options.parametro) << c.arguments[0];
    EXPECT_EQ(c.passi, options.passi) << c.arguments[0];
  }
}

// --metodo NOME, which implies -p, by any prefix down to --m; the older
// options' prefixes keep their sense.
TEST(LeggiOpzioni, MethodOfTheDeterminants) {
  const struct {
    std::vector<const char*> arguments;
    Comando command;
    Metodo metodo;
    // Counted from 0, while the user counts from 1: "riga=2" gives 1 and "colonna=12" gives 11,
    // and "riga=0" is refused. It stays 0 for the methods that name no line. In "--metodo=riga=2"
    // only the first equals sign ends the option's name; the second belongs to the value.
    int linea;
    // True in every accepted row that names a method, though none of them has -p. The reverse does
    // not hold: "--p" alone sets it and leaves the method at primaRiga.
    bool passi;
    std::string problem;
  } cases[] = {
      {{}, Comando::dialogo, Metodo::primaRiga, 0, false, ""},
      {{"--metodo", "sarrus"}, Comando::dialogo, Metodo::sarrus, 0, true, ""},
      {{"--m=laplace", "-e"}, Comando::dialogo, Metodo::laplace, 0, true, ""},
      {{"--metodo", "libro"}, Comando::dialogo, Metodo::libro, 0, true, ""},
      {{"--met", "prima-riga"}, Comando::dialogo, Metodo::primaRiga, 0, true, ""},
      {{"--metodo=riga=2"}, Comando::dialogo, Metodo::riga, 1, true, ""},
      {{"--metodo", "colonna=12"}, Comando::dialogo, Metodo::colonna, 11, true, ""},
      {{"--p"}, Comando::dialogo, Metodo::primaRiga, 0, true, ""},
      {{"--genera", "2", "--metodo", "sarrus"}, Comando::scheda, Metodo::sarrus, 0, true, ""},
      {{"--metodo", "riga=0"}, Comando::errore, Metodo::primaRiga, 0, false,
       "metodo non valido 'riga=0' (prima-riga, sarrus, laplace, libro, riga=N o colonna=N)"},
      {{"--metodo", "colonna=x"}, Comando::errore, Metodo::primaRiga, 0, false,
       "metodo non valido 'colonna=x' (prima-riga, sarrus, laplace, libro, riga=N o colonna=N)"},
      {{"--metodo", "Sarrus"}, Comando::errore, Metodo::primaRiga, 0, false,
       "metodo non valido 'Sarrus' (prima-riga, sarrus, laplace, libro, riga=N o colonna=N)"},
      {{"--metodo"}, Comando::errore, Metodo::primaRiga, 0, false,
       "l'opzione '--metodo' vuole un argomento"},
  };
  for (const auto& c : cases) {
    Opzioni options;
    std::string problem;
    const std::string shown = c.arguments.empty() ? "" : c.arguments[0];
    EXPECT_EQ(c.command, leggi(c.arguments, &options, &problem)) << shown;
    EXPECT_EQ(c.problem, problem) << shown;
    if (c.command == Comando::errore) continue;
    EXPECT_EQ(c.metodo, options.metodo.metodo) << shown;
    EXPECT_EQ(c.linea, options.metodo.linea) << shown;
    EXPECT_EQ(c.passi, options.passi) << shown;
  }
}

TEST(RitardoAvanzamento, WholeMillisecondsOrTheFallback) {
  using std::chrono::milliseconds;
  // Different from every accepted value in the table, so a row that falls back cannot be mistaken
  // for one that was read.
  const milliseconds fallback(1000);
  // The whole text must be digits: a sign, a leading space, a unit or a decimal point gives the
  // fallback. The range runs from 0 to 3600000 with both ends accepted, so 3600001 falls back, and
  // so does a run of digits far too long for the range.
  const std::pair<const char*, milliseconds> cases[] = {
      {nullptr, fallback},       {"", fallback},           {"0", milliseconds(0)},
      {"250", milliseconds(250)}, {"3600000", milliseconds(3600000)},
      {"3600001", fallback},     {"99999999999999999999", fallback},
      {"-1", fallback},          {" 5", fallback},         {"5ms", fallback},
      {"1.5", fallback},
  };
  for (const auto& [text, expected] : cases) {
    // Compared as plain counts, so a failure prints two numbers of milliseconds.
    EXPECT_EQ(expected.count(), ritardoAvanzamento(text, fallback).count())
        << (text == nullptr ? "(absent)" : text);
  }
}

}  // namespace
