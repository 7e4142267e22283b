// A worksheet's exercise solved as the dialogue solves it with -e -p (a
// system with k as -k -p does): the answer, the working in a textbook's
// notation and the object of --json, for the key and the sheet's JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "discussione.hpp"
#include "esito.hpp"
#include "metodo.hpp"
#include "parametro.hpp"
#include "platform.hpp"
#include "polinomio.hpp"
#include "razionale.hpp"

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
// none when memory ran out. Nothing is written.
std::optional<SoluzioneEsercizio> risolviEsercizio(Piattaforma& platform, int n,
                                                   const std::vector<int>& a,
                                                   const std::vector<int>& b,
                                                   SceltaMetodo metodo = {});
// A system with the parameter k discussed as -k -p does, its determinants
// by `metodo`; none when an entry is longer than a line.
std::optional<SoluzioneEsercizio> risolviEsercizio(int n, const std::vector<Polinomio>& a,
                                                   const std::vector<Polinomio>& b,
                                                   SceltaMetodo metodo = {});
