// The console's two streams, the same on every system: standard input taken
// in blocks with CR LF arriving as LF, standard output written in blocks and
// sent on only where somebody may be waiting for it. The system behind them is
// a pair of functions that the platform layer supplies.
#pragma once

#include <cstddef>
#include <functional>
#include <ios>
#include <streambuf>
#include <string>
#include <vector>

// Fills at most `size` bytes; returns how many, 0 at the end of the input.
using Fonte = std::function<std::size_t(char* buffer, std::size_t size)>;
// Writes all `size` bytes.
using Destinazione = std::function<void(const char* bytes, std::size_t size)>;

// Text-mode input: a carriage return immediately followed by a line feed is
// dropped, every other byte passes. Once the source has ended, it stays ended.
class IngressoTesto : public std::streambuf {
 public:
  explicit IngressoTesto(Fonte fonte, std::size_t capacity = 1 << 16);

 protected:
  int_type underflow() override;

 private:
  Fonte fonte_;
  std::vector<char> buffer_;
  bool cr_pending_ = false;  // the block ended on a CR: its fate is in the next
  bool ended_ = false;
};

// Output in blocks. A console read line by line (`perRiga`) gets every line as
// soon as it ends, and every flush; elsewhere a flush waits for svuota(), so
// that a batch costs one write per block.
class UscitaConsole : public std::streambuf {
 public:
  UscitaConsole(Destinazione destinazione, bool perRiga, std::size_t capacity = 1 << 16);
  ~UscitaConsole() override;
  UscitaConsole(const UscitaConsole&) = delete;
  UscitaConsole& operator=(const UscitaConsole&) = delete;

  // Writes out everything held so far.
  void svuota();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  Destinazione destinazione_;
  bool per_riga_;
  std::vector<char> buffer_;
};

// The character that a code page 850 byte stands for.
char16_t unicodeCp850(unsigned char byte);

// Appends the UTF-8 form of the code page 850 text `bytes` to `out`.
void appendUtf8(const char* bytes, std::size_t size, std::string& out);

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

// Reads at most `size` bytes of standard input; returns how many (0 at the end
// of the input), or minus the system's error code when the read failed.
using Lettura = std::function<long long(char* buffer, std::size_t size)>;

// Standard input and output on the console for the object's lifetime: output
// in blocks through `write` (line by line on a terminal), input through `read`
// in text mode. When `input_waits` (a terminal or a pipe, where somebody may
// be waiting for the prompt) the output is written out before every read; a
// failed read writes it out, then ends the program through `fail`.
class FlussiConsole {
 public:
  FlussiConsole(Destinazione write, bool terminal, Lettura read, bool input_waits,
                void (*fail)(const char* what, long long error));
  ~FlussiConsole();
  FlussiConsole(const FlussiConsole&) = delete;
  FlussiConsole& operator=(const FlussiConsole&) = delete;

 private:
  UscitaConsole output_;
  IngressoTesto input_;
  ScambioBuffer cout_guard_;
  ScambioBuffer cin_guard_;
};
