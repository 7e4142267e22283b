// The whole dialogue on any bytes of standard input, in every mode, with
// dimensions above 6 refused by the platform so that every run ends quickly.
// It must end, with status 0 at a dimension prompt or status 1 right after the
// error exit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "console_fixture.hpp"
#include "control.hpp"
#include "esatto.hpp"
#include "platform.hpp"

namespace {

class PiattaformaPiccola : public Piattaforma {
 public:
  std::unique_ptr<double[]> riserva(std::size_t count) override {
    return count > 36 ? nullptr : std::make_unique<double[]>(count);
  }
  bool ammette(std::size_t bytes) override { return bytes <= 36 * sizeof(Razionale); }
  void pausa() override { ++pauses; }
  int pauses = 0;
};

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int mode = 0; mode < 8; ++mode) {
    Opzioni options;
    options.esatto = (mode & 1) != 0;
    options.passi = (mode & 2) != 0;
    options.righe = (mode & 4) != 0;
    ConsoleFinta console(std::string(reinterpret_cast<const char*>(data), size));
    PiattaformaPiccola platform;
    int status = dialogo(platform, options);
    std::string out = console.output();
    if (status == 0) {
      if (platform.pauses != 0 || !endsWith(out, "per uscire dal programma: ")) std::abort();
    } else if (status == 1) {
      if (platform.pauses != 1 || !endsWith(out, "Il programma verr\x85 terminato.\n")) std::abort();
    } else {
      std::abort();
    }
  }
  return 0;
}
