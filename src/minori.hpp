// The vector kernels of the determinant: tables of minors in a layout where
// the minors that differ only in the top kBitCorsie columns lie side by side,
// so that their terms for the lower columns run as vector operations, each
// minor keeping the very operations, in the very order, of the expansion.
// Used by linalg.cpp and by the tests; one kernel per instruction set, and
// a portable one for every other processor.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "avanzamento.hpp"
#include "esito.hpp"
#include "prima_riga.hpp"

namespace minori {

inline constexpr std::size_t kBitCorsie = 4;
inline constexpr std::size_t kCorsie = std::size_t{1} << kBitCorsie;

// A table shared by two threads. Its blocks of kCorsie lanes fall in four
// quarters by the two top bits of their index, and a quarter reads only
// itself and the quarters one bit below it: side 0 fills the first and the
// last quarter, side 1 the middle two (the same work), each quarter in
// ascending order, and a block waits until the quarters it reads have come
// as far. The counts of blocks done run on over every table the pair fills,
// so that the next table needs no other meeting.
struct Intesa {
  struct alignas(64) Quarto {
    std::atomic<std::uint64_t> fatti{0};
  };
  Quarto quarti[4];
};

// One table to fill. For A itself (k == kNessuna) the table holds the minor
// of every set of A's n columns; for Cramer matrix k, those of the sets that
// hold column k, indexed with bit k squeezed out (n - 1 bits), the others
// being A's own, read from `minori_a`.
struct Lavoro {
  const double* a;         // n x n, row-major
  const double* b;         // the known terms, for k != kNessuna
  std::size_t n;           // at least kBitCorsie + 2; + 3 when shared
  std::size_t k;
  const double* minori_a;  // A's table, for k != kNessuna
  const double* voci;      // voci(): the entries by lane
  double* tabella;         // 2^n, or 2^(n-1) entries
  // Filled by two threads together when `intesa` is present (see Intesa):
  // this one takes side `lato`, for the pair's table number `giro`.
  Intesa* intesa = nullptr;
  int lato = 0;
  std::uint64_t giro = 0;
};

// Index in a table of m-bit column sets: the top kBitCorsie bits vary fastest.
inline std::size_t indice(std::uint64_t set, std::size_t m) {
  std::size_t low = m - kBitCorsie;
  return static_cast<std::size_t>(((set & ((std::uint64_t{1} << low) - 1)) << kBitCorsie) |
                                  (set >> low));
}

// For lane h of a block whose sets hold `count` lower columns: the entries of
// column c (c == n: b) in the row of the minor, laid out as
// [count][c][h], (n + 1) x (n + 1) x kCorsie reals.
std::vector<double> voci(const double* a, const double* b, std::size_t n);

using Nucleo = void (*)(const Lavoro&);

struct Variante {
  const char* name;
  Nucleo riempi;
};

// The kernels this processor can run, the fastest last; the portable one is
// always there. Defined by the kernel files of the processor family built for.
std::vector<Variante> varianti();

// det and risolvi with the tables filled by `nucleo` from order 12 on, or
// (null) by the scalar loops at every order; a shortage of memory is only
// the outcome senzaMemoria, which risolvi says.
double detCon(Nucleo nucleo, const double* a, std::size_t n);
Esito risolviCon(Nucleo nucleo, double* a, double* b, double* x, int n, double* determinanti,
                 std::size_t (*disponibile)(), Avanzamento* avanzamento = nullptr,
                 PrimaRiga* prima_riga = nullptr);

}  // namespace minori
