// The yardstick of the batch timing: the floating dialogue written the plain
// way, in one file, with iostreams for every read and write and each
// determinant by the direct expansion along the first row, with the same
// operations in the same order as the program, so that its output on the
// batch is the same bytes. The streams get the usual quick set-up (not
// synchronised with C's, std::cin not tied): left as they come, every prompt
// costs a write of its own and the batch takes four times as long. It reads
// only what the batch holds: well-formed values, one per line, and no system
// whose determinant leaves the reals.
#include <iostream>
#include <vector>

namespace {

double det(const std::vector<double>& a, int n) {
  if (n == 1) return a[0];
  int m = n - 1;
  std::vector<double> minor(static_cast<std::size_t>(m * m));
  double sum = 0.0;
  for (int c = 0; c < n; ++c) {
    for (int r = 1, k = 0; r < n; ++r) {
      for (int j = 0; j < n; ++j) {
        if (j != c) minor[static_cast<std::size_t>(k++)] = a[static_cast<std::size_t>(r * n + j)];
      }
    }
    double t = (c % 2 == 0 ? 1.0 : -1.0) * a[static_cast<std::size_t>(c)];
    double d = det(minor, m);
    sum = d * t + sum;
  }
  return sum;
}

void bordo(char open, char close, char open2, char close2, int n) {
  std::cout << open;
  for (int j = 0; j < n; ++j) std::cout << '\t';
  std::cout << ' ' << close << ' ' << open2 << "    " << close2 << "   " << open2 << " \t "
            << close2 << '\n';
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  for (;;) {
    std::cout << "Inserisci la dimensione del sistema lineare da risolvere, "
              << "altrimenti inserisci 0 per uscire dal programma: ";
    int n = 0;
    if (!(std::cin >> n) || n <= 0) return 0;
    auto size = static_cast<std::size_t>(n);
    std::vector<double> a(size * size), b(size), x(size);
    std::cout << "Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n";
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        std::cout << "a(" << i << "," << j << ") = ";
        std::cin >> a[static_cast<std::size_t>(i * n + j)];
      }
    }
    std::cout << "Inserisci il vettore dei termini noti:\n";
    for (int i = 0; i < n; ++i) {
      std::cout << "b(" << i << ") = ";
      std::cin >> b[static_cast<std::size_t>(i)];
    }

    std::cout << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
    bordo('\xDA', '\xBF', '\xDA', '\xBF', n);
    for (int i = 0; i < n; ++i) {
      std::cout << "\xB3 ";
      for (int j = 0; j < n; ++j) std::cout << a[static_cast<std::size_t>(i * n + j)] << '\t';
      std::cout << " \xB3 \xB3 x" << i << " \xB3 " << (i == n / 2 ? '=' : ' ') << " \xB3 "
                << b[static_cast<std::size_t>(i)] << "\t \xB3\n";
    }
    bordo('\xC0', '\xD9', '\xC0', '\xD9', n);

    double d = det(a, n);
    if (d == 0.0) {
      std::cout << "\nIl sistema ha infinite soluzioni.\n\n";
      continue;
    }
    for (int k = 0; k < n; ++k) {
      std::vector<double> ak = a;
      for (int i = 0; i < n; ++i) {
        ak[static_cast<std::size_t>(i * n + k)] = b[static_cast<std::size_t>(i)];
      }
      x[static_cast<std::size_t>(k)] = det(ak, n) / d;
    }
    for (int k = 0; k < n; ++k) std::cout << "\nx" << k << " = " << x[static_cast<std::size_t>(k)];
    std::cout << std::endl << std::endl;
  }
}
