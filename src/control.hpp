// Program control: the dialogue that asks for a dimension and runs one pass
// per system until the dimension 0.
#pragma once

#include <memory>
#include <vector>

#include "metodo.hpp"
#include "dialogo.hpp"
#include "input.hpp"
#include "opzioni.hpp"
#include "parametro.hpp"
#include "platform.hpp"
#include "razionale.hpp"
#include "risultato.hpp"
#include "svolgimento.hpp"

// Runs the dialogue on the standard streams, in the modes of `options`;
// returns the exit status, 0 after the dimension 0 (or the end of input
// there), 1 after a stage failed. With --json it writes, instead of its
// text, one line of JSON per system, and one for a pass that failed.
int dialogo(Piattaforma& platform, const Opzioni& options = {});

// The arrays of an exact pass: a (n x n), b and x (n). Once one cannot be
// had the later ones are not asked for: null from there on.
struct ArraysEsatti {
  std::unique_ptr<Razionale[]> a, b, x;
};
ArraysEsatti riservaEsatti(Piattaforma& platform, int n);

// The exact system a, b (n x n, row by row; x room for n) solved with its
// working as -e -p solves it (its determinants by `metodo`), `scritti` the
// values as typed, and no progress shown however long it takes; the result
// borrows a, b and x. On senzaMemoria `dialogo` has been told.
Risultato<Razionale> risolviSvolto(Piattaforma& platform, Dialogo& dialogo, Razionale* a,
                                   Razionale* b, Razionale* x, int n, const Testi& scritti,
                                   SceltaMetodo metodo = {});

// The working of each critical value's system, as -p shows a numeric one
// whose D is zero.
std::vector<Svolgimento<Razionale>> svoltiCasi(const DiscussioneParametrica& discussione, int n);
