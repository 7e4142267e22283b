#include "display.hpp"

#include <charconv>
#include <cstddef>
#include <iostream>

namespace {

// A real as the stream writes it by default (six significant digits, %g), by
// the quickest route the library has: the same digits, no locale.
void reale(std::ostream& out, double value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  out.write(text, result.ptr - text);
}

void tabs(std::ostream& out, int n) {
  for (int i = 0; i < n; ++i) out << '\t';
}

}  // namespace

void stampa(double* a, double* b, int n) {
  std::ostream& out = std::cout;
  auto size = static_cast<std::size_t>(n);
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  out << '\xDA';
  tabs(out, n);
  out << " \xBF \xDA    \xBF   \xDA \t \xBF\n";
  for (std::size_t i = 0; i < size; ++i) {
    out << "\xB3 ";
    for (std::size_t j = 0; j < size; ++j) {
      reale(out, a[i * size + j]);
      out << '\t';
    }
    // The "=" stands on the middle row, the lower one when n is even.
    out << " \xB3 \xB3 x" << i << " \xB3 " << (i == size / 2 ? '=' : ' ') << " \xB3 ";
    reale(out, b[i]);
    out << "\t \xB3\n";
  }
  out << '\xC0';
  tabs(out, n);
  out << " \xD9 \xC0    \xD9   \xC0 \t \xD9\n";
}

void stampa(double* x, int n) {
  for (int k = 0; k < n; ++k) {
    std::cout << "\nx" << k << " = ";
    reale(std::cout, x[k]);
  }
  std::cout << std::endl << std::endl;
}
