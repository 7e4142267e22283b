// The dialogue's text of a system with a parameter: the discussion "al
// variare di k", compact or, with -p, worked. Text in code page 850.
#pragma once

#include <vector>

#include "parametro.hpp"
#include "polinomio.hpp"
#include "svolgimento.hpp"

// How a square root is written: with the byte kRadice before the radicand
// (√2), for text known to go out in UTF-8 or to a console window; or as
// sqrt(2), for text that may go out in code page 850, which has no √.
enum class Radice { lettere, simbolo };

// Writes the discussion on `out`, after the drawing: D(k) factored, the critical
// values, the unknowns for every other k, each critical value's case. With
// `svolti` (one working per critical value, as -p shows a numeric system's)
// also D(k)'s expansion along the first row, each D_i(k) and each critical
// system drawn (in a textbook's notation, written as equations) and worked.
// Unflushed; every line within 80 columns.
void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione = Notazione::programma);
// The same, with the zeros of the factors of degree 2 of D(k) written with
// roots as `radice` says (the other writes them as sqrt(2)).
void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a, int n,
                     char lettera, const std::vector<Svolgimento<Razionale>>* svolti,
                     Notazione notazione, Radice radice);

// The text of D(k) as factored: "(k - 1)(k + 1)", "2k(k - 1/2)^2(k^2 - 2)",
// each factor of degree 2 with real zeros apart: "(k^2 - 3)(k^2 - 2)".
std::string testoFattori(const Fattorizzazione& f, char lettera);

// The number x = a + b√d: "√2", "-2√2", "√3/2", "1 - √3", "(1 + √5)/2",
// "2 - √3/2"; a whole coefficient before the root, a denominator after it.
std::string testoQuadratico(const Quadratico& x, const Intero& d, Radice radice);

// The two zeros p ± q√d of a factor of degree 2: "±√2", "(1 ± √5)/2",
// "-1 ± √3", "2 ± √3/2".
std::string testoZeri(const FattoreQuadratico& f, Radice radice);

// An unknown of a solution over Q(√d) ([0] the constant, [1 + f] the
// coefficient of parameter f, named nomi[f]), as testoLineare
// writes a rational one: "1 - √2\xFAt", "(1 + √5)/2\xFAt + s", "-(1 - √2)\xFAt".
std::string testoLineareQuadratico(const std::vector<Quadratico>& x, const Intero& d,
                                   Radice radice, const std::vector<std::string>& nomi);
