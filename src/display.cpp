#include "display.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>

#include "esatto.hpp"
#include "platform.hpp"

namespace {

// A real as the stream writes it by default (six significant digits, %g), by
// the quickest route the library has: the same digits, no locale. Every
// not-a-number is "-nan": which sign an invalid operation gives it, and
// whether a negation reaches it, is the processor's and the compiler's
// affair, and the output must be the same bytes on every machine.
void scrivi(std::ostream& out, double value) {
  if (std::isnan(value)) {
    out << "-nan";
    return;
  }
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  out.write(text, result.ptr - text);
}

void scrivi(std::ostream& out, const Razionale& value) { out << testoEsatto(value); }

void tabs(std::ostream& out, int n) {
  for (int i = 0; i < n; ++i) out << '\t';
}

template <typename Numero>
void sistema(const Numero* a, const Numero* b, int n) {
  std::ostream& out = std::cout;
  auto size = static_cast<std::size_t>(n);
  out << "Il programma proseguir\x85 alla risoluzione del seguente sistema:\n";
  out << '\xDA';
  tabs(out, n);
  out << " \xBF \xDA    \xBF   \xDA \t \xBF\n";
  for (std::size_t i = 0; i < size; ++i) {
    out << "\xB3 ";
    for (std::size_t j = 0; j < size; ++j) {
      scrivi(out, a[i * size + j]);
      out << '\t';
    }
    // The "=" stands on the middle row, the lower one when n is even.
    out << " \xB3 \xB3 x" << i << " \xB3 " << (i == size / 2 ? '=' : ' ') << " \xB3 ";
    scrivi(out, b[i]);
    out << "\t \xB3\n";
  }
  out << '\xC0';
  tabs(out, n);
  out << " \xD9 \xC0    \xD9   \xC0 \t \xD9\n";
}

template <typename Numero>
void soluzione(const Numero* x, int n) {
  for (int k = 0; k < n; ++k) {
    std::cout << "\nx" << k << " = ";
    scrivi(std::cout, x[k]);
  }
  std::cout << std::endl << std::endl;
}

template <typename Numero>
void determinanti(const Numero* d, int count) {
  std::cout << "\nD = ";
  scrivi(std::cout, d[0]);
  std::cout << '\n';
  for (int k = 0; k < count; ++k) {
    std::cout << 'D' << k << " = ";
    scrivi(std::cout, d[k + 1]);
    std::cout << '\n';
  }
}

}  // namespace

void stampa(double* a, double* b, int n) { sistema(a, b, n); }
void stampa(Razionale* a, Razionale* b, int n) { sistema(a, b, n); }
void stampa(double* x, int n) { soluzione(x, n); }
void stampa(Razionale* x, int n) { soluzione(x, n); }
void stampaDeterminanti(double* d, int count) { determinanti(d, count); }
void stampaDeterminanti(Razionale* d, int count) { determinanti(d, count); }

namespace {

constexpr const char* kAvanzamento = "Calcolo dei determinanti: ";

}  // namespace

MostraAvanzamento::MostraAvanzamento(const Avanzamento& progress,
                                     std::chrono::milliseconds ritardo)
    : progress_(progress) {
  if (!erroreSuTerminale()) return;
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

void MostraAvanzamento::segui(std::chrono::milliseconds ritardo) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (done_.wait_for(lock, ritardo, [this] { return finished_; })) return;
  do {
    std::uint64_t total = progress_.totale.load();
    std::uint64_t done = progress_.fatto.load();
    int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
    std::cerr << '\r' << kAvanzamento << (percent > 99 ? 99 : percent) << '%' << std::flush;
    shown_ = true;
  } while (!done_.wait_for(lock, std::chrono::milliseconds(200), [this] { return finished_; }));
}
