/*
 * Turns raw block reads and writes into the buffers behind std::cin and std::cout. Input passes
 * from the source through underflow, which drops the CR of CR LF, to leggiRiga and saltaRiga,
 * which take lines straight from the block. Output gathers in one block and leaves through invia,
 * which also feeds the UTF-8 copy of the session. FlussiConsole joins the two: a read may first
 * write out what is held, and a line typed reaches the copy after the output before it.
 */
#include "console.hpp"

#include <algorithm>
#include <cctype>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <utility>

// At least two bytes: with one, a CR carried over would leave no room, and the source's answer of
// 0 would pass for the end of the input.
IngressoTesto::IngressoTesto(Fonte fonte, std::size_t capacity)
    : fonte_(std::move(fonte)), buffer_(capacity < 2 ? 2 : capacity) {}

IngressoTesto::int_type IngressoTesto::underflow() {
  char* const begin = buffer_.data();
  for (;;) {
    std::size_t held = 0;
    if (cr_pending_) {
      begin[held++] = '\r';
      cr_pending_ = false;
    }
    std::size_t got = ended_ ? 0 : fonte_(begin + held, buffer_.size() - held);
    if (got == 0) {
      ended_ = true;
      if (held == 0) return traits_type::eof();
      // A CR that ends the input is an ordinary byte.
      setg(begin, begin, begin + held);
      return traits_type::to_int_type(*begin);
    }
    // Compact in place, dropping the CR of every CR LF.
    const char* read = begin;
    // With "a\r\nb" the first round moves "a" and skips the CR, the second moves "\nb", leaving
    // "a\nb". `write` never passes `read`, but the two ranges may overlap, hence memmove.
    const char* const end = begin + held + got;
    char* write = begin;
    while (read < end) {
      auto left = static_cast<std::size_t>(end - read);
      const char* cr = static_cast<const char*>(std::memchr(read, '\r', left));
      std::size_t plain = cr == nullptr ? left : static_cast<std::size_t>(cr - read);
      std::memmove(write, read, plain);
      write += plain;
      read += plain;
      if (cr == nullptr) break;
      // The byte after this CR is not here yet, so the CR is held back and put at the front of the
      // next block.
      if (read + 1 == end) {
        cr_pending_ = true;
        break;
      }
      // Only the CR touching the LF goes: "\r\r\n" becomes "\r\n".
      if (read[1] != '\n') *write++ = '\r';
      ++read;
    }
    // Nothing is left when the block was a lone CR; returning then would offer an empty get area,
    // so another block is read.
    if (write > begin) {
      setg(begin, begin, write);
      return traits_type::to_int_type(*begin);
    }
  }
}

namespace {

// The first line feed among the `size` bytes at `bytes`, or null. A line of
// a few characters is found in one word, without a call.
const char* primoACapo(const char* bytes, std::size_t size) {
  if constexpr (std::endian::native == std::endian::little) {
    if (size >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes, sizeof word);
      // A byte of `x` is zero where a line feed is; the lowest byte marked is
      // the first such.
      std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0A;
      // A borrow can mark a wrong byte only above a true match, so the lowest mark is exact. With
      // the line feed in byte 2 the lowest bit set is 23, and 23 / 8 gives 2.
      std::uint64_t marked = (x - 0x0101010101010101) & ~x & 0x8080808080808080;
      if (marked != 0) return bytes + std::countr_zero(marked) / 8;
      return static_cast<const char*>(std::memchr(bytes + 8, '\n', size - 8));
    }
  }
  return static_cast<const char*>(std::memchr(bytes, '\n', size));
}

}  // namespace

IngressoTesto::Fine IngressoTesto::leggiRiga(char* line, std::size_t size, std::size_t* count) {
  std::size_t stored = 0;
  for (;;) {
    // A new block is asked for only when this one is used up, so a line may span several. A last
    // line without a line feed is echoed with one.
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) {
      *count = stored;
      echeggia(line, stored, stored > 0);
      return Fine::finito;
    }
    // Tested once a next byte is known to exist. With `size` 3, "abc\n" ends as aCapo, while
    // "abcd" ends as piena with the "d" unread.
    if (stored == size) {
      *count = stored;
      if (*gptr() != '\n') {
        echeggia(line, stored, false);
        return Fine::piena;
      }
      setg(eback(), gptr() + 1, egptr());
      echeggia(line, stored, true);
      return Fine::aCapo;
    }
    std::size_t take = std::min(static_cast<std::size_t>(egptr() - gptr()), size - stored);
    const char* end = primoACapo(gptr(), take);
    std::size_t plain = end == nullptr ? take : static_cast<std::size_t>(end - gptr());
    // `take` >= 16 proves that both the block and `line` have sixteen bytes there; those past
    // `plain` are not counted in `stored`.
    if (plain <= 16 && take >= 16) {
      // A short line in a block with room: sixteen bytes, without a call.
      std::memcpy(line + stored, gptr(), 16);
    } else {
      std::memcpy(line + stored, gptr(), plain);
    }
    stored += plain;
    if (end != nullptr) {
      setg(eback(), gptr() + plain + 1, egptr());
      *count = stored;
      echeggia(line, stored, true);
      return Fine::aCapo;
    }
    setg(eback(), gptr() + plain, egptr());
  }
}

bool IngressoTesto::saltaRiga() {
  for (;;) {
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) {
      return false;
    }
    auto held = static_cast<std::size_t>(egptr() - gptr());
    const auto* end = static_cast<const char*>(std::memchr(gptr(), '\n', held));
    if (end != nullptr) {
      echeggia(gptr(), static_cast<std::size_t>(end - gptr()), true);
      setg(eback(), gptr() + (end - gptr()) + 1, egptr());
      return true;
    }
    // The echo must come before the next underflow, which overwrites the block. No line end yet:
    // the rest of the line follows.
    echeggia(gptr(), held, false);
    setg(eback(), egptr(), egptr());
  }
}

UscitaConsole::UscitaConsole(Destinazione destinazione, bool perRiga, std::size_t capacity)
    : destinazione_(std::move(destinazione)), per_riga_(perRiga) {
  buffer_.reserve(capacity < 1 ? 1 : capacity);
  // A line-by-line console sees every byte pass through xsputn or overflow,
  // so that no line end goes unnoticed; elsewhere bytes go into the put area.
  if (!per_riga_) {
    // In this mode the vector is never resized again, so the put area's pointers stay valid.
    buffer_.resize(buffer_.capacity());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
}

UscitaConsole::~UscitaConsole() { svuota(); }

void UscitaConsole::svuota() {
  if (per_riga_) {
    if (!buffer_.empty()) invia(buffer_.data(), buffer_.size());
    buffer_.clear();
    return;
  }
  auto size = static_cast<std::size_t>(pptr() - pbase());
  if (size > 0) invia(pbase(), size);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// `copiati_` counts from the start of the held bytes: with 10 held and 4 already copied by
// copiaFinQui, only the last 6 go to the copy. It then returns to 0 for the next block.
void UscitaConsole::invia(const char* bytes, std::size_t size) {
  if (copia_ && copiati_ < size) {
    std::string text;
    appendUtf8(bytes + copiati_, size - copiati_, text);
    copia_(text.data(), text.size());
  }
  copiati_ = 0;
  destinazione_(bytes, size);
}

void UscitaConsole::copiaFinQui() {
  if (!copia_) return;
  const char* held = per_riga_ ? buffer_.data() : pbase();
  auto size = per_riga_ ? buffer_.size() : static_cast<std::size_t>(pptr() - pbase());
  if (copiati_ >= size) return;
  std::string text;
  appendUtf8(held + copiati_, size - copiati_, text);
  copia_(text.data(), text.size());
  copiati_ = size;
}

UscitaConsole::int_type UscitaConsole::overflow(int_type c) {
  // An eof argument carries no character; not_eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize UscitaConsole::xsputn(const char* s, std::streamsize count) {
  auto size = static_cast<std::size_t>(count);
  if (per_riga_) {
    buffer_.insert(buffer_.end(), s, s + size);
    // Everything held goes out, an unfinished line after the last line feed included.
    if (std::memchr(s, '\n', size) != nullptr) svuota();
    return count;
  }
  auto room = static_cast<std::size_t>(epptr() - pptr());
  // Held bytes leave first, to keep the order. With a block of 100 and 80 held, 30 more send the
  // 80 and are then held, while 100 or more go straight on.
  if (size > room) {
    svuota();
    // What fills a whole block goes out as it is.
    if (size >= buffer_.size()) {
      invia(s, size);
      return count;
    }
  }
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  return count;
}

int UscitaConsole::sync() {
  if (per_riga_) svuota();
  // Success even when nothing was written, since a failure here would set the stream's badbit.
  return 0;
}

Scrittura::Scrittura(std::ostream& stream) : stream_(stream) {
  // The state is read once, here; on a failed stream both pointers stay null and every << writes
  // nothing.
  if (!stream.good()) return;
  other_ = stream.rdbuf();
  block_ = UscitaConsole::di(stream);
}

char16_t unicodeCp850(unsigned char byte) {
  static constexpr char16_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
  };
  return byte < 0x80 ? char16_t{byte} : kUpperHalf[byte - 0x80];
}

char16_t carattere(unsigned char byte) {
  // Tested first because kRadice is below 0x80 and would otherwise pass through as a control
  // character.
  return byte == static_cast<unsigned char>(kRadice) ? u'\u221A' : unicodeCp850(byte);
}

void appendUtf8(const char* bytes, std::size_t size, std::string& out) {
  for (std::size_t i = 0; i < size; ++i) {
    char16_t c = carattere(static_cast<unsigned char>(bytes[i]));
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E8 gives C3 A8.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // U+221A gives E2 88 9A. Three bytes are enough, as a char16_t from carattere is never a
      // surrogate.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

namespace {

// The console's blocks: a write or a read per 256 KiB of a batch, which still
// fit in a core's own cache.
constexpr std::size_t kBloccoConsole = std::size_t{1} << 18;

}  // namespace

// The guards are the last members, so they are destroyed first and the streams get their old
// buffers back before `output_` and `input_` go. The lambdas hold `this`, which the deleted copy
// operations keep valid.
FlussiConsole::FlussiConsole(Destinazione write, bool terminal, Lettura read, bool input_waits,
                             void (*fail)(const char* what, long long error), Destinazione copy)
    : output_(std::move(write), terminal, kBloccoConsole),
      input_(
          [this, read = std::move(read), input_waits, fail](char* buffer, std::size_t size) {
            if (input_waits) output_.svuota();
            long long got = read(buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            // What was written before the failure is not lost.
            output_.svuota();
            fail("impossibile leggere lo standard input", -got);
            // Should `fail` return, this 0 counts as the end of the input and the source is not
            // asked again.
            return std::size_t{0};
          },
          kBloccoConsole),
      cout_guard_(std::cout, &output_),
      cin_guard_(std::cin, &input_) {
  if (!copy) return;
  output_.copia(copy);
  // A line typed comes after the prompt it answers, however the output is held.
  input_.eco([this, copy](const char* bytes, std::size_t size) {
    output_.copiaFinQui();
    copy(bytes, size);
  });
}

// In block mode the guard's pubsync writes nothing, so the held bytes are sent here, while
// std::cout is still attached.
FlussiConsole::~FlussiConsole() { output_.svuota(); }

// The first variable set decides alone: LC_ALL "C" gives false whatever LANG says, while an empty
// LC_ALL lets LC_CTYPE "it_IT.UTF-8" through, which becomes "it_it.utf8" and gives true.
bool localeUtf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* locale = "";
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // "C.UTF-8", "it_IT.utf8": the codeset, in any case, with or without its dash.
  std::string codeset;
  for (const char* c = locale; *c != '\0'; ++c) {
    // The cast is needed because std::tolower is undefined for negative values other than EOF.
    if (*c != '-') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return codeset.find("utf8") != std::string::npos;
}
