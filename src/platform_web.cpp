// The browser's platform, for the program compiled to WebAssembly: its host
// (platform_web.js) is node, through its file descriptors, or the page, whose
// terminal reads and shows the lines. Memory is the wasm heap's, up to its
// limit; there is one processor, the page having no threads to give.
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "console.hpp"
#include "equazioni.hpp"
#include "esatto.hpp"
#include "input.hpp"
#include "json.hpp"
#include "platform.hpp"
#include "razionale.hpp"

// What the host does (platform_web.js). Lengths and results in bytes; a
// negative result is minus an errno of this C library.
extern "C" {
// Reads at most `size` bytes of standard input, for what `attesa` (an
// Attesa) says the program waits for; 0 at its end.
int cramer_leggi(char* buffer, std::size_t size, int attesa);
// Writes all `size` bytes to the descriptor (1 or 2).
int cramer_scrivi(int fd, const char* bytes, std::size_t size);
// Whether the descriptor is a terminal, where a person watches.
int cramer_terminale(int fd);
// Whether standard input may wait for somebody (not a file on disk).
int cramer_ingresso_attende();
// Waits for one key on the terminal.
void cramer_tasto();
// Writes the value of the host's environment variable `name` at `buffer`,
// NUL-terminated, at most `size` bytes with the NUL; -1 where it is unset (a
// page has none). Emscripten's own environment is not the user's.
int cramer_ambiente(const char* name, char* buffer, std::size_t size);
}

namespace {

[[noreturn]] void fallisci(const char* what, long long error) {
  std::string message =
      std::string("cramer: ") + what + ": " + std::strerror(static_cast<int>(error)) + "\n";
  cramer_scrivi(2, message.data(), message.size());
  std::_Exit(1);
}

// Standard error straight to the host, unbuffered as std::cerr is: the
// runtime's own would hold a line until it ends, the progress line's \r among
// them, and decode it as UTF-8.
class ErroreOspite final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return cramer_scrivi(2, &byte, 1) < 0 ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize count) override {
    return cramer_scrivi(2, s, static_cast<std::size_t>(count)) < 0 ? 0 : count;
  }
};

// Put behind std::cerr before main starts, for the whole run.
struct InstallaErrore {
  InstallaErrore() { std::cerr.rdbuf(&buffer); }
  ErroreOspite buffer;
} installa_errore;

void scrivi(bool utf8, const char* bytes, std::size_t size) {
  std::string text;
  if (utf8) {
    // The page's terminal, as a Linux one, shows UTF-8, not the code page.
    appendUtf8(bytes, size, text);
    bytes = text.data();
    size = text.size();
  }
  int result = cramer_scrivi(1, bytes, size);
  if (result < 0) fallisci("impossibile scrivere sullo standard output", -result);
}

}  // namespace

std::size_t memoriaDisponibile() {
  // Free inside the heap, and what it may still grow by.
  std::size_t grown = emscripten_get_heap_size();
  std::size_t most = emscripten_get_heap_max();
  std::size_t free_inside = static_cast<std::size_t>(mallinfo().fordblks);
  return (most > grown ? most - grown : 0) + free_inside;
}

std::unique_ptr<double[]> allocaReali(std::size_t count) {
  if (count > SIZE_MAX / sizeof(double)) return nullptr;
  std::size_t bytes = count * sizeof(double);
  if (bytes > spazioPer(bytes)) return nullptr;
  return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

bool suTerminale() { return cramer_terminale(0) != 0 && cramer_terminale(1) != 0; }

void pausa() {
  // In a pipe nobody is there to press a key.
  if (!suTerminale()) return;
  std::cout << "Premere un tasto per continuare . . . " << std::flush;
  cramer_tasto();
  std::cout << '\n' << std::flush;
}

unsigned processori() { return 1; }

bool erroreSuTerminale() { return cramer_terminale(2) != 0; }

bool ambienteUtf8() {
  char values[3][64];
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  const char* found[3];
  for (int i = 0; i < 3; ++i) {
    found[i] = cramer_ambiente(names[i], values[i], sizeof values[i]) < 0 ? nullptr : values[i];
  }
  return localeUtf8(found[0], found[1], found[2]);
}

void scriviUtf8(std::string_view text) { scrivi(false, text.data(), text.size()); }

// A page's output is its terminal, never a file.
bool eUscitaStandard(const char*) { return false; }

Console::Console(Destinazione copia, bool utf8) {
  bool terminal = cramer_terminale(1) != 0;
  bool convert = terminal || utf8;
  streams_ = std::make_unique<FlussiConsole>(
      [convert](const char* bytes, std::size_t size) { scrivi(convert, bytes, size); }, terminal,
      [](char* buffer, std::size_t size) -> long long {
        // What the program waits for, told with the read: the page offers
        // its grid only when that is a dimension.
        IngressoTesto* input = IngressoTesto::di(std::cin);
        Attesa attesa = input != nullptr ? input->attesa() : Attesa::valore;
        return cramer_leggi(buffer, size, static_cast<int>(attesa));
      },
      cramer_ingresso_attende() != 0, fallisci, std::move(copia));
}

Console::~Console() = default;

namespace {

// What the page hears of a value typed into a cell of its grid.
enum class Validita {
  nonValido = 0,    // no number of either grammar
  valido = 1,       // the mode takes it
  troppoLungo = 2,  // longer than a line the program reads
  frazione = 3,     // the real mode refuses what the exact one would take
  esponente = 4,    // the exact mode refuses a real whose exponent passes its limit
};

Validita validita(const char* line, int mode) {
  if (std::strlen(line) > kRigaMassima) return Validita::troppoLungo;
  if (mode == 2) {
    Polinomio value;
    return interpretaPolinomio(line, 'k', &value) ? Validita::valido : Validita::nonValido;
  }
  bool exact = mode == 1;
  Razionale fraction;
  double real;
  if (exact) {
    if (interpretaEsatto(line, &fraction)) return Validita::valido;
    return interpretaReale(line, &real) ? Validita::esponente : Validita::nonValido;
  }
  if (interpretaReale(line, &real)) return Validita::valido;
  return interpretaEsatto(line, &fraction) ? Validita::frazione : Validita::nonValido;
}

}  // namespace

// For the page: whether `line` is a value the program takes, by its own
// grammar: the reals' (`mode` 0), the exact one with fractions (1) or the
// polynomials in k of -k (2); and if not why (a Validita). Called between
// reads, while the program waits for a line.
extern "C" int cramer_valore_valido(const char* line, int mode) {
  return static_cast<int>(validita(line, mode));
}

namespace {

// `text` in memory the page frees (with free), NUL-terminated.
char* perLaPagina(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

// For the page: a system typed or pasted as text, read by the program's
// grammars (see leggiTesto, n its unknowns or 0) in `mode` (as
// cramer_valore_valido's), as a JSON
// object: {"righe": [[cell texts]], "equazioni": whether a row was an
// equation, "parametro": whether it took the polynomials in k, which the
// numbers' grammars did not}, or {"errore": "..."}. Null when memory is short.
extern "C" char* cramer_leggi_sistema(const char* text, int n, int mode) {
  std::vector<std::vector<std::string>> rows;
  std::string problem;
  bool parameter = mode == 2;
  bool read = leggiTesto(text, n, parameter ? 'k' : '\0', mode == 1, &rows, &problem);
  std::string other;
  if (!read && !parameter && leggiTesto(text, n, 'k', false, &rows, &other)) {
    read = parameter = true;
  }
  std::string out;
  ScrittoreJson json(out);
  json.apriOggetto();
  if (!read) {
    json.chiave("errore");
    json.testo(problem);
  } else {
    json.chiave("righe");
    json.apriLista();
    for (const std::vector<std::string>& row : rows) {
      json.apriLista();
      for (const std::string& value : row) json.testo(value);
      json.chiudiLista();
    }
    json.chiudiLista();
    json.chiave("equazioni");
    json.booleano(std::strchr(text, '=') != nullptr);
    json.chiave("parametro");
    json.booleano(parameter);
  }
  json.chiudiOggetto();
  return perLaPagina(out);
}

// For the page: a cell's text with what a student may type for the same
// thing made one (see testoNormale): ½ as 1/2, − as -; as typed where that
// cannot be done. Null when memory is short.
extern "C" char* cramer_valore_normale(const char* line) {
  std::string normal;
  return perLaPagina(testoNormale(line, &normal) ? normal : std::string(line));
}

// For the page: the value of k typed into the box beside the slider, and
// the lines of `polinomi` (polynomials in k, each read as -k reads it) at that
// value, exactly, one per line as the exact mode reads them; {"errore":
// "..."} when k is not a number of the exact grammar or a line is not a
// polynomial. As a JSON object: {"k": "1/3", "valori": ["2/3", ...]}.
extern "C" char* cramer_valori_in(const char* polinomi, const char* k) {
  std::string out;
  ScrittoreJson json(out);
  json.apriOggetto();
  Razionale at;
  std::string normal;
  if (!testoNormale(k, &normal) || normal.find_first_of("0123456789") == std::string::npos ||
      !interpretaEsatto(normal.c_str(), &at)) {
    json.chiave("errore");
    json.testo("k non \x8A un numero come 2, -1,5 o 1/3");
    json.chiudiOggetto();
    return perLaPagina(out);
  }
  std::vector<std::string> values;
  for (const char* p = polinomi; *p != '\0';) {
    const char* end = std::strchr(p, '\n');
    if (end == nullptr) end = p + std::strlen(p);
    std::string line(p, end);
    Polinomio value;
    if (!interpretaPolinomio(line.c_str(), 'k', &value)) {
      json.chiave("errore");
      json.testo("non leggo " + line);
      json.chiudiOggetto();
      return perLaPagina(out);
    }
    values.push_back(testoEsatto(valore(value, at)));
    p = *end == '\0' ? end : end + 1;
  }
  json.chiave("k");
  json.testo(testoEsatto(at));
  json.chiave("valori");
  json.apriLista();
  for (const std::string& v : values) json.testo(v);
  json.chiudiLista();
  json.chiudiOggetto();
  return perLaPagina(out);
}
