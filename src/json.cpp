#include "json.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "console.hpp"
#include "formato.hpp"

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`
// (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t sequenzaUtf8(std::string_view bytes) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = at(0);
  std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || bytes.size() < length) return 0;
  // The second byte's range narrows where the lead alone would allow the
  // forbidden forms.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

// The code point of a well-formed UTF-8 sequence.
char32_t puntoCodice(std::string_view sequence) {
  auto lead = static_cast<unsigned char>(sequence[0]);
  char32_t point = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    point = point << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return point;
}

// \uXXXX, or past U+FFFF the two of its UTF-16 surrogates.
void esadecimale(char32_t c, std::string& out) {
  if (c > 0xFFFF) {
    esadecimale(0xD800 + ((c - 0x10000) >> 10), out);
    esadecimale(0xDC00 + ((c - 0x10000) & 0x3FF), out);
    return;
  }
  constexpr char kCifre[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kCifre[(c >> shift) & 0xF];
}

// The bytes that JSON escapes with a letter or themselves, and their escapes.
constexpr std::string_view kEscapati = "\"\\\b\f\n\r\t";
constexpr const char* kEscape[] = {"\\\"", "\\\\", "\\b", "\\f", "\\n", "\\r", "\\t"};

}  // namespace

void stringaJson(std::string_view bytes, std::string& out) {
  out += '"';
  for (std::size_t i = 0; i < bytes.size();) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80) {
      // Typed text is bytes: a UTF-8 terminal's are its characters, a code
      // page 850 console's the characters the user saw. Escaped either way:
      // the console turns code page 850 into a terminal's UTF-8, and would
      // garble any byte above ASCII that is already UTF-8.
      if (std::size_t length = sequenzaUtf8(bytes.substr(i)); length > 0) {
        esadecimale(puntoCodice(bytes.substr(i, length)), out);
        i += length;
      } else {
        esadecimale(unicodeCp850(byte), out);
        ++i;
      }
      continue;
    }
    if (std::size_t at = kEscapati.find(static_cast<char>(byte)); at != std::string_view::npos) {
      out += kEscape[at];
    } else if (byte < 0x20 || byte == 0x7F) {
      esadecimale(byte, out);
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
  out += '"';
}

void ScrittoreJson::valore() {
  if (dopo_chiave_) {
    dopo_chiave_ = false;
    return;
  }
  if (!primo_.empty()) {
    if (!primo_.back()) out_ += ',';
    primo_.back() = false;
  }
}

void ScrittoreJson::apri(char bracket) {
  valore();
  out_ += bracket;
  primo_.push_back(true);
}

void ScrittoreJson::chiudi(char bracket) {
  out_ += bracket;
  primo_.pop_back();
}

void ScrittoreJson::chiave(std::string_view name) {
  valore();
  stringaJson(name, out_);
  out_ += ':';
  dopo_chiave_ = true;
}

void ScrittoreJson::testo(std::string_view bytes) {
  valore();
  stringaJson(bytes, out_);
}

void ScrittoreJson::intero(long long value) {
  valore();
  char text[24];
  out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void ScrittoreJson::cifre(std::string_view digits) {
  valore();
  out_ += digits;
}

void ScrittoreJson::booleano(bool value) {
  valore();
  out_ += value ? "true" : "false";
}

void ScrittoreJson::nullo() {
  valore();
  out_ += "null";
}

void ScrittoreJson::reale(double value) {
  valore();
  // JSON has no number for these.
  if (!std::isfinite(value)) {
    out_ += std::isnan(value) ? "\"nan\"" : value < 0 ? "\"-inf\"" : "\"inf\"";
    return;
  }
  out_ += testoBreve(value);
}
