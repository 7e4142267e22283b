#include "linalg.hpp"

#include <Eigen/LU>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>

#include "platform.hpp"

namespace {

using Size = std::size_t;

// The determinant is zero only when it compares equal to zero: no tolerance.
bool isZero(double value) { return std::fpclassify(value) == FP_ZERO; }

double expand(const double* a, Size n) {
  if (n == 1) return a[0];
  Size m = n - 1;
  auto minors = std::make_unique<double[]>(n * m * m);
  for (Size c = 0; c < n; ++c) {
    double* minor = &minors[c * m * m];
    for (Size r = 1; r < n; ++r) {
      for (Size j = 0, k = 0; j < n; ++j) {
        if (j != c) minor[(r - 1) * m + k++] = a[r * n + j];
      }
    }
  }
  double sum = 0.0;
  for (Size c = 0; c < n; ++c) {
    double t = std::pow(-1.0, static_cast<double>(c)) * a[c];
    double d = expand(&minors[c * m * m], m);
    sum = d * t + sum;
  }
  return sum;
}

// For a zero determinant: whether b lies outside the column space of A.
// Only meaningful for finite entries, which the caller has checked.
bool inconsistent(const double* a, const double* b, Size n) {
  using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
  auto count = static_cast<Eigen::Index>(n);
  Eigen::Map<const Matrix> coefficients(a, count, count);
  Matrix augmented(count, count + 1);
  augmented.leftCols(count) = coefficients;
  augmented.col(count) = Eigen::Map<const Eigen::VectorXd>(b, count);
  Eigen::FullPivLU<Matrix> lu_a(coefficients);
  Eigen::FullPivLU<Matrix> lu_ab(augmented);
  return lu_ab.rank() > lu_a.rank();
}

bool allFinite(const double* values, Size count) {
  for (Size i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

}  // namespace

double det(double* a, int n) { return expand(a, static_cast<Size>(n)); }

int risolvi(double* a, double* b, double* x, int n) {
  auto size = static_cast<Size>(n);
  double d = det(a, n);
  if (x == nullptr) {
    std::cout << "Impossibile continuare l'esecuzione: memoria insufficiente.\n";
    return kSenzaMemoria;
  }
  if (isZero(d)) {
    bool finite = allFinite(a, size * size) && allFinite(b, size);
    return finite && inconsistent(a, b, size) ? kNessunaSoluzione : kInfiniteSoluzioni;
  }
  auto cramer = std::make_unique<double[]>(size * size * size);
  for (Size k = 0; k < size; ++k) {
    for (Size i = 0; i < size; ++i) {
      for (Size j = 0; j < size; ++j) {
        cramer[k * size * size + i * size + j] = j == k ? b[i] : a[i * size + j];
      }
    }
  }
  for (Size k = 0; k < size; ++k) x[k] = expand(&cramer[k * size * size], size) / d;
  return kRisolto;
}
