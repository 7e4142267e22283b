// The working's sentences shared with the page (frasi.inc), as constants
// and by name, and the writing of their values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define FRASE(nome, testo) inline constexpr const char* nome = testo;
#include "frasi.inc"
#undef FRASE

// Every sentence with its name, which --json and the page know it by.
struct Frase {
  std::string_view nome;
  const char* testo;
};
inline constexpr Frase kFrasi[] = {
#define FRASE(nome, testo) {#nome, nome},
#include "frasi.inc"
#undef FRASE
};

// The name of the sentence `testo` (one of the constants above).
std::string_view nomeFrase(const char* testo);

// `modello` with %1, %2 … replaced by `valori`, in order.
std::string riempi(const char* modello, std::initializer_list<std::string> valori);
std::string riempi(const char* modello, const std::vector<std::string>& valori);

// A sentence split at its tabs, where a line may break: the pieces of a
// line as scriviRiga takes them.
std::vector<std::string> spezza(const std::string& frase);
