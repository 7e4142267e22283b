#include "frasi.hpp"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

template <typename Valori>
std::string riempiCon(const char* modello, const Valori& valori) {
  std::string text;
  for (const char* c = modello; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] >= '1' && c[1] <= '9' &&
        static_cast<std::size_t>(c[1] - '1') < valori.size()) {
      text += valori.begin()[c[1] - '1'];
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

}  // namespace

std::string riempi(const char* modello, std::initializer_list<std::string> valori) {
  return riempiCon(modello, valori);
}

std::string riempi(const char* modello, const std::vector<std::string>& valori) {
  return riempiCon(modello, valori);
}

std::vector<std::string> spezza(const std::string& frase) {
  std::vector<std::string> pieces(1);
  for (char c : frase) {
    if (c == '\t') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

namespace {

// Each sentence is found by its text: no two are alike. Each text measured
// once, which keeps the check within the compiler's count of steps.
constexpr bool distinte() {
  constexpr std::size_t count = std::size(kFrasi);
  std::array<std::string_view, count> texts{};
  for (std::size_t i = 0; i < count; ++i) texts[i] = kFrasi[i].testo;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (texts[i] == texts[j]) return false;
    }
  }
  return true;
}
static_assert(distinte());

}  // namespace

// By the text, not its address: a constant's literal may have one copy in
// each object file.
std::string_view nomeFrase(const char* testo) {
  for (const Frase& f : kFrasi) {
    if (std::string_view(f.testo) == testo) return f.nome;
  }
  return {};
}
