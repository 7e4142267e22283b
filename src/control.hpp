// Program control: the dialogue that asks for a dimension and runs one pass
// per system until the dimension 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "discussione.hpp"
#include "opzioni.hpp"
#include "parametro.hpp"
#include "platform.hpp"
#include "razionale.hpp"
#include "risultato.hpp"

// Runs the dialogue on the standard streams, in the modes of `options`;
// returns the exit status, 0 after the dimension 0 (or the end of input
// there), 1 after a stage failed. With --json it writes, instead of its
// text, one line of JSON per system, and one for a pass that failed.
int dialogo(Piattaforma& platform, const Opzioni& options = {});

// A worksheet's exercise solved as the dialogue solves it with -e -p.
struct SoluzioneEsercizio {
  Esito esito = Esito::unaSoluzione;
  std::vector<Razionale> x;                 // on unaSoluzione
  std::optional<Discussione> discussione;   // on a zero D
  std::optional<DiscussioneParametrica> parametrica;  // for a system with k
  // The working in a textbook's notation: code page 850 with subscript marks.
  std::string svolgimento;
  std::string json;     // the object of --json, without its line feed
};

// The exact system of whole numbers a (n x n, row by row) and b solved;
// none when memory ran out.
std::optional<SoluzioneEsercizio> risolviEsercizio(Piattaforma& platform, int n,
                                                   const std::vector<int>& a,
                                                   const std::vector<int>& b);
// A system with the parameter k discussed as -k -p does; none when an entry
// is longer than a line.
std::optional<SoluzioneEsercizio> risolviEsercizio(int n, const std::vector<Polinomio>& a,
                                                   const std::vector<Polinomio>& b);
