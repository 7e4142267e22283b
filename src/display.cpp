#include "display.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// Where the columns of a drawing end: each column of the matrix at a tab
// stop (the first starts at column 2, after "\xB3 "); the unknowns' indices,
// padded to `cifre` digits; the known terms, at the tab stop `fine_termini`.
struct Misure {
  std::size_t n;
  std::vector<std::size_t> fine_colonne;  // none: each column one tab stop wide
  std::size_t cifre;
  std::size_t fine_termini;

  std::size_t fine(std::size_t j) const {
    return fine_colonne.empty() ? kTab * (j + 1) : fine_colonne[j];
  }
};

// Where a system's known terms end: they start 13 columns and the index after
// the matrix's end (its closing bracket, the unknowns' column, the "="
// column), and the widest takes at least one tab.
std::size_t fineTermini(std::size_t matrix_end, std::size_t cifre, std::size_t widest_term) {
  return stopDopo(matrix_end + 13 + cifre + widest_term);
}

// Writes one line of a drawing and keeps the console column it has reached:
// each byte of code page 850 takes one column, a tab reaches the next stop.
class Penna {
 public:
  static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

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

  // What `fill` puts at `at` (at most `most` bytes, as Scrittura::scrivi),
  // then one tab and more up to the tab stop `stop`: a text too wide for its
  // column pushes the rest of the line along rather than running into it.
  template <typename Riempi>
  Penna& cella(std::size_t most, Riempi fill, std::size_t stop) {
    return cellaPoi(most, fill, stop, "");
  }
  Penna& cella(std::string_view text, std::size_t stop) { return testoPoi(text, stop, ""); }

  // What `fill` puts at `at` (at most `most` bytes), then `after`, with no
  // count of the column: for the lines of the real drawing, where every
  // cell takes one tab whatever its width, so that nothing is measured.
  template <typename Riempi, std::size_t kDopo>
  Penna& cellaLibera(std::size_t most, Riempi fill, const char (&after)[kDopo]) {
    out_.scrivi(most + kDopo, [&fill, &after](char* at) {
      char* end = fill(at);
      std::memcpy(end, after, kDopo - 1);
      return end + (kDopo - 1);
    });
    return *this;
  }

  // The same as the last cell of a line, then `close`: a glyph, a line feed.
  template <typename Riempi>
  Penna& ultimaCella(std::size_t most, Riempi fill, std::size_t stop, const char (&close)[4]) {
    return cellaPoi(most, fill, stop, close);
  }
  Penna& ultimaCella(std::string_view text, std::size_t stop, const char (&close)[4]) {
    return testoPoi(text, stop, close);
  }

 private:
  // How many tabs take the column past itself and on to `stop`; moves it there.
  std::size_t tabula(std::size_t stop) {
    std::size_t reached = stopDopo(column_);
    std::size_t count = 1 + (stop > reached ? (stop - reached) / kTab : 0);
    column_ = std::max(reached, stop);
    return count;
  }

  // A cell and `after`, in one piece where that fits one (most cells of a
  // drawing are short); the tabs copied as a whole run of kTabs, a store of
  // known size rather than a call.
  template <typename Riempi, std::size_t kDopo>
  Penna& cellaPoi(std::size_t most, Riempi& fill, std::size_t stop, const char (&after)[kDopo]) {
    // The most tabs it can take: the text starts at the column.
    std::size_t most_tabs = 1 + (stop > column_ ? (stop - column_) / kTab : 0);
    if (most_tabs <= kTabs.size() && most + kTabs.size() + kDopo <= Scrittura::kPezzo) {
      out_.scrivi(most + kTabs.size() + kDopo, [this, &fill, stop, &after](char* at) {
        char* end = fill(at);
        column_ += static_cast<std::size_t>(end - at);
        std::memcpy(end, kTabs.data(), kTabs.size());
        end += tabula(stop);
        std::memcpy(end, after, kDopo - 1);
        return end + (kDopo - 1);
      });
      return *this;
    }
    scrivi(most, fill);
    tabulazioni(tabula(stop));
    return *this << std::string_view(after, kDopo - 1);
  }

  template <std::size_t kDopo>
  Penna& testoPoi(std::string_view text, std::size_t stop, const char (&after)[kDopo]) {
    if (text.size() < Scrittura::kPezzo) {
      auto fill = [text](char* at) { return copiaTesto(at, text); };
      return cellaPoi(text.size(), fill, stop, after);
    }
    *this << text;
    tabulazioni(tabula(stop));
    return *this << std::string_view(after, kDopo - 1);
  }

  Penna& tabulazioni(std::size_t count) {
    for (; count > 0;) {
      std::size_t now = std::min(count, kTabs.size());
      out_ << kTabs.substr(0, now);
      count -= now;
    }
    return *this;
  }

  Scrittura& out_;
  std::size_t column_ = 0;
};

// An n x n matrix as text, row-major, and where its columns end: each the
// tab stop after its widest entry.
struct Colonne {
  std::vector<std::string> voci;
  Misure misure;
};

// Entries already written: those of a system with a parameter; the
// numbers' own texts beside them.
using ::testo;
const std::string& testo(const std::string& text) { return text; }

template <typename Numero>
Colonne colonne(const Numero* a, std::size_t n) {
  Colonne columns{{}, {n, {}, 0, 0}};
  columns.voci.reserve(n * n);
  for (std::size_t i = 0; i < n * n; ++i) columns.voci.push_back(testo(a[i]));
  std::size_t start = 2;
  for (std::size_t j = 0; j < n; ++j) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < n; ++i) width = std::max(width, columns.voci[i * n + j].size());
    start = stopDopo(start + width);
    columns.misure.fine_colonne.push_back(start);
  }
  return columns;
}

// The matrix's part of a line: `open` and tabs to its end for the top and
// bottom lines; "\xB3 " and row i's entries for row i, each written by
// `voce(line, i, j, stop)` with the tabs to its column's end.
void bordo(Penna& line, const Misure& sizes, char open) {
  line.cella(1, [open](char* at) { *at = open; return at + 1; }, sizes.fine(sizes.n - 1));
}

template <typename Voce>
void riga(Penna& line, const Misure& sizes, std::size_t i, Voce voce) {
  line << "\xB3 ";
  for (std::size_t j = 0; j < sizes.n; ++j) voce(line, i, j, sizes.fine(j));
}

template <typename Numero>
void matrice(std::ostream& stream, const Numero* a, int n) {
  Colonne columns = colonne(a, static_cast<std::size_t>(n));
  auto voce = [&columns](Penna& line, std::size_t i, std::size_t j, std::size_t stop) {
    line.cella(columns.voci[i * columns.misure.n + j], stop);
  };
  Scrittura out(stream);
  Penna top(out);
  bordo(top, columns.misure, '\xDA');
  top << " \xBF\n";
  for (std::size_t i = 0; i < columns.misure.n; ++i) {
    Penna line(out);
    riga(line, columns.misure, i, voce);
    line << " \xB3\n";
  }
  Penna bottom(out);
  bordo(bottom, columns.misure, '\xC0');
  bottom << " \xD9\n";
}

// The unknowns' column of a top or bottom line is 3 + cifre spaces, cifre at
// most 20: copied as a run of 24, a store of known size rather than a call.
constexpr std::string_view kSpazi = "                        ";

// The top or bottom line of a system: `glyphs` are its corners from the
// left, `close` the last one and the line feed.
void bordoSistema(Scrittura& out, const Misure& sizes, const char (&glyphs)[6],
                  const char (&close)[4]) {
  Penna line(out);
  bordo(line, sizes, glyphs[0]);
  line.ultimaCella(
      4 + kSpazi.size() + 6,
      [&glyphs, digits = sizes.cifre](char* at) {
        at[0] = ' ';
        at[1] = glyphs[1];
        at[2] = ' ';
        at[3] = glyphs[2];
        std::memcpy(at + 4, kSpazi.data(), kSpazi.size());
        at += 4 + 3 + digits;
        std::memcpy(at, "\0   \0 ", 6);
        at[0] = glyphs[3];
        at[4] = glyphs[4];
        return at + 6;
      },
      sizes.fine_termini, close);
}

// A x = b drawn to `sizes`, each entry written by `voce(line, i, j, stop)`
// with the tabs to `stop`, each known term by `termine(line, i, stop)` with
// the tabs and the line's end.
template <typename Voce, typename Termine>
void sistema(std::ostream& stream, const Misure& sizes, Voce voce, Termine termine) {
  const std::size_t n = sizes.n;
  Scrittura out(stream);
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  bordoSistema(out, sizes, "\xDA\xBF\xDA\xBF\xDA", " \xBF\n");
  for (std::size_t i = 0; i < n; ++i) {
    Penna line(out);
    riga(line, sizes, i, voce);
    line.scrivi(33, [i, n, digits = sizes.cifre](char* at) {
      at = copiaTesto(at, " \xB3 \xB3 x");
      char* end = copiaNumero(at, i);
      while (static_cast<std::size_t>(end - at) < digits) *end++ = ' ';
      // The "=" stands on the middle row, the lower one when n is even.
      return copiaTesto(end, i == n / 2 ? " \xB3 = \xB3 " : " \xB3   \xB3 ");
    });
    termine(line, i, sizes.fine_termini);
  }
  bordoSistema(out, sizes, "\xC0\xD9\xC0\xD9\xC0", " \xD9\n");
}

// Each value written straight into the output; each column of the matrix
// one tab stop wide, each index one digit, each known term one tab: every
// cell takes one tab, whatever its width, which is what the measured
// drawing comes to for these sizes, without measuring.
void sistemaReale(std::ostream& stream, const double* a, const double* b, std::size_t n) {
  auto reale = [](double value) {
    return [value](char* at) { return scriviReale(at, value); };
  };
  sistema(
      stream, Misure{n, {}, 1, fineTermini(kTab * n, 1, 0)},
      [a, n, reale](Penna& line, std::size_t i, std::size_t j, std::size_t) {
        line.cellaLibera(kTestoReale, reale(a[i * n + j]), "\t");
      },
      [b, reale](Penna& line, std::size_t i, std::size_t) {
        line.cellaLibera(kTestoReale, reale(b[i]), "\t \xB3\n");
      });
}

// Every column padded to its widest entry, the indices to the widest one,
// the known terms to the widest.
template <typename Numero>
void sistemaMisurato(std::ostream& stream, const Numero* a, const Numero* b, std::size_t n) {
  Colonne columns = colonne(a, n);
  std::vector<std::string> terms;
  std::size_t widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    terms.push_back(testo(b[i]));
    widest = std::max(widest, terms.back().size());
  }
  columns.misure.cifre = std::to_string(n - 1).size();
  columns.misure.fine_termini =
      fineTermini(columns.misure.fine(n - 1), columns.misure.cifre, widest);
  sistema(
      stream, columns.misure,
      [&columns, n](Penna& line, std::size_t i, std::size_t j, std::size_t stop) {
        line.cella(columns.voci[i * n + j], stop);
      },
      [&terms](Penna& line, std::size_t i, std::size_t stop) {
        line.ultimaCella(terms[i], stop, " \xB3\n");
      });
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

void stampa(const double* a, const double* b, int n) {
  sistemaReale(std::cout, a, b, static_cast<std::size_t>(n));
}
void stampa(const std::string* a, const std::string* b, int n) {
  sistemaMisurato(std::cout, a, b, static_cast<std::size_t>(n));
}
void stampa(const Razionale* a, const Razionale* b, int n) {
  sistemaMisurato(std::cout, a, b, static_cast<std::size_t>(n));
}
void stampaAllineato(const double* a, const double* b, int n) {
  sistemaMisurato(std::cout, a, b, static_cast<std::size_t>(n));
}
void stampa(const double* x, int n) { soluzione(x, n); }
void stampa(const Razionale* x, int n) { soluzione(x, n); }
void stampa(std::ostream& out, const Razionale* a, const Razionale* b, int n) {
  sistemaMisurato(out, a, b, static_cast<std::size_t>(n));
}
void stampaMatrice(std::ostream& out, const double* a, int n) { matrice(out, a, n); }
void stampaMatrice(std::ostream& out, const Razionale* a, int n) { matrice(out, a, n); }
