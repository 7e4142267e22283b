// The console's two streams, the same on every system: standard input taken
// in blocks with CR LF arriving as LF, standard output written in blocks and
// sent on only where somebody may be waiting for it. The system behind them is
// a pair of functions that the platform layer supplies.
#pragma once

#include <cassert>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Fills at most `size` bytes; returns how many, 0 at the end of the input.
using Fonte = std::function<std::size_t(char* buffer, std::size_t size)>;
// Writes all `size` bytes.
using Destinazione = std::function<void(const char* bytes, std::size_t size)>;

// What the program waits for when it reads: a value of the system, the
// dimension, a row of -r, the row to mend. A host that shows the dialogue
// (the page) learns it from the read itself, not from the prompt's text.
enum class Attesa { valore, dimensione, riga, correzione };

// Text-mode input: a carriage return immediately followed by a line feed is
// dropped, every other byte passes. Once the source has ended, it stays ended.
class IngressoTesto final : public std::streambuf {
 public:
  explicit IngressoTesto(Fonte fonte, std::size_t capacity = 1 << 16);

  // Where leggiRiga stopped: after a line feed, which it took; at the end of
  // the input; or with `size` bytes stored and a byte that is neither next.
  enum class Fine { aCapo, finito, piena };

  // Takes what getline(line, size + 1) would, straight from the block: the
  // bytes before the next line feed, at most `size`, their count in *count.
  // `piena` leaves the next byte unread; `line`'s `size` bytes may all be written.
  Fine leggiRiga(char* line, std::size_t size, std::size_t* count);

  // Drops the bytes up to the next line feed and the line feed itself; false
  // when the input ended first.
  bool saltaRiga();

  // Hands every line that leggiRiga and saltaRiga take, with its line feed,
  // to `eco`, once taken: the input of a copy of the session.
  void eco(Destinazione eco) { eco_ = std::move(eco); }

  // What the next lines read are for, until said otherwise.
  void attendi(Attesa attesa) { attesa_ = attesa; }
  Attesa attesa() const { return attesa_; }

  // The IngressoTesto behind `stream`, or null for any other buffer or none;
  // quicker than a dynamic_cast, the class being final.
  static IngressoTesto* di(const std::istream& stream) {
    std::streambuf* buffer = stream.rdbuf();
    if (buffer == nullptr || typeid(*buffer) != typeid(IngressoTesto)) return nullptr;
    return static_cast<IngressoTesto*>(buffer);
  }

 protected:
  int_type underflow() override;

 private:
  // What eco_ gets of `size` bytes taken, `end` after the last line's end.
  void echeggia(const char* bytes, std::size_t size, bool end) {
    if (!eco_) return;
    eco_(bytes, size);
    if (end) eco_("\n", 1);
  }

  Fonte fonte_;
  Destinazione eco_;
  std::vector<char> buffer_;
  bool cr_pending_ = false;  // the block ended on a CR: its fate is in the next
  bool ended_ = false;
  Attesa attesa_ = Attesa::valore;
};

// Output in blocks. A console read line by line (`perRiga`) gets every line as
// soon as it ends, and every flush; elsewhere a flush waits for svuota(), so
// that a batch costs one write per block.
class UscitaConsole final : public std::streambuf {
 public:
  UscitaConsole(Destinazione destinazione, bool perRiga, std::size_t capacity = 1 << 16);
  ~UscitaConsole() override;
  UscitaConsole(const UscitaConsole&) = delete;
  UscitaConsole& operator=(const UscitaConsole&) = delete;

  // Writes out everything held so far.
  void svuota();

  // Hands every byte written, in UTF-8, to `copia` too: the output of a copy
  // of the session. Bytes are copied when written out, or sooner through
  // copiaFinQui().
  void copia(Destinazione copia) { copia_ = std::move(copia); }

  // Copies what has been written and not yet copied, so that what follows in
  // the copy (a line typed) comes after it.
  void copiaFinQui();

  // Whether it writes out every line and every flush; a flush of one that
  // does not does nothing.
  bool perRiga() const { return per_riga_; }

  // The UscitaConsole behind `stream`, or null; as IngressoTesto::di.
  static UscitaConsole* di(const std::ostream& stream) {
    std::streambuf* buffer = stream.rdbuf();
    if (buffer == nullptr || typeid(*buffer) != typeid(UscitaConsole)) return nullptr;
    return static_cast<UscitaConsole*>(buffer);
  }

  // Appends `size` bytes as sputn does: copied straight into the block while
  // they fit, through xsputn otherwise (a line console always).
  void aggiungi(const char* bytes, std::size_t size) {
    if (size == 0) return;
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
      std::memcpy(pptr(), bytes, size);
      pbump(static_cast<int>(size));
      return;
    }
    xsputn(bytes, static_cast<std::streamsize>(size));
  }

  // Room for `size` bytes in the block, written out first if it has less, as
  // sputn does; null on a line console and when the block is smaller.
  // avanza(end) takes in what was written there, up to `end`.
  char* posto(std::size_t size) {
    if (size > static_cast<std::size_t>(epptr() - pptr())) {
      if (per_riga_ || size > buffer_.size()) return nullptr;
      svuota();
    }
    return pptr();
  }
  void avanza(const char* end) { pbump(static_cast<int>(end - pptr())); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  // Sends `size` bytes at `bytes` on, copying those not yet copied.
  void invia(const char* bytes, std::size_t size);

  Destinazione destinazione_;
  Destinazione copia_;
  bool per_riga_;
  std::vector<char> buffer_;
  std::size_t copiati_ = 0;  // of the bytes held, those already copied
};

// Copies `text` to `at`; returns the end of the copy.
inline char* copiaTesto(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Writes `value` at `at` in decimal, as the stream writes a whole number by
// default, in at most 20 bytes; returns the end.
template <std::integral Valore>
  requires(!std::same_as<Valore, char> && !std::same_as<Valore, bool>)
char* copiaNumero(char* at, Valore value) {
  // Most are the indices of small systems: one digit, without a call.
  if (value >= 0 && value < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  return std::to_chars(at, at + 20, value).ptr;
}

// Writes what `stream <<` would of text and whole numbers, straight into the
// block of an UscitaConsole behind it (into any other buffer by sputn), in order
// with all else written to `stream`; nothing if it failed. Its buffer must stay.
class Scrittura {
 public:
  // The most that one call of scrivi() may write.
  static constexpr std::size_t kPezzo = 128;

  explicit Scrittura(std::ostream& stream);

  Scrittura& operator<<(std::string_view bytes) {
    if (block_ != nullptr) {
      block_->aggiungi(bytes.data(), bytes.size());
    } else if (other_ != nullptr) {
      other_->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return *this;
  }
  Scrittura& operator<<(char byte) { return *this << std::string_view(&byte, 1); }
  template <std::integral Valore>
    requires(!std::same_as<Valore, char> && !std::same_as<Valore, bool>)
  Scrittura& operator<<(Valore value) {
    return scrivi(20, [value](char* at) { return copiaNumero(at, value); });
  }

  // Writes what `fill(at)` puts at `at`, up to the end it returns, at most
  // `most` (<= kPezzo) bytes: in the block where it has room, else as <<.
  template <typename Riempi>
  Scrittura& scrivi(std::size_t most, Riempi fill) {
    assert(most <= kPezzo);
    if (block_ != nullptr) {
      if (char* at = block_->posto(most); at != nullptr) {
        block_->avanza(fill(at));
        return *this;
      }
    }
    char text[kPezzo];
    const char* end = fill(text);
    return *this << std::string_view(text, static_cast<std::size_t>(end - text));
  }

  // What std::flush does to the stream.
  void svuota() { stream_.flush(); }

 private:
  std::ostream& stream_;
  UscitaConsole* block_ = nullptr;
  std::streambuf* other_ = nullptr;
};

// The character that a code page 850 byte stands for.
char16_t unicodeCp850(unsigned char byte);

// The byte that stands for √ in the program's text, before a radicand's
// digits: code page 850 has no such character, so only text known to go
// out converted (in UTF-8, or as characters to a console window) holds it;
// text that may go out as code page 850 writes sqrt(2) instead.
inline constexpr char kRadice = '\x1e';

// The character that a byte of the program's text stands for: that of
// code page 850, but √ for kRadice.
char16_t carattere(unsigned char byte);

// Whether the locale these variables name (LC_ALL, else LC_CTYPE, else LANG,
// the first that is set and not empty; null counts as not set) takes UTF-8.
bool localeUtf8(const char* lc_all, const char* lc_ctype, const char* lang);

// Appends the UTF-8 form of the code page 850 text `bytes` to `out`, √
// for kRadice.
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
// With `copy`, every byte written and every line read goes to it too, in the
// order the session shows them, in UTF-8 (a copy of the session to keep).
class FlussiConsole {
 public:
  FlussiConsole(Destinazione write, bool terminal, Lettura read, bool input_waits,
                void (*fail)(const char* what, long long error), Destinazione copy = nullptr);
  ~FlussiConsole();
  FlussiConsole(const FlussiConsole&) = delete;
  FlussiConsole& operator=(const FlussiConsole&) = delete;

 private:
  UscitaConsole output_;
  IngressoTesto input_;
  ScambioBuffer cout_guard_;
  ScambioBuffer cin_guard_;
};
