#include "display.hpp"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "esatto.hpp"
#include "formato.hpp"

namespace {

void scrivi(Scrittura& out, double value) {
  out.scrivi(kTestoReale, [value](char* at) { return scriviReale(at, value); });
}

void scrivi(Scrittura& out, const Razionale& value) { out << testoEsatto(value); }

void tabs(Scrittura& out, int n) {
  constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  for (auto left = static_cast<std::size_t>(n); left > 0;) {
    std::size_t now = std::min(left, kTabs.size());
    out << kTabs.substr(0, now);
    left -= now;
  }
}

template <typename Numero>
void sistema(const Numero* a, const Numero* b, int n) {
  Scrittura out(std::cout);
  auto size = static_cast<std::size_t>(n);
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  out << '\xDA';
  tabs(out, n);
  out << " \xBF \xDA    \xBF   \xDA \t \xBF\n";
  for (std::size_t i = 0; i < size; ++i) {
    out << "\xB3 ";
    for (std::size_t j = 0; j < size; ++j) {
      out.scrivi(kTestoReale + 1, [value = a[i * size + j]](char* at) {
        char* end = scriviReale(at, value);
        *end = '\t';
        return end + 1;
      });
    }
    // The "=" stands on the middle row, the lower one when n is even.
    out.scrivi(40 + kTestoReale, [i, size, term = b[i]](char* at) {
      at = copiaTesto(at, " \xB3 \xB3 x");
      at = copiaNumero(at, i);
      at = copiaTesto(at, i == size / 2 ? " \xB3 = \xB3 " : " \xB3   \xB3 ");
      at = scriviReale(at, term);
      return copiaTesto(at, "\t \xB3\n");
    });
  }
  out << '\xC0';
  tabs(out, n);
  out << " \xD9 \xC0    \xD9   \xC0 \t \xD9\n";
}

constexpr std::size_t kTab = 8;

// The tab stop that a tab written at `column` reaches.
std::size_t stopDopo(std::size_t column) { return (column / kTab + 1) * kTab; }

// One line of a drawing and the console column it has reached: each byte of
// code page 850 takes one column, a tab reaches the next stop.
class Riga {
 public:
  Riga& operator<<(std::string_view text) {
    text_ += text;
    column_ += text.size();
    return *this;
  }
  // Tabs up to `stop`, a tab stop beyond the column.
  Riga& tabulaFino(std::size_t stop) {
    while (column_ < stop) {
      text_ += '\t';
      column_ = stopDopo(column_);
    }
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::size_t column_ = 0;
};

// An n x n matrix as text, row-major, and the tab stop where each of its
// columns ends: the one a tab reaches after the column's widest entry, the
// first column starting at column 2, after "\xB3 ".
struct Colonne {
  std::size_t n;
  std::vector<std::string> voci;
  std::vector<std::size_t> fine;
};

template <typename Numero>
Colonne colonne(const Numero* a, std::size_t n) {
  Colonne columns{n, {}, {}};
  columns.voci.reserve(n * n);
  for (std::size_t i = 0; i < n * n; ++i) columns.voci.push_back(testo(a[i]));
  std::size_t start = 2;
  for (std::size_t j = 0; j < n; ++j) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < n; ++i) width = std::max(width, columns.voci[i * n + j].size());
    start = stopDopo(start + width);
    columns.fine.push_back(start);
  }
  return columns;
}

// The matrix's part of a line: `open` and tabs to its end for the top and
// bottom lines, "\xB3 " and row i's entries for row i.
Riga bordo(const Colonne& columns, const char* open) {
  Riga line;
  line << open;
  line.tabulaFino(columns.fine.back());
  return line;
}

Riga riga(const Colonne& columns, std::size_t i) {
  Riga line;
  line << "\xB3 ";
  for (std::size_t j = 0; j < columns.n; ++j) {
    line << columns.voci[i * columns.n + j];
    line.tabulaFino(columns.fine[j]);
  }
  return line;
}

template <typename Numero>
void matrice(const Numero* a, int n) {
  Colonne columns = colonne(a, static_cast<std::size_t>(n));
  std::ostream& out = std::cout;
  out << bordo(columns, "\xDA").text() << " \xBF\n";
  for (std::size_t i = 0; i < columns.n; ++i) out << riga(columns, i).text() << " \xB3\n";
  out << bordo(columns, "\xC0").text() << " \xD9\n";
}

// The drawing of `sistema`, its columns padded: the unknowns' indices to the
// widest one, the known terms to the widest with tabs.
template <typename Numero>
void sistemaAllineato(const Numero* a, const Numero* b, int n) {
  auto size = static_cast<std::size_t>(n);
  Colonne columns = colonne(a, size);
  std::size_t digits = std::to_string(size - 1).size();
  std::vector<std::string> terms;
  std::size_t widest = 0;
  for (std::size_t i = 0; i < size; ++i) {
    terms.push_back(testo(b[i]));
    widest = std::max(widest, terms.back().size());
  }
  // The known terms start 13 columns and the index after the matrix's end:
  // its closing bracket, the unknowns' column, the "=" column.
  std::size_t terms_end = stopDopo(columns.fine.back() + 13 + digits + widest);
  std::string gap(3 + digits, ' ');
  std::ostream& out = std::cout;
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  Riga top = bordo(columns, "\xDA");
  top << " \xBF \xDA" << gap << "\xBF   \xDA ";
  out << top.tabulaFino(terms_end).text() << " \xBF\n";
  for (std::size_t i = 0; i < size; ++i) {
    Riga line = riga(columns, i);
    std::string index = std::to_string(i);
    index.resize(digits, ' ');
    line << " \xB3 \xB3 x" << index << " \xB3 " << (i == size / 2 ? "=" : " ") << " \xB3 "
         << terms[i];
    out << line.tabulaFino(terms_end).text() << " \xB3\n";
  }
  Riga bottom = bordo(columns, "\xC0");
  bottom << " \xD9 \xC0" << gap << "\xD9   \xC0 ";
  out << bottom.tabulaFino(terms_end).text() << " \xD9\n";
}

template <typename Numero>
void soluzione(const Numero* x, int n) {
  Scrittura out(std::cout);
  for (int k = 0; k < n; ++k) {
    out << "\nx" << k << " = ";
    scrivi(out, x[k]);
  }
  // Each line feed flushed, as std::endl does.
  out << '\n';
  out.svuota();
  out << '\n';
  out.svuota();
}

}  // namespace

void stampa(double* a, double* b, int n) { sistema(a, b, n); }
void stampa(Razionale* a, Razionale* b, int n) { sistemaAllineato(a, b, n); }
void stampa(double* x, int n) { soluzione(x, n); }
void stampa(Razionale* x, int n) { soluzione(x, n); }
void stampaMatrice(const double* a, int n) { matrice(a, n); }
void stampaMatrice(const Razionale* a, int n) { matrice(a, n); }
