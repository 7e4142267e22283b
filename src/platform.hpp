// The only code that knows the operating system: the heap and how much of it
// can still be had, the console behind the standard streams, and the pause.
// One implementation per system: platform_posix.cpp, platform_windows.cpp,
// platform_web.cpp (WebAssembly, in a page or under node).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "console.hpp"

// Requests smaller than this are granted without asking the system how much
// memory is left: they cannot matter, and asking costs more than they do.
inline constexpr std::size_t kRichiestaGrande = std::size_t{1} << 20;

// Bytes of memory the process can still take without being killed for it: the
// machine's available memory, and no more than a memory limit set on the
// process (a control group, a job) leaves.
std::size_t memoriaDisponibile();

// The bytes a request of `bytes` may count on: all there are for a small one
// (below kRichiestaGrande), else what `disponibile` says is left.
inline std::size_t spazioPer(std::size_t bytes,
                             std::size_t (*disponibile)() = memoriaDisponibile) {
  return bytes < kRichiestaGrande ? SIZE_MAX : disponibile();
}

// Room for `count` reals, uninitialised; null when their size overflows
// size_t, a large request exceeds memoriaDisponibile(), or the heap refuses.
std::unique_ptr<double[]> allocaReali(std::size_t count);

// The pause of the error exit: on a console it asks for a key and waits for
// it; elsewhere (a pipe, a file) it does nothing. No shell is ever started.
void pausa();

// Whether standard input and output are both terminals (consoles): a person
// types and reads there, and may be asked what a file could not answer.
bool suTerminale();

// The number of threads worth running at once.
unsigned processori();

// Whether standard error is a terminal (a console), where a person watches.
bool erroreSuTerminale();

// Whether the user's locale takes UTF-8 (see localeUtf8): the environment's
// own; false in a page, whose terminal takes UTF-8 anyway.
bool ambienteUtf8();

// Whether `path` names the very file (or pipe) standard output writes to, so
// that what is written to one would be lost or mixed in the other; never
// for a terminal or a device such as /dev/null.
bool eUscitaStandard(const char* path);

// Writes UTF-8 `text` to standard output at once, without a Console: on a
// terminal as its characters, elsewhere as its bytes (on Windows with CR LF
// line ends). A write that fails ends the program with status 1.
void scriviUtf8(std::string_view text);

// What the main loop needs from the system, behind a seam that tests replace.
class Piattaforma {
 public:
  virtual ~Piattaforma() = default;
  // Room for `count` reals, or null when it cannot be had.
  virtual std::unique_ptr<double[]> riserva(std::size_t count) = 0;
  // Whether `bytes` more of memory may be taken, for arrays of other values.
  virtual bool ammette(std::size_t bytes) = 0;
  // The pause of the error exit, once its message is out.
  virtual void pausa() = 0;
  // Whether a person is at the console to answer a question; a stand-in for
  // a file or a pipe, where nobody is, unless a platform knows better.
  virtual bool interattiva() { return false; }
};

class PiattaformaReale : public Piattaforma {
 public:
  std::unique_ptr<double[]> riserva(std::size_t count) override {
    return allocaReali(count);
  }
  bool ammette(std::size_t bytes) override { return bytes <= spazioPer(bytes); }
  void pausa() override { ::pausa(); }
  bool interattiva() override { return suTerminale(); }
};

// The console as the program expects it, for the guard's lifetime: standard
// input in text mode (CR LF read as LF), the code page 850 output shown right
// on a terminal and written as it is elsewhere, prompts out before any read
// that may wait. A read or a write that fails ends the program at once with
// a message on standard error and the status 1; the destructor writes out
// what is still held, under the same rule. With `copia`, the session as it
// shows, typed lines included, goes to it too, in UTF-8.
class Console {
 public:
  // With `utf8` a pipe or a file gets UTF-8 too, as a terminal always does;
  // else it gets the program's own bytes, code page 850.
  explicit Console(Destinazione copia = nullptr, bool utf8 = false);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

 private:
  std::unique_ptr<FlussiConsole> streams_;
};
