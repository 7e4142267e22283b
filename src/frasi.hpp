// The working's sentences shared with the page (frasi.inc), as constants,
// and the writing of their values.
#pragma once

#include <initializer_list>
#include <string>

#define FRASE(nome, testo) inline constexpr const char* nome = testo;
#include "frasi.inc"
#undef FRASE

// `modello` with %1, %2 … replaced by `valori`, in order.
std::string riempi(const char* modello, std::initializer_list<std::string> valori);
