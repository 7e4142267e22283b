// The result of a pass as a value: what the system was, how it ended, and
// all that the writers show of it (the dialogue, -p's working, --json). The
// solvers' outcome codes become one Esito here, once.
#pragma once

#include <optional>
#include <vector>

#include "esito.hpp"
#include "input.hpp"
#include "svolgimento.hpp"

// How a pass that read its system ended.
enum class Esito {
  unaSoluzione,
  infiniteSoluzioni,
  nessunaSoluzione,
  fuoriIntervallo,        // determinants beyond the reals even scaled
  quasiSingolare,         // a D too close to zero for reals to see
  valoreFuoriIntervallo,  // a value typed beyond the reals: no result has a meaning
  senzaMemoria,           // the solver's working memory could not be had
};

// The Esito of a solver's outcome code.
inline Esito esitoDi(int codice) {
  switch (codice) {
    case kRisolto:
      return Esito::unaSoluzione;
    case kInfiniteSoluzioni:
      return Esito::infiniteSoluzioni;
    case kNessunaSoluzione:
      return Esito::nessunaSoluzione;
    case kFuoriIntervallo:
      return Esito::fuoriIntervallo;
    case kQuasiSingolare:
      return Esito::quasiSingolare;
    default:
      return Esito::senzaMemoria;
  }
}

// One pass, read and solved. The arrays are the pass's own, borrowed:
// `scritti` holds the lines accepted for its n * n coefficients and then its
// n known terms (the last such in it); `x` counts on unaSoluzione only.
// `svolgimento` is there where -p and --json show one; `equazioni`, with
// it on unaSoluzione, holds each row of A times x, the check's values.
template <typename Numero>
struct Risultato {
  int n = 0;
  const Numero* a = nullptr;
  const Numero* b = nullptr;
  const Numero* x = nullptr;
  const Testi* scritti = nullptr;
  Esito esito = Esito::unaSoluzione;
  std::optional<Svolgimento<Numero>> svolgimento;
  std::vector<Numero> equazioni;
};
