// The dialogue's text of a system with a parameter: the discussion "al
// variare di k", compact or, with -p, worked. Text in code page 850.
#pragma once

#include <ostream>
#include <vector>

#include "parametro.hpp"
#include "polinomio.hpp"
#include "svolgimento.hpp"
#include "metodo.hpp"
#include "testo_parametro.hpp"

// Writes the discussion on `out`, after the drawing: D(k) factored, the critical
// values, the unknowns for every other k, each critical value's case. With
// `svolti` (one working per critical value, as -p shows a numeric system's)
// also D(k)'s expansion along the first row, each D_i(k) and each critical
// system drawn (in a textbook's notation, written as equations) and worked.
// Roots written as `radice` says; D(k) and each D_i(k) worked by `metodo`.
// Unflushed; every line within 80 columns.
void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a,
                     const Polinomio* b, int n, char lettera,
                     const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione = Notazione::programma, Radice radice = Radice::lettere,
                     SceltaMetodo metodo = {});

