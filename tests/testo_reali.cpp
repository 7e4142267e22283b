// Writes the text of the sample reals (reali_campione.hpp), one a line, as
// the program writes a real it cannot shorten itself: libreria::testoReale;
// then, for a finite one, its shortest text (libreria::testoBreve, what
// --json writes). Run where those are std::to_chars and where they are its
// stand-ins, the outputs must be the same bytes.
// Usage: testo_reali COUNT
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "libreria.hpp"
#include "reali_campione.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: testo_reali COUNT\n", stderr);
    return 2;
  }
  std::string out;
  auto count = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
  for (double value : realiCampione(count)) {
    char text[libreria::kTestoSeiCifre];
    out.append(text, libreria::testoReale(text, value));
    out += ' ';
    if (std::isfinite(value)) {
      char shortest[libreria::kTestoBreve];
      out.append(shortest, libreria::testoBreve(shortest, value));
    } else {
      out += '-';
    }
    out += '\n';
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
