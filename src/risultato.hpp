// The result of a pass as a value: what the system was, how it ended, and
// all that the writers show of it (the dialogue, -p's working, --json).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "esito.hpp"
#include "input.hpp"
#include "svolgimento.hpp"

// The check's values: each row of A times x, summed from column 0 up.
template <typename Numero>
std::vector<Numero> valoriEquazioni(const Numero* a, const Numero* x, int n) {
  auto size = static_cast<std::size_t>(n);
  std::vector<Numero> values(size);
  for (std::size_t i = 0; i < size; ++i) {
    Numero sum{};
    for (std::size_t j = 0; j < size; ++j) sum = a[i * size + j] * x[j] + sum;
    values[i] = sum;
  }
  return values;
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
