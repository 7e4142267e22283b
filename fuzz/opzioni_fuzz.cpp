// Any bytes as a command line, its arguments split at NUL bytes: the reading
// gives an error with a one-line reason (a line feed of an argument that it
// quotes aside), or options within their ranges; a
// dialogue then runs on an empty input to its quiet end, and a worksheet's
// places are laid out (a small one made too). Never a crash, never a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "control.hpp"
#include "genera.hpp"
#include "opzioni.hpp"
#include "platform.hpp"
#include "scheda.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

class PiattaformaPiccola : public Piattaforma {
 public:
  std::unique_ptr<double[]> riserva(std::size_t count) override {
    return count > 36 ? nullptr : std::make_unique<double[]>(count);
  }
  bool ammette(std::size_t bytes) override { return bytes <= 4096; }
  void pausa() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size && arguments.size() <= 12; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> argv{"cramer"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  Opzioni options;
  std::string problem;
  Comando command = leggiOpzioni(static_cast<int>(argv.size()), argv.data(), &options, &problem);
  if (command == Comando::errore) {
    // One line, but for a line feed of an argument it quotes.
    bool quoted = false;
    for (const std::string& argument : arguments) quoted = quoted || argument.find('\n') != std::string::npos;
    check(!problem.empty() && (quoted || problem.find('\n') == std::string::npos));
    return 0;
  }
  check(problem.empty());
  if (command == Comando::dialogo) {
    check(options.esercizi == 0 && options.ricetta.empty() && options.versioni == 1 && !options.punti);
    ConsoleFinta console("");
    PiattaformaPiccola platform;
    check(dialogo(platform, options) == 0);
    return 0;
  }
  if (command != Comando::scheda) return 0;
  check(options.esercizi >= 1 && options.esercizi <= kEserciziMassimi && options.versioni >= 1 &&
        options.versioni <= 4 && options.dimensione >= 2 && options.dimensione <= 6);
  int total = 0;
  for (const VoceRicetta& item : options.ricetta) {
    check(item.quanti >= 1 && item.n >= 2 && item.n <= 6);
    total += item.quanti;
  }
  check(options.ricetta.empty() || total == options.esercizi);
  const std::uint64_t seme = options.seme.value_or(1);
  std::vector<Posto> places = postiScheda(options, seme);
  check(places.size() == static_cast<std::size_t>(options.esercizi));
  for (const Posto& place : places) check(place.tipo != Tipo::misto);
  if (options.esercizi * options.versioni <= 6) {
    auto sheets = generaVersioni(places, options.versioni, seme);
    check(!sheets || sheets->size() == static_cast<std::size_t>(options.versioni));
  }
  return 0;
}
