// How a pass ends: the outcome of both solvers, which the main loop reads,
// and the message of a shortage of memory, the same from every stage that
// meets one.
#pragma once

// The outcome of risolvi, real and exact, and of the pass that calls it.
// The values are the solver's codes: 0 solved, 1 a zero D, -1 no memory.
enum class Esito : int {
  unaSoluzione = 0,           // x holds the solution
  infiniteSoluzioni = 1,      // det(A) is zero
  nessunaSoluzione = 2,       // det(A) is zero, b out of range
  fuoriIntervallo = 3,        // determinants beyond the reals even scaled
  quasiSingolare = 4,         // a D too close to zero for reals to see it
  valoreFuoriIntervallo = 5,  // a value typed beyond the reals: no result has a meaning
  senzaMemoria = -1,          // x absent, or no working memory
};

inline constexpr const char* kMemoriaInsufficiente =
    "Impossibile continuare l'esecuzione: memoria insufficiente.\n";
