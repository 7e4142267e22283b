/*
 * Serves large arrays of reals, a key-press pause and a translated console on a POSIX system.
 * Input passes through a filter that turns CR LF into LF; output to a terminal passes through a
 * translator that looks up each non-ASCII byte in a table of UTF-8 strings built once with iconv.
 * Both wrap the standard streams' own buffers, so code using std::cin and std::cout needs no
 * change.
 */
#include "platform.hpp"

#include <iconv.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

namespace {

// Bytes the machine can still give without swapping: what the kernel calls
// MemAvailable, else the physical memory. Asking for more than this would
// let the kernel kill the process later instead of refusing now.
std::size_t memoriaDisponibile() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::size_t kib = 0;
  while (meminfo >> key >> kib) {
    if (key == "MemAvailable:") {
      return kib > SIZE_MAX / 1024 ? SIZE_MAX : kib * 1024;
    }
    // Skips the rest of the line, such as the kB unit, so that the next key is read from a line's
    // start.
    meminfo.ignore(256, '\n');
  }
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return SIZE_MAX;
  auto p = static_cast<std::size_t>(pages);
  auto s = static_cast<std::size_t>(page_size);
  return p > SIZE_MAX / s ? SIZE_MAX : p * s;
}

// Restores the terminal's settings when the pause is over, however it ends.
class ModoTerminale {
 public:
  explicit ModoTerminale(int fd) : fd_(fd) {
    // Stays false when the descriptor is no terminal; the other methods then change nothing.
    ok_ = tcgetattr(fd_, &saved_) == 0;
  }
  ~ModoTerminale() {
    if (ok_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  ModoTerminale(const ModoTerminale&) = delete;
  ModoTerminale& operator=(const ModoTerminale&) = delete;

  // One key at a time, not echoed.
  bool tastoSingolo() {
    if (!ok_) return false;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With VMIN 1 and VTIME 0 a read blocks until one byte arrives, with no time limit.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(fd_, TCSANOW, &raw) == 0;
  }

 private:
  int fd_;
  bool ok_ = false;
  termios saved_{};
};

void attendiTasto() {
  std::cout << "Premere un tasto per continuare . . . " << std::flush;
  {
    ModoTerminale mode(STDIN_FILENO);
    mode.tastoSingolo();
    char key;
    // A signal only restarts the wait; a key, end of input or another error ends it.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  std::cout << '\n' << std::flush;
}

}  // namespace

std::unique_ptr<double[]> allocaReali(std::size_t count) {
  // Must come before the multiplication below, which could wrap to a small size and pass the
  // memory check.
  if (count > SIZE_MAX / sizeof(double)) return nullptr;
  if (count * sizeof(double) > memoriaDisponibile()) return nullptr;
  return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

void eseguiComando(const char* command) {
  if (std::strcmp(command, "PAUSE") != 0) return;
  // In a pipe nobody is there to press a key.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) attendiTasto();
}

FiltroFineRiga::int_type FiltroFineRiga::underflow() {
  int_type c = source_->sbumpc();
  if (traits_type::eq_int_type(c, traits_type::eof())) return c;
  // Only a CR right before LF is dropped: "a\r\nb" reads as a, LF, b, while a lone CR passes
  // through.
  if (c == '\r' && source_->sgetc() == '\n') c = source_->sbumpc();
  current_ = traits_type::to_char_type(c);
  setg(&current_, &current_, &current_ + 1);
  return c;
}

TraduttoreUscita::int_type TraduttoreUscita::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// Counts source bytes, not those sent on: 0x8A (è) goes out as two bytes but adds one to the
// result. A glyph written only in part is not counted.
std::streamsize TraduttoreUscita::xsputn(const char* s, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    // Plain ASCII passes in one piece; other bytes one at a time.
    std::streamsize run = 0;
    while (done + run < count && static_cast<unsigned char>(s[done + run]) < 0x80) {
      ++run;
    }
    if (run > 0) {
      if (target_->sputn(s + done, run) != run) return done;
      done += run;
      continue;
    }
    const std::string& glyph = table_[static_cast<unsigned char>(s[done])];
    auto size = static_cast<std::streamsize>(glyph.size());
    if (target_->sputn(glyph.data(), size) != size) return done;
    ++done;
  }
  return done;
}

int TraduttoreUscita::sync() { return target_->pubsync(); }

bool tabellaCp850(std::string (&table)[256]) {
  iconv_t cd = iconv_open("UTF-8", "CP850");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int i = 0; i < 256; ++i) {
    char in = static_cast<char>(i);
    char out[8];
    char* in_p = &in;
    char* out_p = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    // Returns the converter to its initial state, so a failed byte cannot affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1)) {
      // A byte iconv cannot convert stands for itself.
      table[i].assign(1, in);
    } else {
      table[i].assign(out, static_cast<std::size_t>(out_p - out));
    }
  }
  iconv_close(cd);
  return true;
}

Console::Console()
    : input_filter_(std::cin.rdbuf()), input_guard_(std::cin, &input_filter_) {
  if (isatty(STDOUT_FILENO) && tabellaCp850(table_)) {
    // Takes std::cout's buffer before the guard is given the stream, so the translator writes to
    // the real output and not to itself.
    translator_ = std::make_unique<TraduttoreUscita>(std::cout.rdbuf(), table_);
    output_guard_ = std::make_unique<ScambioBuffer>(std::cout, translator_.get());
  }
}

Console::~Console() = default;
