// The determinant exactly as the expansion along the first row defines it:
// all minors copied first, then columns summed from 0 up, each term d * t + sum.
// Slow on purpose; it is the yardstick that the fast determinant must match.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

inline double espansioneDiretta(const double* a, std::size_t n) {
  if (n == 1) return a[0];
  std::size_t m = n - 1;
  std::vector<double> minors(n * m * m);
  for (std::size_t c = 0; c < n; ++c) {
    for (std::size_t r = 1; r < n; ++r) {
      for (std::size_t j = 0, k = 0; j < n; ++j) {
        if (j != c) minors[c * m * m + (r - 1) * m + k++] = a[r * n + j];
      }
    }
  }
  double sum = 0.0;
  for (std::size_t c = 0; c < n; ++c) {
    double t = std::pow(-1.0, static_cast<double>(c)) * a[c];
    double d = espansioneDiretta(&minors[c * m * m], m);
    sum = d * t + sum;
  }
  return sum;
}
