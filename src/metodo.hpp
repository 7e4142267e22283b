// The ways of --metodo to work a determinant out, as steps (passi.hpp):
// along the first row (the default), by Sarrus, by Laplace along the line
// with the most zeros or along a line chosen by its number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "passi.hpp"
#include "polinomio.hpp"
#include "razionale.hpp"

// libro: as a textbook works each size, a 3 x 3 by Sarrus, from 4 x 4 by
// Laplace along the most zeros, a 2 x 2 as ad - bc.
enum class Metodo { primaRiga, sarrus, laplace, riga, colonna, libro };

struct SceltaMetodo {
  Metodo metodo = Metodo::primaRiga;
  int linea = 0;  // riga, colonna: from 0, though typed from 1
};

// Beyond this order a method's working grows past reading (n!/6 Sarrus
// schemes): the first row's stays.
inline constexpr int kMetodoMassimo = 6;

// NOME of --metodo (prima-riga, sarrus, laplace, libro, riga=N, colonna=N,
// N from 1) into *scelta: true; false leaves *scelta unchanged.
bool leggiMetodo(std::string_view nome, SceltaMetodo* scelta);

// The working `passi` of a system a, b of n unknowns with each expansion of
// D and of the D_k (the steps "D", "D0" …) worked by the method instead of
// along the first row; their values the same bytes. Unchanged for
// primaRiga, for n = 1, beyond kMetodoMassimo (said so) and for a scaled
// real solve's determinants.
void applicaMetodo(std::vector<Passo>& passi, const double* a, const double* b, int n,
                   SceltaMetodo scelta);
void applicaMetodo(std::vector<Passo>& passi, const Razionale* a, const Razionale* b, int n,
                   SceltaMetodo scelta);

// A determinant of a system with a parameter, `m` its n x n polynomials
// (`colorata` the column of the known terms, -1 for none), worked by the
// method: its steps, id `id`, with `intestato` after the method's sentence,
// the last chain ending with `valore`; none for primaRiga, for a 2 x 2 by
// Sarrus and beyond kMetodoMassimo, where the first row's working stays.
std::vector<Passo> passiMetodo(const Polinomio* m, int n, int colorata, const Formula& nome,
                               const std::string& id, const Formula& valore, SceltaMetodo scelta,
                               bool intestato);
