// How a stage of a pass ends: the outcome codes of both solvers, which the
// main loop reads, and the message of a shortage of memory, the same from
// every stage that meets one.
#pragma once

// Outcomes of risolvi, real and exact.
inline constexpr int kRisolto = 0;            // x holds the solution
inline constexpr int kInfiniteSoluzioni = 1;  // det(A) is zero
inline constexpr int kNessunaSoluzione = 2;   // det(A) is zero, b out of range
inline constexpr int kFuoriIntervallo = 3;    // determinants out of range even so
inline constexpr int kQuasiSingolare = 4;     // D too close to zero for reals to see it
inline constexpr int kSenzaMemoria = -1;      // x absent, or no working memory

inline constexpr const char* kMemoriaInsufficiente =
    "Impossibile continuare l'esecuzione: memoria insufficiente.\n";
