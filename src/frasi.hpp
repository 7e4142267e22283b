// The working's sentences shared with the page (frasi.inc), as constants,
// and the writing of their values.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#define FRASE(nome, testo) inline constexpr const char* nome = testo;
#include "frasi.inc"
#undef FRASE

// `modello` with %1, %2 … replaced by `valori`, in order.
std::string riempi(const char* modello, std::initializer_list<std::string> valori);

// A sentence split at its tabs, where a line may break: the pieces of a
// line as scriviRiga takes them.
std::vector<std::string> spezza(const std::string& frase);
