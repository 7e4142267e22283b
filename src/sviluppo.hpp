// The expansion of a determinant along its first row: what the worked
// solution shows of every determinant it computes.
#pragma once

#include <vector>

// The expansion of an n x n determinant along its first row: `valore` is the
// sum over c of (-1)^c * voci[c] * minori[c], added from c = 0 up. For n = 1
// `voci` holds the one entry and there is no minor. After a solve of the
// system with its rows scaled by powers of two, the values are the scaled
// ones, as computed; the true ones are them times 2 to these exponents.
template <typename Numero>
struct Sviluppo {
  std::vector<Numero> voci;
  std::vector<Numero> minori;
  Numero valore{};
  int esponente_voci = 0;
  int esponente_minori = 0;
  int esponente = 0;  // of valore: the sum of the other two
  // For n = 4, unscaled: the 2 x 2 minors of rows 2 and 3 that each minor's
  // own first-row expansion takes, three for each minor, in order.
  std::vector<Numero> sottominori;
};
