// The working as data: a list of steps, each a sentence of the table
// (frasi.inc) with its values, a formula, or both, under an id that answers
// and the page refer to ("x0"). A formula is a small tree that says what is
// computed, not how it is written: names stand by their role (an unknown, a
// determinant), not by their letters, which each writer gives them (the
// console's text, --json, the page's TeX).
#pragma once

#include <string>
#include <vector>

#include "razionale.hpp"
#include "sviluppo.hpp"

// A value as the working prints it: an exact one, or a real times
// 2^esponente (a scaled solve's), with whether its printed digits are only
// near it.
struct ValorePasso {
  bool reale = false;
  Razionale esatto;
  double numero = 0;
  int esponente = 0;
  bool arrotondato = false;
};

// What a name stands for: unknown `indice`, or the determinant D_indice
// (D itself when indice is -1).
enum class Ruolo { incognita, determinante };

// How two members of a chain are related: equal, or equal to the digits
// printed (a rounded real on either side), which a textbook writes ≈.
enum class Relazione { uguale, circa };

enum class Nodo { valore, nome, quoziente, catena };

struct Formula {
  Nodo nodo = Nodo::valore;
  ValorePasso valore;                 // valore
  Ruolo ruolo = Ruolo::incognita;     // nome
  int indice = 0;                     // nome
  std::vector<Formula> parti;         // quoziente: numerator, denominator; catena: members
  std::vector<Relazione> relazioni;   // catena: between each member and the next
};

struct Passo {
  std::string id;
  std::vector<Formula> formule;
};

// The unknowns by Cramer's rule: for each k, the step "x<k>" with the chain
// x_k = D_k / D = (value of D_k) / (value of D) = x_k's value.
std::vector<Passo> passiIncognite(const Sviluppo<double>& d, const std::vector<Sviluppo<double>>& dk,
                                  const double* x, int n);
std::vector<Passo> passiIncognite(const Sviluppo<Razionale>& d,
                                  const std::vector<Sviluppo<Razionale>>& dk, const Razionale* x,
                                  int n);
