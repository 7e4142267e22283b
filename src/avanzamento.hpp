// How far a long solve has come, written by the solver and its kernels while
// they run, read by whoever shows it.
#pragma once

#include <atomic>
#include <cstdint>

// `fatto` of `totale` units of work (multiply-adds, or exact steps).
struct Avanzamento {
  std::atomic<std::uint64_t> fatto{0};
  std::atomic<std::uint64_t> totale{0};
};
