// The console's text of the numbers of a system with a parameter:
// polynomials in its letter, and numbers a + b√d of Q(√d). Code page 850.
#pragma once

#include <string>
#include <vector>

#include "polinomio.hpp"
#include "quadratico.hpp"

// How a square root is written: with the byte kRadice before the radicand
// (√2), for text known to go out in UTF-8 or to a console window; or as
// sqrt(2), for text that may go out in code page 850, which has no √.
enum class Radice { lettere, simbolo };

// The polynomial as an operand of a product or a quotient, in pieces
// between its terms, after `before`: in parentheses but for a number
// without sign or bar or a power of the letter alone (k, k^2).
std::vector<std::string> pezziPolinomio(const Polinomio& p, char lettera,
                                        const std::string& before = "");

// The number x = a + b√d: "√2", "-2√2", "√3/2", "1 - √3", "(1 + √5)/2",
// "2 - √3/2"; a whole coefficient before the root, a denominator after it.
std::string testoQuadratico(const Quadratico& x, const Intero& d, Radice radice);

// The two zeros p ± q√d (q > 0) of a factor of degree 2: "±√2",
// "(1 ± √5)/2", "-1 ± √3", "2 ± √3/2".
std::string testoZeri(const Razionale& p, const Razionale& q, const Intero& d, Radice radice);

// An unknown of a solution over Q(√d) ([0] the constant, [1 + f] the
// coefficient of parameter f, named nomi[f]) in pieces between its terms,
// as testoLineare writes a rational one: "1 - √2\xFAt", "(1 + √5)/2\xFAt + s".
std::vector<std::string> terminiQuadratici(const std::vector<Quadratico>& x, const Intero& d,
                                           Radice radice, const std::vector<std::string>& nomi);
std::string testoLineareQuadratico(const std::vector<Quadratico>& x, const Intero& d,
                                   Radice radice, const std::vector<std::string>& nomi);
