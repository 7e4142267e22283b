/*
 * Feeds scripted input to the entry readers with a dialogue object and again through the overloads
 * without one, then compares result, stored values and console bytes. Adapters give readers of
 * different element types one signature, so that one table of cases can drive them all. Two tests
 * walk that table, one for the silent dialogue and one for the one that speaks on the console. The
 * remaining tests check which state the silent dialogue keeps, and where two solvers report a
 * shortage of memory.
 */
#include "dialogo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "formato.hpp"
#include "input.hpp"
#include "linalg.hpp"

namespace {

// A reader of a system of order 2, run with `dialogo` (null: through its
// signature without one); `letti` receives what it stored, as text.
using Lettore = Inserimento (*)(Dialogo* dialogo, std::string* letti);

// Every value is followed by a semicolon, the last one too, so that different lists cannot run
// together: 1 and 23 give "1;23;", while 12 and 3 give "12;3;".
template <typename Numero>
std::string elenco(const std::vector<Numero>& values) {
  std::string text;
  for (const Numero& v : values) text += testo(v) + ";";
  return text;
}

Inserimento matriceReale(Dialogo* dialogo, std::string* letti) {
  // The zeros give a defined text to compare even when the input ends before all four entries are
  // read.
  std::vector<double> a(4, 0.0);
  Inserimento read = dialogo ? prendiMatrice(*dialogo, a.data(), 2) : prendiMatrice(a.data(), 2);
  *letti = elenco(a);
  return read;
}

Inserimento notiEsatti(Dialogo* dialogo, std::string* letti) {
  std::vector<Razionale> b(2, Razionale(0));
  Inserimento read = dialogo ? prendiNoti(*dialogo, b.data(), 2) : prendiNoti(b.data(), 2);
  *letti = elenco(b);
  return read;
}

Inserimento matriceParametrica(Dialogo* dialogo, std::string* letti) {
  std::vector<VoceParametrica> a(4, VoceParametrica{'k', {}});
  Inserimento read = dialogo ? prendiMatrice(*dialogo, a.data(), 2) : prendiMatrice(a.data(), 2);
  // This appends where the other adapters assign, so a caller that compares the text must pass an
  // empty string.
  for (const VoceParametrica& v : a) *letti += testoPolinomio(v.valore, 'k') + ";";
  return read;
}

// A row carries its known term last: "1 2 3" puts 1 and 2 in a and 3 in b. The text lists all of
// a, then all of b.
Inserimento righeReali(Dialogo* dialogo, std::string* letti) {
  std::vector<double> a(4, 0.0), b(2, 0.0);
  std::vector<std::string> rows;
  Inserimento read = dialogo ? prendiRighe(*dialogo, a.data(), b.data(), 2, &rows)
                             : prendiRighe(a.data(), b.data(), 2, &rows);
  *letti = elenco(a) + elenco(b);
  return read;
}

// The reader's result is expected with and without a dialogue, whereas stato is what the silent
// dialogue must hold afterwards.
struct Caso {
  const char* nome;
  Lettore lettore;
  std::string input;
  Inserimento atteso;
  StatoInput stato;
};

// A refused line does not end the entry, so those inputs carry one line more than the values need:
// after "1", "x" is refused and 2, 3 and 4 still complete the matrix. Where the input runs out,
// terminato is expected even after a refusal.
const Caso kCasi[] = {
    {"matrix read whole", matriceReale, "1\n2\n3\n4\n", Inserimento::letti, StatoInput::inCorso},
    {"matrix with a refused line", matriceReale, "1\nx\n2\n3\n4\n", Inserimento::letti,
     StatoInput::valoreNonValido},
    {"matrix with an over-long line", matriceReale, std::string(300, '1') + "\n1\n2\n3\n4\n",
     Inserimento::letti, StatoInput::valoreNonValido},
    {"matrix cut short", matriceReale, "1\n2\n", Inserimento::inputFinito, StatoInput::terminato},
    {"matrix refused, then cut short", matriceReale, "1\nx\n", Inserimento::inputFinito,
     StatoInput::terminato},
    {"matrix of nothing", matriceReale, "", Inserimento::inputFinito, StatoInput::terminato},
    {"exact terms", notiEsatti, "1/2\n-3\n", Inserimento::letti, StatoInput::inCorso},
    {"exact terms, a zero denominator refused", notiEsatti, "1/0\n1/2\n3\n", Inserimento::letti,
     StatoInput::valoreNonValido},
    {"exact terms cut short", notiEsatti, "7\n", Inserimento::inputFinito, StatoInput::terminato},
    {"matrix in k", matriceParametrica, "k\n1\n2\nk - 1\n", Inserimento::letti,
     StatoInput::inCorso},
    {"matrix in k, a stray letter refused", matriceParametrica, "k\nq\n1\n2\n3\n",
     Inserimento::letti, StatoInput::valoreNonValido},
    {"rows read whole", righeReali, "1 2 3\n4 5 6\n", Inserimento::letti, StatoInput::inCorso},
    {"rows, one too short", righeReali, "1 2\n1 2 3\n4 5 6\n", Inserimento::letti,
     StatoInput::valoreNonValido},
    {"rows, an equation that cannot be read", righeReali, "x + y + = 2\nx - y = 0\n2x = 4\n",
     Inserimento::letti, StatoInput::valoreNonValido},
    {"rows cut short", righeReali, "1 2 3\n", Inserimento::inputFinito, StatoInput::terminato},
};

// The silent dialogue writes nothing, reads what the console's reads, and
// keeps why the entry stopped: the end of the input over any refusal.
TEST(DialogoMuto, ReadsInSilenceAndKeepsWhyTheEntryStopped) {
  for (const Caso& c : kCasi) {
    DialogoMuto silent;
    std::string silent_values, spoken_values;
    {
      // Each run gets its own console in its own block, so both read the same input from its
      // beginning.
      ConsoleFinta console(c.input);
      EXPECT_EQ(c.atteso, c.lettore(&silent, &silent_values)) << c.nome;
      EXPECT_EQ("", console.output()) << c.nome;
    }
    EXPECT_EQ(c.stato, silent.stato()) << c.nome;
    {
      ConsoleFinta console(c.input);
      EXPECT_EQ(c.atteso, c.lettore(nullptr, &spoken_values)) << c.nome;
      // The console version must speak in every case, even on empty input; otherwise the silence
      // checked above would prove little.
      EXPECT_NE("", console.output()) << c.nome;
    }
    // The overload without a dialogue is the reference, so the table needs no stored values of its
    // own.
    EXPECT_EQ(spoken_values, silent_values) << c.nome;
  }
}

// The readers handed the console's dialogue write the very bytes of those
// without one, refusals and the end of the input included.
TEST(DialogoTesto, SaysWhatTheReadersAlwaysSaid) {
  for (const Caso& c : kCasi) {
    DialogoTesto text;
    // The stored values are not compared here; both runs may write into the same string.
    std::string handed, own, values;
    {
      ConsoleFinta console(c.input);
      c.lettore(&text, &values);
      handed = console.output();
    }
    {
      ConsoleFinta console(c.input);
      c.lettore(nullptr, &values);
      own = console.output();
    }
    EXPECT_EQ(own, handed) << c.nome;
    const bool ended = c.stato == StatoInput::terminato;
    // The check works both ways: the closing message must end the output of the cases cut short
    // and must not end that of the others.
    EXPECT_EQ(ended, handed.ends_with("\nInput terminato prima di aver inserito tutti i valori.\n"))
        << c.nome;
  }
}

TEST(DialogoMuto, TheEndOfTheInputStays) {
  DialogoMuto silent;
  EXPECT_EQ(StatoInput::inCorso, silent.stato());
  silent.rifiuta("no");
  EXPECT_EQ(StatoInput::valoreNonValido, silent.stato());
  silent.inputTerminato();
  // A refusal after the end must leave terminato in place, although the same call set
  // valoreNonValido earlier.
  silent.rifiuta("no");
  EXPECT_EQ(StatoInput::terminato, silent.stato());
}

// A solver without room for x says so to the dialogue it is handed, once,
// and on standard output through the signature without one.
TEST(Dialogo, SolversSayTheirShortageToTheDialogue) {
  const std::string kShortage = kMemoriaInsufficiente;
  const struct {
    const char* nome;
    Esito (*risolvi)(Dialogo* dialogo);
  } solvers[] = {
      {"real",
       [](Dialogo* dialogo) {
         // The determinant is 2*3 - 1*1 = 5, so the null x is the only obstacle to a solution. The
         // array d has room for n + 1 = 3 values.
         double a[] = {2, 1, 1, 3}, b[] = {1, 2}, d[3];
         return dialogo ? risolvi(*dialogo, a, b, nullptr, 2, d) : risolvi(a, b, nullptr, 2, d);
       }},
      {"exact",
       [](Dialogo* dialogo) {
         Razionale a[] = {2, 1, 1, 3}, b[] = {1, 2}, d[3];
         return dialogo ? risolvi(*dialogo, a, b, nullptr, 2, d) : risolvi(a, b, nullptr, 2, d);
       }},
  };
  for (const auto& solver : solvers) {
    // One console serves all three calls, so its output accumulates: nothing after the silent
    // dialogue, one message after the speaking one, two after the call without a dialogue.
    ConsoleFinta console("");
    DialogoMuto silent;
    EXPECT_EQ(Esito::senzaMemoria, solver.risolvi(&silent)) << solver.nome;
    EXPECT_EQ("", console.output()) << solver.nome;
    DialogoTesto text;
    EXPECT_EQ(Esito::senzaMemoria, solver.risolvi(&text)) << solver.nome;
    EXPECT_EQ(kShortage, console.output()) << solver.nome;
    EXPECT_EQ(Esito::senzaMemoria, solver.risolvi(nullptr)) << solver.nome;
    EXPECT_EQ(kShortage + kShortage, console.output()) << solver.nome;
  }
}

}  // namespace
