#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "console.hpp"
#include "platform.hpp"

namespace {

// A fresh page costs a fault each time it is first touched; for the large
// tables of the solver, pages of 2 MiB cost one fault where 4 KiB ones cost 512.
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

#ifdef MADV_HUGEPAGE
// Asks for large pages over the whole 2 MiB pages inside [p, p + bytes).
void paginaGrande(void* p, std::size_t bytes) {
  auto begin = reinterpret_cast<std::uintptr_t>(p);
  std::uintptr_t first = (begin + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
  std::uintptr_t last = (begin + bytes) & ~(kPaginaGrande - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
#else
// Large pages on request are Linux's; elsewhere the pages stay as they come.
void paginaGrande(void*, std::size_t) {}
#endif

std::size_t daKiB(std::uintmax_t kib) {
  return kib > SIZE_MAX / 1024 ? SIZE_MAX : static_cast<std::size_t>(kib * 1024);
}

// The value after `key` in a file of "key value" lines, such as
// /proc/meminfo or a cgroup's memory.stat.
bool valoreDi(const std::string& path, const std::string& key, std::uintmax_t* value) {
  std::ifstream file(path);
  std::string name;
  while (file >> name) {
    if (name == key) return static_cast<bool>(file >> *value);
    file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return false;
}

// A number alone in a file; false for "max" (no limit) or no such file.
bool numeroIn(const std::string& path, std::uintmax_t* value) {
  std::ifstream file(path);
  return static_cast<bool>(file >> *value);
}

// What memory limit `dir` (a cgroup's folder) leaves: its limit less what the
// group uses, not counting file pages the kernel can drop.
std::size_t margineGruppo(const std::string& dir, bool v2) {
  std::uintmax_t limit, usage, inactive = 0;
  if (!numeroIn(dir + (v2 ? "/memory.max" : "/memory.limit_in_bytes"), &limit)) return SIZE_MAX;
  if (!numeroIn(dir + (v2 ? "/memory.current" : "/memory.usage_in_bytes"), &usage)) usage = 0;
  valoreDi(dir + "/memory.stat", v2 ? "inactive_file" : "total_inactive_file", &inactive);
  usage -= std::min(usage, inactive);
  std::uintmax_t margin = limit > usage ? limit - usage : 0;
  return margin > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(margin);
}

// The room the memory cgroups of this process leave: the least over its group
// and every group above it, under cgroup v2 or v1.
std::size_t margineCgroup() {
  std::ifstream groups("/proc/self/cgroup");
  std::size_t margin = SIZE_MAX;
  for (std::string line; std::getline(groups, line);) {
    // hierarchy-id:controllers:path
    std::size_t first = line.find(':');
    std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    bool v2 = controllers.empty();
    std::istringstream names(controllers);
    bool memory = v2;
    for (std::string name; std::getline(names, name, ',');) memory = memory || name == "memory";
    if (!memory) continue;
    std::string root = v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
    for (;;) {
      margin = std::min(margin, margineGruppo(root + path, v2));
      if (path.empty() || path == "/") break;
      path.erase(path.rfind('/'));
    }
  }
  return margin;
}

std::size_t memoriaMacchina() {
  std::uintmax_t kib;
  if (valoreDi("/proc/meminfo", "MemAvailable:", &kib)) return daKiB(kib);
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return SIZE_MAX;
  auto p = static_cast<std::size_t>(pages);
  auto s = static_cast<std::size_t>(page_size);
  return p > SIZE_MAX / s ? SIZE_MAX : p * s;
}

// Reports a failed read or write of the console and ends the program; what
// is still buffered cannot be trusted to the stream that failed.
[[noreturn]] void fallisci(const char* what, long long error) {
  std::string message =
      std::string("cramer: ") + what + ": " + std::strerror(static_cast<int>(error)) + "\n";
  ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
  static_cast<void>(ignored);
  std::_Exit(1);
}

// Waits until `fd` is ready for `events`, for a descriptor set non-blocking.
void attendiPronto(int fd, short events) {
  pollfd p{fd, events, 0};
  poll(&p, 1, -1);
}

void scriviTutto(const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t done = write(STDOUT_FILENO, bytes, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        attendiPronto(STDOUT_FILENO, POLLOUT);
        continue;
      }
      fallisci("impossibile scrivere sullo standard output", errno);
    }
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
}

// Restores the terminal's settings when the pause is over, however it ends.
class ModoTerminale {
 public:
  explicit ModoTerminale(int fd) : fd_(fd) { ok_ = tcgetattr(fd_, &saved_) == 0; }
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
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  std::cout << '\n' << std::flush;
}

}  // namespace

std::size_t memoriaDisponibile() { return std::min(memoriaMacchina(), margineCgroup()); }

std::unique_ptr<double[]> allocaReali(std::size_t count) {
  if (count > SIZE_MAX / sizeof(double)) return nullptr;
  std::size_t bytes = count * sizeof(double);
  if (bytes > spazioPer(bytes)) return nullptr;
  std::unique_ptr<double[]> reals(new (std::nothrow) double[count]);
  if (reals && bytes >= 2 * kPaginaGrande) paginaGrande(reals.get(), bytes);
  return reals;
}

bool suTerminale() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void pausa() {
  // In a pipe nobody is there to press a key.
  if (suTerminale()) attendiTasto();
}

unsigned processori() { return std::max(1u, std::thread::hardware_concurrency()); }

bool erroreSuTerminale() { return isatty(STDERR_FILENO) != 0; }

namespace {

// A regular file never waits for a prompt; a terminal, a pipe or a socket may.
bool ingressoPuoAttendere() {
  struct stat info;
  return fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode);
}

long long leggi(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, size);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -errno;
    attendiPronto(STDIN_FILENO, POLLIN);
  }
}

void scrivi(bool utf8, const char* bytes, std::size_t size) {
  if (!utf8) return scriviTutto(bytes, size);
  // A Linux terminal shows UTF-8, not the DOS console's code page.
  std::string text;
  appendUtf8(bytes, size, text);
  scriviTutto(text.data(), text.size());
}

}  // namespace

bool ambienteUtf8() {
  return localeUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

void scriviUtf8(std::string_view text) { scriviTutto(text.data(), text.size()); }

bool eUscitaStandard(const char* path) {
  struct stat out {};
  struct stat file {};
  if (fstat(STDOUT_FILENO, &out) != 0 || stat(path, &file) != 0) return false;
  // A terminal shows both, /dev/null takes both: only a file or a pipe loses one.
  return out.st_dev == file.st_dev && out.st_ino == file.st_ino && !S_ISCHR(out.st_mode);
}

Console::Console(Destinazione copia, bool utf8) {
  bool terminal = isatty(STDOUT_FILENO) != 0;
  bool convert = terminal || utf8;
  streams_ = std::make_unique<FlussiConsole>(
      [convert](const char* bytes, std::size_t size) { scrivi(convert, bytes, size); }, terminal,
      leggi, ingressoPuoAttendere(), fallisci, std::move(copia));
}

Console::~Console() = default;
