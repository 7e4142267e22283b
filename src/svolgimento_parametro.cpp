/*
 * Turns a parametric discussion into steps with passiParametro and hands them straight to
 * scriviPassi for layout.
 */
#include "svolgimento_parametro.hpp"

#include "passi_parametro.hpp"

void stampaParametro(std::ostream& out, const DiscussioneParametrica& d, const Polinomio* a,
                     const Polinomio* b, int n, char lettera,
                     const std::vector<Svolgimento<Razionale>>* svolti, Notazione notazione,
                     Radice radice, SceltaMetodo metodo) {
  out << '\n';
  scriviPassi(out, passiParametro(d, a, b, n, svolti, metodo), n, notazione, lettera, radice);
  // A plain newline, not std::endl, leaves flushing to the caller.
  out << '\n';
}
