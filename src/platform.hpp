// The only code that knows the operating system: the heap, the console
// streams in text mode, the code page of the terminal and the pause.
#pragma once

#include <cstddef>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>

// Room for `count` reals, uninitialised; null when their size overflows
// size_t, exceeds the memory the machine has available, or the heap refuses.
std::unique_ptr<double[]> allocaReali(std::size_t count);

// Carries out a command of the console's interpreter. Only "PAUSE" is known:
// on a terminal it asks for a key and waits for it; elsewhere it does nothing.
// No shell is ever started.
void eseguiComando(const char* command);

// What the main loop needs from the system, behind a seam that tests replace.
class Piattaforma {
 public:
  virtual ~Piattaforma() = default;
  // Room for `count` reals, or null when it cannot be had.
  virtual std::unique_ptr<double[]> riserva(std::size_t count) = 0;
  virtual void esegui(const char* command) = 0;
};

class PiattaformaReale : public Piattaforma {
 public:
  std::unique_ptr<double[]> riserva(std::size_t count) override {
    return allocaReali(count);
  }
  void esegui(const char* command) override { eseguiComando(command); }
};

// Text-mode input: passes the bytes of `source` through, except that a
// carriage return immediately followed by a line feed is dropped.
class FiltroFineRiga : public std::streambuf {
 public:
  explicit FiltroFineRiga(std::streambuf* source) : source_(source) {}

 protected:
  int_type underflow() override;

 private:
  std::streambuf* source_;
  char current_ = 0;
};

// Writes each code page 850 byte to `target` as the bytes of `table`.
class TraduttoreUscita : public std::streambuf {
 public:
  TraduttoreUscita(std::streambuf* target, const std::string (&table)[256])
      : target_(target), table_(table) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  std::streambuf* target_;
  const std::string (&table_)[256];
};

// Fills `table` with the UTF-8 form of every code page 850 byte; false (and
// `table` untouched) when the C library cannot convert from code page 850.
bool tabellaCp850(std::string (&table)[256]);

// Puts `buffer` behind `stream` for the guard's lifetime, then flushes and
// restores the buffer that was there before.
class ScambioBuffer {
 public:
  ScambioBuffer(std::ios& stream, std::streambuf* buffer)
      : stream_(stream), previous_(stream.rdbuf(buffer)) {}
  ~ScambioBuffer() {
    if (stream_.rdbuf() != nullptr) stream_.rdbuf()->pubsync();
    stream_.rdbuf(previous_);
  }
  ScambioBuffer(const ScambioBuffer&) = delete;
  ScambioBuffer& operator=(const ScambioBuffer&) = delete;

 private:
  std::ios& stream_;
  std::streambuf* previous_;
};

// The console as the program expects it, for the guard's lifetime: standard
// input in text mode, and on a terminal the output shown as UTF-8.
class Console {
 public:
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

 private:
  FiltroFineRiga input_filter_;
  ScambioBuffer input_guard_;
  std::string table_[256];
  std::unique_ptr<TraduttoreUscita> translator_;
  std::unique_ptr<ScambioBuffer> output_guard_;
};
