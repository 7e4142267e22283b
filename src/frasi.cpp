#include "frasi.hpp"

std::string riempi(const char* modello, std::initializer_list<std::string> valori) {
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
