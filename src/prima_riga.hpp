// What the solver hands back of its working, for -p: written by the solver
// and its kernels' caller, read by whoever shows it.
#pragma once

#include <cstddef>
#include <cstdint>

// The index of a Cramer matrix that is none: A itself, no column replaced.
inline constexpr std::size_t kNessuna = SIZE_MAX;

// The minors of the expansions along the first row, as the solver computed
// them, and the ranks of its zero-determinant test: what -p shows of its
// working. The arrays are the caller's; null ones are left alone.
struct PrimaRiga {
  double* a = nullptr;       // n: minor c of A (rows 1 ... n-1, without column c)
  double* cramer = nullptr;  // n * n, on unaSoluzione: at k * n + c, minor c of Cramer matrix k
  int rango_a = -1;          // on a zero determinant with finite entries, the ranks
  int rango_ab = -1;         // of A and of A with b that told the outcome; else -1
  // After a solve with the rows scaled by powers of two (see risolvi), the
  // minors and the first rows' entries behind them are the scaled system's:
  // the true ones are them times 2^esponente_minori and 2^esponente_voci.
  int esponente_voci = 0;
  int esponente_minori = 0;
};
