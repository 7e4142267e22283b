// Writes the text of the sample reals (reali_campione.hpp), one a line, as
// the program writes a real it cannot shorten itself: libreria::testoReale.
// Run where that is std::to_chars and where it is its stand-in, the outputs
// must be the same bytes.
// Usage: testo_reali COUNT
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
    char text[libreria::kTestoReale];
    out.append(text, libreria::testoReale(text, value));
    out += '\n';
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
