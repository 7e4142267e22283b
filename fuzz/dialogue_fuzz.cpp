// The whole dialogue on any bytes of standard input, in the mode its first
// byte names (-e, -p, -r, --json, -k: one bit each, 32 modes), with
// dimensions above 6 refused by the platform so that every run ends quickly.
// One mode a run, not all of them: the fuzzer picks the modes as it picks
// the input, and each run costs a thirty-second of what all would.
// It must end, with status 0 at a dimension prompt or status 1 right after the
// error exit. Under --json it writes only lines of ASCII, each an object, the
// last one the error's after status 1, and never pauses.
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

// Whether `out` is lines of ASCII, each from { to }.
bool oggettiJson(const std::string& out) {
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end - start < 2 || out[start] != '{' || out[end - 1] != '}') return false;
  }
  for (char c : out) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\n')) return false;
  }
  return start == out.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  {
    const int mode = data[0] & 31;
    Opzioni options;
    options.esatto = (mode & 1) != 0;
    options.passi = (mode & 2) != 0;
    options.righe = (mode & 4) != 0;
    options.json = (mode & 8) != 0;
    options.parametro = (mode & 16) != 0 ? 'k' : 0;
    ConsoleFinta console(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    PiattaformaPiccola platform;
    int status = dialogo(platform, options);
    std::string out = console.output();
    if (options.json) {
      if (platform.pauses != 0 || (status != 0 && status != 1)) std::abort();
      bool error_last = endsWith(out, "\"motivo\":\"input_terminato\"}\n") ||
                        endsWith(out, "\"motivo\":\"memoria_insufficiente\"}\n");
      if (!oggettiJson(out) || (status == 1) != error_last) std::abort();
      return 0;
    }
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
