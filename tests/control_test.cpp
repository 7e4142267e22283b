#include "control.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "platform.hpp"

namespace {

// Hands out arrays except the one numbered `refused` (0-based, in the order
// asked for), and records the output written before each pause.
class PiattaformaFinta : public Piattaforma {
 public:
  PiattaformaFinta(const ConsoleFinta& console, int refused) : console_(console), refused_(refused) {}

  std::unique_ptr<double[]> riserva(std::size_t count) override {
    if (requests_++ == refused_) return nullptr;
    return std::make_unique<double[]>(count);
  }
  bool ammette(std::size_t) override { return requests_++ != refused_; }
  void pausa() override { output_at_pause.push_back(console_.output()); }
  bool interattiva() override { return interactive; }

  std::vector<std::string> output_at_pause;  // what was written before each pause
  bool interactive = false;                  // a person at the console

 private:
  const ConsoleFinta& console_;
  int refused_;
  int requests_ = 0;
};

const std::string kPrompt =
    "Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire "
    "dal programma: ";
const std::string kMatrixHeading =
    "Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n";
const std::string kTermsHeading = "Inserisci il vettore dei termini noti:\n";
const std::string kNoMemory = "Impossibile continuare l'esecuzione: memoria insufficiente.\n";
const std::string kDrawing1 =
    "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
    "\xDA\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
    "\xB3 2\t \xB3 \xB3 x0 \xB3 = \xB3 3\t \xB3\n"
    "\xC0\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n";

std::string errorExit(const std::string& stage) {
  return "Errore nella funzione \"" + stage + "\". Il programma verr\x85 terminato.\n";
}

TEST(Dialogo, EachStageReportsItsMissingArray) {
  const struct {
    int refused;
    std::string output;
  } cases[] = {
      {0, kPrompt + "Indirizzo = 0\n" + kNoMemory + errorExit("prendiMatrice")},
      // The whole matrix is still entered before the shortage shows.
      {1, kPrompt + kMatrixHeading + "a(0,0) = " + kNoMemory + errorExit("prendiNoti")},
      // ... and the whole system is entered and shown.
      {2, kPrompt + kMatrixHeading + "a(0,0) = " + kTermsHeading + "b(0) = " + kDrawing1 +
              kNoMemory + errorExit("risolvi")},
  };
  for (const auto& c : cases) {
    ConsoleFinta console("1\n2\n3\n0\n");
    PiattaformaFinta platform(console, c.refused);
    EXPECT_EQ(1, dialogo(platform));
    EXPECT_EQ(c.output, console.output());
    // One pause, after both texts of the error exit.
    ASSERT_EQ(1u, platform.output_at_pause.size());
    EXPECT_EQ(c.output, platform.output_at_pause[0]);
  }
}

TEST(Dialogo, StepsAskForRoomForTheMinorsAfterTheThreeArrays) {
  // The fourth request: refused, it ends -p's pass as the solver's own
  // shortage would; without -p there is no fourth request.
  const struct {
    bool steps;
    int status;
    std::string output;
  } cases[] = {
      {true, 1,
       kPrompt + kMatrixHeading + "a(0,0) = " + kTermsHeading + "b(0) = " + kDrawing1 + kNoMemory +
           errorExit("risolvi")},
      {false, 0,
       kPrompt + kMatrixHeading + "a(0,0) = " + kTermsHeading + "b(0) = " + kDrawing1 +
           "\nx0 = 1.5\n\n" + kPrompt},
  };
  for (const auto& c : cases) {
    ConsoleFinta console("1\n2\n3\n0\n");
    PiattaformaFinta platform(console, 3);
    Opzioni options;
    options.passi = c.steps;
    EXPECT_EQ(c.status, dialogo(platform, options));
    EXPECT_EQ(c.output, console.output());
  }
}

TEST(Dialogo, PassesUntilTheDimensionZero) {
  ConsoleFinta console("x\n-1\n1\n2\n3\n1\n0\n5\n 0 \n");
  PiattaformaFinta platform(console, -1);
  EXPECT_EQ(0, dialogo(platform));
  EXPECT_EQ(kPrompt + "\nHai inserito un valore non valido\n\n" + kPrompt +
                "Dimensione inserita non valida.\n" + kPrompt + kMatrixHeading + "a(0,0) = " +
                kTermsHeading + "b(0) = " + kDrawing1 + "\nx0 = 1.5\n\n" + kPrompt +
                kMatrixHeading + "a(0,0) = " + kTermsHeading + "b(0) = " +
                "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
                "\xDA\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
                "\xB3 0\t \xB3 \xB3 x0 \xB3 = \xB3 5\t \xB3\n"
                "\xC0\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n"
                "\nIl sistema non ha soluzioni.\n\n" +
                kPrompt,
            console.output());
  EXPECT_TRUE(platform.output_at_pause.empty());
}

TEST(Dialogo, EndOfInputDuringEntryIsAnError) {
  ConsoleFinta console("2\n1\n");
  PiattaformaFinta platform(console, -1);
  EXPECT_EQ(1, dialogo(platform));
  EXPECT_EQ(kPrompt + kMatrixHeading + "a(0,0) = a(0,1) = " +
                "\nInput terminato prima di aver inserito tutti i valori.\n" +
                errorExit("prendiMatrice"),
            console.output());
  EXPECT_EQ(1u, platform.output_at_pause.size());
}

TEST(Dialogo, EndOfInputAtTheDimensionEndsQuietly) {
  ConsoleFinta console("");
  PiattaformaFinta platform(console, -1);
  EXPECT_EQ(0, dialogo(platform));
  EXPECT_EQ(kPrompt, console.output());
}

const std::string kRows =
    "Inserisci le righe del sistema: coefficienti e termine noto separati da spazi:\n"
    "riga 0 (a(0,0) a(0,1) b(0)) = riga 1 (a(1,0) a(1,1) b(1)) = ";
const std::string kQuestion = "Riga da correggere (invio per proseguire): ";

// The 2 x 2 system with rows 1 2 | 5 and 3 4 | `b1`, drawn.
std::string drawing2(const std::string& b1) {
  return "Il programma prosegui" "r\x85 alla risoluzione del seguente sistema:\n"
         "\xDA\t\t \xBF \xDA    \xBF   \xDA \t \xBF\n"
         "\xB3 1\t2\t \xB3 \xB3 x0 \xB3   \xB3 5\t \xB3\n"
         "\xB3 3\t4\t \xB3 \xB3 x1 \xB3 = \xB3 " + b1 + "\t \xB3\n"
         "\xC0\t\t \xD9 \xC0    \xD9   \xC0 \t \xD9\n";
}

TEST(Dialogo, RowsAreMendedOnlyWhereSomebodyIsThere) {
  Opzioni options;
  options.righe = true;
  {
    // Row 1 typed again, the system drawn again, then an empty line goes on.
    ConsoleFinta console("2\n1 2 5\n3 4 7\n1\n3 4 6\n\n0\n");
    PiattaformaFinta platform(console, -1);
    platform.interactive = true;
    EXPECT_EQ(0, dialogo(platform, options));
    EXPECT_EQ(kPrompt + kRows + drawing2("7") + kQuestion + "riga 1 (a(1,0) a(1,1) b(1)) = " +
                  drawing2("6") + kQuestion + "\nx0 = -4\nx1 = 4.5\n\n" + kPrompt,
              console.output());
  }
  {
    // From a file: no question, the next line is the next dimension.
    ConsoleFinta console("2\n1 2 5\n3 4 6\n0\n");
    PiattaformaFinta platform(console, -1);
    EXPECT_EQ(0, dialogo(platform, options));
    EXPECT_EQ(kPrompt + kRows + drawing2("6") + "\nx0 = -4\nx1 = 4.5\n\n" + kPrompt,
              console.output());
  }
  {
    // The input ends while a row is typed again: the usual error exit.
    ConsoleFinta console("2\n1 2 5\n3 4 7\n0\n");
    PiattaformaFinta platform(console, -1);
    platform.interactive = true;
    EXPECT_EQ(1, dialogo(platform, options));
    EXPECT_EQ(kPrompt + kRows + drawing2("7") + kQuestion + "riga 0 (a(0,0) a(0,1) b(0)) = " +
                  "\nInput terminato prima di aver inserito tutti i valori.\n" +
                  errorExit("prendiRighe"),
              console.output());
  }
}

TEST(Dialogo, AMendedRowWithAParameterIsTheOneDiscussed) {
  // k x0 + x1 = 2, x0 + k x1 = 2, its second row typed again as
  // x0 + x1 = 2: D(k) = k - 1, and for k != 1 subtracting the rows gives
  // (k - 1) x0 = 0, so x0 = 0 and x1 = 2.
  Opzioni options;
  options.righe = true;
  options.parametro = 'k';
  ConsoleFinta console("2\nk 1 2\n1 k 2\n1\n1 1 2\n\n0\n");
  PiattaformaFinta platform(console, -1);
  platform.interactive = true;
  EXPECT_EQ(0, dialogo(platform, options));
  const std::string out = console.output();
  const std::size_t mended = out.find(kQuestion + "riga 1 (a(1,0) a(1,1) b(1)) = ");
  ASSERT_NE(std::string::npos, mended) << out;
  const std::string after = out.substr(mended);
  EXPECT_NE(std::string::npos, after.find("\xB3 1\t1\t \xB3 \xB3 x1 \xB3 = \xB3 2\t \xB3\n"))
      << after;
  EXPECT_NE(std::string::npos, after.find("\nD(k) = k - 1 = (k - 1)\nD(k) = 0 per k = 1.\n"))
      << after;
  EXPECT_NE(std::string::npos, after.find("\nx0 = 0\nx1 = 2\n")) << after;
  EXPECT_EQ(std::string::npos, out.find("k^2")) << out;
}

TEST(Dialogo, RowsRefuseADimensionNoLineCanHold) {
  Opzioni options;
  options.righe = true;
  ConsoleFinta console("100\n0\n");
  PiattaformaFinta platform(console, -1);
  EXPECT_EQ(0, dialogo(platform, options));
  EXPECT_EQ(kPrompt + "Dimensione inserita non valida: con -r la dimensione massima \x8a 99.\n" +
                kPrompt,
            console.output());
}

// Under --json the text goes nowhere: one object per system, nobody asked to
// mend a row even at a terminal, and a failed pass an object too, unpaused.
TEST(Dialogo, JsonWritesOnlyObjects) {
  Opzioni options;
  options.json = true;
  options.righe = true;
  ConsoleFinta console("1\n2 3\n0\n");
  PiattaformaFinta platform(console, -1);
  platform.interactive = true;
  EXPECT_EQ(0, dialogo(platform, options));
  std::string out = console.output();
  EXPECT_EQ(0u, out.find("{\"n\":1,\"modo\":\"reale\",\"esito\":\"una_soluzione\",")) << out;
  EXPECT_NE(std::string::npos, out.find("\"incognite\":[{\"testo\":\"1.5\",\"numero\":1.5}]"));
  EXPECT_EQ(out.size() - 1, out.find('\n'));
  EXPECT_EQ("}\n", out.substr(out.size() - 2));
}

TEST(Dialogo, JsonSaysWhichStageFailed) {
  const struct {
    int refused;
    std::string output;
  } cases[] = {
      {0, "prendiMatrice\",\"motivo\":\"memoria_insufficiente\"}\n"},
      {1, "prendiNoti\",\"motivo\":\"memoria_insufficiente\"}\n"},
      {2, "risolvi\",\"motivo\":\"memoria_insufficiente\"}\n"},
      {-1, "prendiNoti\",\"motivo\":\"input_terminato\"}\n"},
  };
  Opzioni options;
  options.json = true;
  for (const auto& c : cases) {
    ConsoleFinta console(c.refused < 0 ? "1\n2\n" : "1\n2\n3\n0\n");
    PiattaformaFinta platform(console, c.refused);
    EXPECT_EQ(1, dialogo(platform, options));
    EXPECT_EQ("{\"n\":1,\"esito\":\"errore\",\"fase\":\"" + c.output, console.output());
    EXPECT_TRUE(platform.output_at_pause.empty());
  }
}

// Why a pass failed under --json comes from what the readers said, not from
// the state of the stream: an input that ends is input_terminato whatever
// was refused before; a shortage is memoria_insufficiente whatever was
// refused, and nobody is asked for a key.
TEST(Dialogo, JsonTellsAnEndedInputFromARefusedOne) {
  const struct {
    std::string input;
    int refused;
    std::string failure;
  } cases[] = {
      {"1\n", -1, "prendiMatrice\",\"motivo\":\"input_terminato\"}\n"},
      {"1\nx\n", -1, "prendiMatrice\",\"motivo\":\"input_terminato\"}\n"},
      {"-4\nx\n1\n2\nx\n", -1, "prendiNoti\",\"motivo\":\"input_terminato\"}\n"},
      {"1\nx\n2\nx\n3\n0\n", 2, "risolvi\",\"motivo\":\"memoria_insufficiente\"}\n"},
      {"x\n1\n2\n3\n0\n", 1, "prendiNoti\",\"motivo\":\"memoria_insufficiente\"}\n"},
  };
  Opzioni options;
  options.json = true;
  for (const auto& c : cases) {
    ConsoleFinta console(c.input);
    PiattaformaFinta platform(console, c.refused);
    platform.interactive = true;
    EXPECT_EQ(1, dialogo(platform, options)) << c.input;
    EXPECT_EQ("{\"n\":1,\"esito\":\"errore\",\"fase\":\"" + c.failure, console.output())
        << c.input;
    EXPECT_TRUE(platform.output_at_pause.empty()) << c.input;
  }
}

}  // namespace
