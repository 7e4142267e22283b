// Display: the system drawn between box brackets, matrices drawn alike, and
// the list of unknowns. Text is written in code page 850.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "avanzamento.hpp"
#include "razionale.hpp"

// Draws A x = b (n >= 1) on standard output; ends with a line feed, unflushed.
// The exact one pads each column with tabs to its widest entry, so that its
// brackets stay straight whatever the lengths (tab stops every 8 columns);
// where the entries fit their tab stops it is the same bytes as the other.
void stampa(double* a, double* b, int n);
void stampa(Razionale* a, Razionale* b, int n);

// Lists x0 ... x(n-1), one per line, then an empty line; flushes.
void stampa(double* x, int n);
void stampa(Razionale* x, int n);

// Draws the n x n matrix a (n >= 1) between box brackets, padded as the exact
// system; each line ends with a line feed, unflushed.
void stampaMatrice(const double* a, int n);
void stampaMatrice(const Razionale* a, int n);

// A value as every value is written: a real in six significant digits, an
// exact one as testoEsatto.
std::string testo(double value);
std::string testo(const Razionale& value);

// value * 2^esponente as a real is written; where that lies beyond the range
// of a real, with its true decimal exponent (1e-400), six significant digits.
std::string testo(double value, int esponente);

// While it lives, and once a solve has run for `ritardo` (at once for none),
// shows on standard error how far `progress` has come, redrawn in place;
// erases it on the way out, before the results are written. Nothing at all
// when standard error is not a terminal.
class MostraAvanzamento {
 public:
  explicit MostraAvanzamento(const Avanzamento& progress,
                             std::chrono::milliseconds ritardo = std::chrono::seconds(1));
  ~MostraAvanzamento();
  MostraAvanzamento(const MostraAvanzamento&) = delete;
  MostraAvanzamento& operator=(const MostraAvanzamento&) = delete;

 private:
  void segui(std::chrono::milliseconds ritardo);
  void mostra();

  const Avanzamento& progress_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool shown_ = false;
  std::thread watcher_;
};
