// The dialogue's text of a system with a parameter: the discussion "al
// variare di k", compact or, with -p, worked. Text in code page 850.
#pragma once

#include <vector>

#include "parametro.hpp"
#include "polinomio.hpp"
#include "svolgimento.hpp"

// Writes the discussion on `out`, after the drawing: D(k) factored, the critical
// values, the unknowns for every other k, each critical value's case. With
// `svolti` (one working per critical value, as -p shows a numeric system's)
// also D(k)'s expansion along the first row, each D_i(k) and each critical
// system drawn (in a textbook's notation, written as equations) and worked.
// Unflushed; every line within 80 columns.
void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione = Notazione::programma);

// The text of D(k) as factored: "(k - 1)(k + 1)", "2k(k - 1/2)^2(k^2 - 2)".
std::string testoFattori(const Fattorizzazione& f, char lettera);
