#include "display.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console.hpp"
#include "esatto.hpp"
#include "platform.hpp"

namespace {

// The powers of ten that reals hold exactly.
constexpr double kDieci[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A real's magnitude rounded to six significant digits, the quick way:
// one multiplication or division by an exact power of ten brings the digits
// before the point, with an error of at most half a unit in the last place
// of the product, which can change the rounding only when its fraction lies
// within 1e-9 of one half. Stores the digits (100000 to 999999) and the
// decimal exponent of the first; false for such a fraction (an exact half
// among them), for a real right at a power of ten, where the product may
// land on the wrong side of it, and for reals beyond the exact powers: zeros,
// subnormals, infinities and not-a-numbers among them.
bool seiCifre(double value, std::uint32_t* digits, int* exponent) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
  int binary = static_cast<int>(bits >> 52) - 1023;
  if (binary < -60 || binary > 90) return false;
  auto magnitude = std::bit_cast<double>(bits);
  // floor(binary * log10(2)), exact in this range, is the decimal exponent or
  // one less.
  int decimal = (binary * 78913) >> 18;
  double scaled = 0;
  for (int attempt = 0;; ++attempt) {
    int power = 5 - decimal;
    if (power < -22 || power > 22) return false;
    scaled = power >= 0 ? magnitude * kDieci[power] : magnitude / kDieci[-power];
    if (scaled >= 1e5 && scaled < 1e6) break;
    if (attempt > 0) return false;
    decimal += scaled < 1e5 ? -1 : 1;
  }
  double fraction = scaled - static_cast<std::uint32_t>(scaled);
  if (std::fabs(fraction - 0.5) < 1e-9) return false;
  // Rounded half up, now that no half is left; the sum is exact, since a
  // half is a whole number of the product's last places.
  auto whole = static_cast<std::uint32_t>(scaled + 0.5);
  if (whole == 1000000) {
    whole = 100000;
    ++decimal;
  }
  *digits = whole;
  *exponent = decimal;
  return true;
}

// The room that scriviReale needs: any real as text, and the eight-byte
// stores that write it.
constexpr std::size_t kTestoReale = 32;

// "00", "01", ... "99", two digits at a time, each pair as the two low bytes
// of a number, the first digit lowest.
constexpr auto kCoppie = [] {
  std::array<std::uint16_t, 100> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  }
  return pairs;
}();

// The six digits of `digits` (100000 to 999999) as the bytes of a word, the
// first lowest, then two more zeros.
std::uint64_t cifre(std::uint32_t digits) {
  std::uint32_t low = digits % 10000;
  return std::uint64_t{kCoppie[digits / 10000]} | std::uint64_t{kCoppie[low / 100]} << 16 |
         std::uint64_t{kCoppie[low % 100]} << 32 | std::uint64_t{kCoppie[0]} << 48;
}

// Eight '0's as the bytes of a word.
constexpr std::uint64_t kZeri = 0x3030303030303030;

// Stores the eight bytes of `word` at `at`, its lowest byte first.
void salvaParola(char* at, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &word, sizeof word);
  } else {
    for (std::size_t i = 0; i < sizeof word; ++i) at[i] = static_cast<char>(word >> (8 * i) & 0xFF);
  }
}

// A real as the stream writes it by default (six significant digits, %g),
// the very bytes of std::to_chars, which the reals that seiCifre leaves
// still go through; no locale. Every not-a-number is "-nan": which sign an
// invalid operation gives it, and whether a negation reaches it, is the
// processor's and the compiler's affair, and the output must be the same
// bytes on every machine. Writes at `text`, which has room for kTestoReale
// bytes; returns the end of the text.
char* scriviReale(char* text, double value) {
  std::uint32_t digits = 0;
  int exponent = 0;
  if (!seiCifre(value, &digits, &exponent)) {
    if (!std::isnan(value)) {
      return std::to_chars(text, text + kTestoReale, value, std::chars_format::general, 6).ptr;
    }
    std::memcpy(text, "-nan", 4);
    return text + 4;
  }
  char* p = text;
  *p = '-';
  p += value < 0 ? 1 : 0;
  // The digits are put in place within a word, never read back from memory
  // (a read across the small writes that made them would stall).
  std::uint64_t word = cifre(digits);
  // The last digit that is not a trailing zero (the first never is one): the
  // highest of the six bytes that differs from '0'.
  int last = (static_cast<int>(std::bit_width((word ^ kZeri) & 0xFFFFFFFFFFFF)) - 1) / 8;
  if (static_cast<unsigned>(exponent) < 6) {
    // The units and the digits before them, the point, the fraction's digits.
    int shift = 8 * (exponent + 1);
    std::uint64_t units = (std::uint64_t{1} << shift) - 1;
    salvaParola(p, (word & units) | (std::uint64_t{'.'} << shift) | ((word & ~units) << 8));
    return p + (last > exponent ? last + 2 : exponent + 1);
  }
  if (exponent < 0 && exponent >= -4) {
    // "0.", the zeros before the first digit, the digits.
    std::memcpy(p, "0.000000", 8);
    salvaParola(p + 1 - exponent, word);
    return p + 2 - exponent + last;
  }
  p[0] = static_cast<char>(word & 0xFF);
  p[1] = '.';
  salvaParola(p + 2, word >> 8);
  p += last > 0 ? last + 2 : 1;
  int magnitude = exponent < 0 ? -exponent : exponent;  // two digits here
  p[0] = 'e';
  p[1] = exponent < 0 ? '-' : '+';
  p[2] = static_cast<char>('0' + magnitude / 10);
  p[3] = static_cast<char>('0' + magnitude % 10);
  return p + 4;
}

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

std::string testo(double value) {
  char text[kTestoReale];
  return std::string(text, scriviReale(text, value));
}

std::string testo(const Razionale& value) { return testoEsatto(value); }

std::string testo(double value, int esponente) {
  double scaled = std::ldexp(value, esponente);
  if (esponente == 0 || !std::isfinite(value) || value == 0 ||
      std::fpclassify(scaled) == FP_NORMAL) {
    return testo(scaled);
  }
  // Beyond the reals, or among the subnormals, whose last bits it would
  // lose: a binary float with room for any exponent holds it exactly.
  boost::multiprecision::cpp_bin_float_50 exact = value;
  exact = boost::multiprecision::ldexp(exact, esponente);
  return exact.str(6, std::ios_base::fmtflags(0));
}

namespace {

constexpr const char* kAvanzamento = "Calcolo dei determinanti: ";

}  // namespace

MostraAvanzamento::MostraAvanzamento(const Avanzamento& progress,
                                     std::chrono::milliseconds ritardo)
    : progress_(progress) {
  if (!erroreSuTerminale()) return;
  // No delay: the line is up before the solve starts, however quick it is.
  if (ritardo.count() <= 0) mostra();
  try {
    watcher_ = std::thread(&MostraAvanzamento::segui, this, ritardo);
  } catch (const std::system_error&) {
    // No progress line: the solve goes on all the same.
  }
}

MostraAvanzamento::~MostraAvanzamento() {
  if (!watcher_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
  watcher_.join();
  if (shown_) std::cerr << '\r' << std::string(std::strlen(kAvanzamento) + 4, ' ') << '\r' << std::flush;
}

void MostraAvanzamento::mostra() {
  std::uint64_t total = progress_.totale.load();
  std::uint64_t done = progress_.fatto.load();
  int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
  std::cerr << '\r' << kAvanzamento << (percent > 99 ? 99 : percent) << '%' << std::flush;
  shown_ = true;
}

void MostraAvanzamento::segui(std::chrono::milliseconds ritardo) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (done_.wait_for(lock, ritardo, [this] { return finished_; })) return;
  do {
    mostra();
  } while (!done_.wait_for(lock, std::chrono::milliseconds(200), [this] { return finished_; }));
}
