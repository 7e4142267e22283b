// How much faster the shared-minor determinant is than the direct expansion,
// and how close the solver comes to the multiply-add rate of this machine.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "linalg.hpp"
#include "minori.hpp"
#include "reference_det.hpp"

namespace {

std::vector<double> randomMatrix(std::size_t rows, std::size_t columns) {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> digit(-9, 9);
  std::vector<double> a(rows * columns);
  for (double& v : a) v = digit(random);
  return a;
}

void BM_DirectExpansion(benchmark::State& state) {
  auto n = static_cast<std::size_t>(state.range(0));
  std::vector<double> a = randomMatrix(n, n);
  for (auto _ : state) benchmark::DoNotOptimize(espansioneDiretta(a.data(), n));
}
BENCHMARK(BM_DirectExpansion)->DenseRange(8, 10)->Unit(benchmark::kMillisecond);

void BM_Det(benchmark::State& state) {
  auto n = static_cast<int>(state.range(0));
  std::vector<double> a = randomMatrix(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
  for (auto _ : state) benchmark::DoNotOptimize(det(a.data(), n));
  // Multiply-adds of one determinant: n * 2^(n-1).
  state.counters["madd/s"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(1ull << (n - 1)),
      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Det)->Arg(8)->Arg(9)->Arg(10)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Risolvi(benchmark::State& state) {
  auto n = static_cast<std::size_t>(state.range(0));
  std::vector<double> a = randomMatrix(n, n);
  std::vector<double> b = randomMatrix(n, 1);
  std::vector<double> x(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(risolvi(a.data(), b.data(), x.data(), static_cast<int>(n)));
  }
}
BENCHMARK(BM_Risolvi)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One table of minors filled by each vector kernel: at n = 16 it stays in the
// core's cache, so this is the kernel's own peak rate, the solver's floor.
void BM_Nucleo(benchmark::State& state) {
  auto variants = minori::varianti();
  auto which = static_cast<std::size_t>(state.range(0));
  if (which >= variants.size()) {
    state.SkipWithError("not on this processor");
    return;
  }
  auto n = static_cast<std::size_t>(state.range(1));
  std::vector<double> a = randomMatrix(n, n);
  std::vector<double> b = randomMatrix(n, 1);
  std::vector<double> entries = minori::voci(a.data(), b.data(), n);
  std::vector<double> table(std::size_t{1} << n);
  minori::Lavoro work{a.data(), b.data(), n, kNessuna, nullptr, entries.data(),
                      table.data()};
  for (auto _ : state) {
    variants[which].riempi(work);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetLabel(variants[which].name);
  state.counters["madd/s"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(std::size_t{1} << (n - 1)),
      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Nucleo)->ArgsProduct({{0, 1, 2}, {16}})->Unit(benchmark::kMillisecond);

// The best this core does at the determinant's step, minor * t + sum, with
// enough independent sums to hide latency and all operands in cache.
void BM_MultiplyAddRate(benchmark::State& state) {
  std::vector<double> minors = randomMatrix(4096, 1);
  std::vector<double> entries = randomMatrix(4096, 1);
  for (auto _ : state) {
    double s[8] = {};
    for (std::size_t i = 0; i < minors.size(); i += 8) {
      for (std::size_t j = 0; j < 8; ++j) s[j] = minors[i + j] * entries[i + j] + s[j];
    }
    benchmark::DoNotOptimize(s);
  }
  state.counters["madd/s"] =
      benchmark::Counter(4096, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MultiplyAddRate);

}  // namespace

BENCHMARK_MAIN();
