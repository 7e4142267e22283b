// The progress line of a long solve, drawn on standard error by a thread of
// its own while the solver runs. Apart from avanzamento.hpp, the record it
// reads, so that the solvers never see a thread or a lock of the display.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "avanzamento.hpp"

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
