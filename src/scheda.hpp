// --genera: a worksheet of exercises, its key and its JSON, written in UTF-8
// in a textbook's notation (x, y, z; x₁ … xₙ beyond three unknowns).
#pragma once

#include <string>
#include <vector>

#include "control.hpp"
#include "genera.hpp"
#include "opzioni.hpp"
#include "platform.hpp"

// Equation i of the exercise as a textbook writes it: "2x + 3y − z = 5",
// a coefficient 1 not written, a zero one's unknown left out.
std::string equazione(const Esercizio& exercise, int i);

// The sheet (`comando` is the command line that makes it again), the key
// with each exercise's solution, the JSON with one object per line.
std::string testoScheda(const std::vector<Esercizio>& sheet, const std::string& comando);
std::string testoChiave(const std::vector<Esercizio>& sheet,
                        const std::vector<SoluzioneEsercizio>& solutions,
                        const std::string& comando);
std::string jsonScheda(const std::vector<Esercizio>& sheet,
                       const std::vector<SoluzioneEsercizio>& solutions, std::uint64_t seme);

// Makes the sheet that `options` ask for, writes it (or its JSON) on
// standard output and its key to options.chiave; returns the exit status:
// 2 when the key's file cannot be opened (nothing written), 1 when memory
// ran out or the key could not be written.
int scheda(Piattaforma& platform, const Opzioni& options);
