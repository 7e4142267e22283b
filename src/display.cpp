#include "display.hpp"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.hpp"
#include "esatto.hpp"
#include "formato.hpp"

namespace {

void scrivi(Scrittura& out, double value) {
  out.scrivi(kTestoReale, [value](char* at) { return scriviReale(at, value); });
}

void scrivi(Scrittura& out, const Razionale& value) { out << testoEsatto(value); }

constexpr std::size_t kTab = 8;

// The tab stop that a tab written at `column` reaches.
std::size_t stopDopo(std::size_t column) { return (column / kTab + 1) * kTab; }

// Writes one line of a drawing and keeps the console column it has reached:
// each byte of code page 850 takes one column, a tab reaches the next stop.
class Penna {
 public:
  explicit Penna(Scrittura& out) : out_(out) {}

  Penna& operator<<(std::string_view text) {
    out_ << text;
    column_ += text.size();
    return *this;
  }

  // What `fill` puts at `at`, at most `most` bytes, as Scrittura::scrivi.
  template <typename Riempi>
  Penna& scrivi(std::size_t most, Riempi fill) {
    out_.scrivi(most, [this, &fill](char* at) {
      char* end = fill(at);
      column_ += static_cast<std::size_t>(end - at);
      return end;
    });
    return *this;
  }

  // One tab, then more up to `stop`: a text too wide for its column pushes
  // the rest of the line along rather than running into it.
  Penna& tabulaOltre(std::size_t stop) {
    constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    std::size_t reached = stopDopo(column_);
    std::size_t left = 1 + (stop > reached ? (stop - reached + kTab - 1) / kTab : 0);
    column_ = std::max(reached, stop);
    for (; left > 0;) {
      std::size_t now = std::min(left, kTabs.size());
      out_ << kTabs.substr(0, now);
      left -= now;
    }
    return *this;
  }

 private:
  Scrittura& out_;
  std::size_t column_ = 0;
};

// Where the columns of a drawing end: the tab stop after each column of the
// matrix, the first starting at column 2, after "\xB3 ".
template <typename Larghezza>
std::vector<std::size_t> fineColonne(std::size_t n, Larghezza width) {
  std::vector<std::size_t> ends;
  ends.reserve(n);
  std::size_t start = 2;
  for (std::size_t j = 0; j < n; ++j) {
    start = stopDopo(start + width(j));
    ends.push_back(start);
  }
  return ends;
}

// An n x n matrix as text, row-major, and where its columns end: each the
// tab stop after its widest entry.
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
  columns.fine = fineColonne(n, [&columns, n](std::size_t j) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < n; ++i) width = std::max(width, columns.voci[i * n + j].size());
    return width;
  });
  return columns;
}

// The matrix's part of a line: `open` and tabs to its end for the top and
// bottom lines, "\xB3 " and row i's entries, each by `voce(line, i, j)`.
void bordo(Penna& line, const std::vector<std::size_t>& fine, std::string_view open) {
  line << open;
  line.tabulaOltre(fine.back());
}

template <typename Voce>
void riga(Penna& line, const std::vector<std::size_t>& fine, std::size_t i, Voce voce) {
  line << "\xB3 ";
  for (std::size_t j = 0; j < fine.size(); ++j) {
    voce(line, i, j);
    line.tabulaOltre(fine[j]);
  }
}

template <typename Numero>
void matrice(const Numero* a, int n) {
  Colonne columns = colonne(a, static_cast<std::size_t>(n));
  auto voce = [&columns](Penna& line, std::size_t i, std::size_t j) {
    line << columns.voci[i * columns.n + j];
  };
  Scrittura out(std::cout);
  Penna top(out);
  bordo(top, columns.fine, "\xDA");
  top << " \xBF\n";
  for (std::size_t i = 0; i < columns.n; ++i) {
    Penna line(out);
    riga(line, columns.fine, i, voce);
    line << " \xB3\n";
  }
  Penna bottom(out);
  bordo(bottom, columns.fine, "\xC0");
  bottom << " \xD9\n";
}

// Where the drawing of a system puts its columns: the matrix's, as fine; the
// unknowns' indices, padded to `cifre` digits; the known terms, which end at
// the tab stop `fine_termini`.
struct Misure {
  std::vector<std::size_t> fine;
  std::size_t cifre;
  std::size_t fine_termini;
};

// The known terms start 13 columns and the index after the matrix's end: its
// closing bracket, the unknowns' column, the "=" column.
Misure misure(std::vector<std::size_t> fine, std::size_t cifre, std::size_t widest_term) {
  std::size_t terms_end = stopDopo(fine.back() + 13 + cifre + widest_term);
  return {std::move(fine), cifre, terms_end};
}

// A x = b drawn to `sizes`, entry (i, j) written by `voce(line, i, j)`, known
// term i by `termine(line, i)`; an entry, index or known term wider than its
// column pushes the rest of its line along.
template <typename Voce, typename Termine>
void sistema(const Misure& sizes, Voce voce, Termine termine) {
  const std::size_t n = sizes.fine.size();
  Scrittura out(std::cout);
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  std::string gap(3 + sizes.cifre, ' ');
  Penna top(out);
  bordo(top, sizes.fine, "\xDA");
  top << " \xBF \xDA" << gap << "\xBF   \xDA ";
  top.tabulaOltre(sizes.fine_termini) << " \xBF\n";
  for (std::size_t i = 0; i < n; ++i) {
    Penna line(out);
    riga(line, sizes.fine, i, voce);
    line << " \xB3 \xB3 x";
    line.scrivi(20, [i, digits = sizes.cifre](char* at) {
      char* end = copiaNumero(at, i);
      while (static_cast<std::size_t>(end - at) < digits) *end++ = ' ';
      return end;
    });
    // The "=" stands on the middle row, the lower one when n is even.
    line << (i == n / 2 ? " \xB3 = \xB3 " : " \xB3   \xB3 ");
    termine(line, i);
    line.tabulaOltre(sizes.fine_termini) << " \xB3\n";
  }
  Penna bottom(out);
  bordo(bottom, sizes.fine, "\xC0");
  bottom << " \xD9 \xC0" << gap << "\xD9   \xC0 ";
  bottom.tabulaOltre(sizes.fine_termini) << " \xD9\n";
}

// Each value written straight into the output, one tab stop taken for each
// column and for the known terms, one digit for the index.
void sistemaReale(const double* a, const double* b, std::size_t n) {
  auto reale = [](Penna& line, double value) {
    line.scrivi(kTestoReale, [value](char* at) { return scriviReale(at, value); });
  };
  sistema(misure(fineColonne(n, [](std::size_t) { return std::size_t{0}; }), 1, 0),
          [a, n, reale](Penna& line, std::size_t i, std::size_t j) { reale(line, a[i * n + j]); },
          [b, reale](Penna& line, std::size_t i) { reale(line, b[i]); });
}

// Every column padded to its widest entry, the indices to the widest one.
void sistemaEsatto(const Razionale* a, const Razionale* b, std::size_t n) {
  Colonne columns = colonne(a, n);
  std::vector<std::string> terms;
  std::size_t widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    terms.push_back(testo(b[i]));
    widest = std::max(widest, terms.back().size());
  }
  std::size_t digits = std::to_string(n - 1).size();
  sistema(misure(std::move(columns.fine), digits, widest),
          [&columns](Penna& line, std::size_t i, std::size_t j) {
            line << columns.voci[i * columns.n + j];
          },
          [&terms](Penna& line, std::size_t i) { line << terms[i]; });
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

void stampa(double* a, double* b, int n) { sistemaReale(a, b, static_cast<std::size_t>(n)); }
void stampa(Razionale* a, Razionale* b, int n) {
  sistemaEsatto(a, b, static_cast<std::size_t>(n));
}
void stampa(double* x, int n) { soluzione(x, n); }
void stampa(Razionale* x, int n) { soluzione(x, n); }
void stampaMatrice(const double* a, int n) { matrice(a, n); }
void stampaMatrice(const Razionale* a, int n) { matrice(a, n); }
