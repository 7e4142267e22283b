// The working of a system with a parameter as steps (passi.hpp): D(k) and
// its zeros, the unknowns for every other value, each critical value's case;
// with the worked passes of the critical values, also D(k)'s expansion, each
// D_i(k), and each critical system drawn and worked.
#pragma once

#include <vector>

#include "parametro.hpp"
#include "metodo.hpp"
#include "passi.hpp"
#include "polinomio.hpp"
#include "svolgimento.hpp"

// The steps of the discussion of A(k) x = b(k) (`a` its n x n entries), and
// with `svolti` (the working of each of d.casi, in turn) the worked ones,
// D(k) and each D_i(k) worked by `metodo`.
std::vector<Passo> passiParametro(const DiscussioneParametrica& d, const Polinomio* a,
                                  const Polinomio* b, int n,
                                  const std::vector<Svolgimento<Razionale>>* svolti,
                                  SceltaMetodo metodo = {});
