// What the program says to the person at the console while it asks for a
// system and works on it: the prompts, the refusals of what was typed, the
// system drawn, the errors and the pause of the error exit. One interface,
// two speakers: the console's text, and a silent one for --json, whose
// objects are written by their own writer.
#pragma once

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "console.hpp"

#include "platform.hpp"
#include "razionale.hpp"

// What the readers last said of the input: nothing yet, a line refused (the
// entry goes on), or the input ended before the entry was complete.
enum class StatoInput { inCorso, valoreNonValido, terminato };

class Dialogo {
 public:
  virtual ~Dialogo() = default;

  // The text before a read: a prompt, or the heading of a run of prompts.
  virtual void chiedi(std::string_view richiesta) = 0;
  // Where a run of prompts is composed in place, as a batch of a million
  // wants them: the console's output, or none when nothing is said. Good
  // until the next call.
  virtual Scrittura* richieste() = 0;
  // The answer to a line that cannot be taken; the same line is asked again.
  virtual void rifiuta(std::string_view rifiuto) = 0;
  // The input ended before the last value of an entry.
  virtual void inputTerminato() = 0;
  // Any other text of the dialogue, as it is.
  virtual void scrivi(std::string_view testo) = 0;

  // A x = b (n >= 1) before it is solved: the real one each column one tab
  // wide, or with `allineato` padded as the exact one is.
  virtual void disegna(const double* a, const double* b, int n, bool allineato) = 0;
  virtual void disegna(const Razionale* a, const Razionale* b, int n) = 0;
  // A system whose entries are texts already (polynomials in a parameter).
  virtual void disegna(const std::string* a, const std::string* b, int n) = 0;

  // Memory ran out: the program cannot go on.
  virtual void memoriaInsufficiente() = 0;
  // The array of the matrix could not be had, at `indirizzo` (null): said
  // with the address, then as memoriaInsufficiente.
  virtual void matriceAssente(const void* indirizzo) = 0;
  // The error exit's announcement that stage `fase` failed, out at once.
  virtual void errore(const char* fase) = 0;
  // The error exit's pause, once its announcement is out: `piattaforma`'s.
  virtual void pausa(Piattaforma& piattaforma) = 0;
  // Whether anything said reaches the user: a question asked in silence
  // would wait for an answer nobody knows is wanted.
  virtual bool parla() const = 0;
};

// The console's text on standard output: the very bytes the program has
// always written there, each when it always has.
class DialogoTesto final : public Dialogo {
 public:
  void chiedi(std::string_view richiesta) override;
  Scrittura* richieste() override;
  void rifiuta(std::string_view rifiuto) override;
  void inputTerminato() override;
  void scrivi(std::string_view testo) override;
  void disegna(const double* a, const double* b, int n, bool allineato) override;
  void disegna(const Razionale* a, const Razionale* b, int n) override;
  void disegna(const std::string* a, const std::string* b, int n) override;
  void memoriaInsufficiente() override;
  void matriceAssente(const void* indirizzo) override;
  void errore(const char* fase) override;
  void pausa(Piattaforma& piattaforma) override;
  bool parla() const override { return true; }

 private:
  // The writer of prompts into standard output's block, made again only
  // when the stream's buffer is another: a batch asks a million of them.
  std::optional<Scrittura> scrittura_;
  std::streambuf* buffer_ = nullptr;
};

// Says nothing and waits for no key: --json's, and a worksheet's solver's.
// It keeps what the readers said of the input, which --json's error object
// tells in words of its own.
class DialogoMuto final : public Dialogo {
 public:
  void chiedi(std::string_view) override {}
  Scrittura* richieste() override { return nullptr; }
  void rifiuta(std::string_view) override;
  void inputTerminato() override { stato_ = StatoInput::terminato; }
  void scrivi(std::string_view) override {}
  void disegna(const double*, const double*, int, bool) override {}
  void disegna(const Razionale*, const Razionale*, int) override {}
  void disegna(const std::string*, const std::string*, int) override {}
  void memoriaInsufficiente() override {}
  void matriceAssente(const void*) override {}
  void errore(const char*) override {}
  void pausa(Piattaforma&) override {}
  bool parla() const override { return false; }

  // The last of what the readers said; once the input has ended, it stays so.
  StatoInput stato() const { return stato_; }

 private:
  StatoInput stato_ = StatoInput::inCorso;
};
