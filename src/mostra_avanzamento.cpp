/*
 * Draws a percentage on standard error from a thread of its own while a solve runs elsewhere. The
 * constructor starts the thread only on a terminal, the thread redraws until told to stop, and the
 * destructor stops it, joins it and blanks the line. The mutex guards the stop flag.
 */
#include "mostra_avanzamento.hpp"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>

#include "platform.hpp"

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
    // Set under the mutex, so that the thread cannot test the flag, miss the change and then sleep
    // through the notification.
    finished_ = true;
  }
  done_.notify_all();
  // Joined before shown_ is read: after this no other thread writes it or draws.
  watcher_.join();
  if (shown_) std::cerr << '\r' << std::string(std::strlen(kAvanzamento) + 4, ' ') << '\r' << std::flush;
}

void MostraAvanzamento::mostra() {
  std::uint64_t total = progress_.totale.load();
  std::uint64_t done = progress_.fatto.load();
  int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
  // Held at 99 at most, so number and sign take three columns at the widest, within the four extra
  // blanks of the destructor.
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
