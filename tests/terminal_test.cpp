// The real program on a pseudo-terminal, as a person at the keyboard meets it,
// and once in a pipe where nobody is there to press a key.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a hang: nothing here waits for the machine to be slow.
constexpr auto kPatience = std::chrono::seconds(60);

// The program running with `fd` as its console; kills it if the test ends first.
class Programma {
 public:
  // On a terminal: standard input and output are both the pty.
  static Programma suTerminale(const char* option = nullptr) {
    Programma p;
    p.pid_ = forkpty(&p.fd_, nullptr, nullptr, nullptr);
    if (p.pid_ == 0) esegui(option);
    return p;
  }

  // In pipes: input from us, output to us, neither a terminal.
  static Programma inPipe(const char* option = nullptr) {
    int in[2], out[2];
    Programma p;
    if (pipe(in) != 0 || pipe(out) != 0) return p;
    p.pid_ = fork();
    if (p.pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[1]);
      close(out[0]);
      esegui(option);
    }
    close(in[0]);
    close(out[1]);
    p.fd_ = out[0];
    p.input_ = in[1];
    return p;
  }

  Programma(Programma&& other) noexcept
      : pid_(other.pid_), fd_(other.fd_), input_(other.input_), seen_(std::move(other.seen_)) {
    other.pid_ = -1;
    other.fd_ = other.input_ = -1;
  }
  ~Programma() {
    if (pid_ > 0 && running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
    if (input_ >= 0) close(input_);
  }

  bool started() const { return pid_ > 0 && fd_ >= 0; }

  void type(const std::string& keys) {
    int target = input_ >= 0 ? input_ : fd_;
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(target, keys.data(), keys.size()));
  }

  // Reads what the program shows until `text` has appeared `times` times;
  // false on timeout.
  bool waitFor(const std::string& text, int times = 1) {
    auto deadline = Clock::now() + kPatience;
    while (count(text) < times) {
      if (Clock::now() > deadline || !readSome(deadline)) return false;
    }
    return true;
  }

  // How many times `text` has appeared so far.
  int count(const std::string& text) const {
    int found = 0;
    for (std::size_t at = seen_.find(text); at != std::string::npos;
         at = seen_.find(text, at + text.size())) {
      ++found;
    }
    return found;
  }

  bool running() {
    int status;
    if (exit_status_ >= 0) return false;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return done == 0;
  }

  // The exit status, or -1 if the program is still running after the wait.
  int exitStatus() {
    auto deadline = Clock::now() + kPatience;
    while (running() && Clock::now() < deadline) {
      readSome(Clock::now() + std::chrono::milliseconds(50));
    }
    return exit_status_;
  }

  const std::string& seen() const { return seen_; }

 private:
  Programma() = default;

  [[noreturn]] static void esegui(const char* option = nullptr) {
    // The progress line at once, so that a test sees it whatever the speed.
    setenv("CRAMER_RITARDO_AVANZAMENTO", "0", 1);
    execl(CRAMER_BINARY, CRAMER_BINARY, option, static_cast<char*>(nullptr));
    _exit(127);
  }

  bool readSome(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
    char buffer[4096];
    ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int input_ = -1;
  int exit_status_ = -1;
  std::string seen_;
};

const std::string kPrompt =
    "Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire "
    "dal programma: ";

TEST(Terminale, PromptIsShownBeforeAnythingIsTyped) {
  Programma program = Programma::suTerminale();
  ASSERT_TRUE(program.started());
  EXPECT_TRUE(program.waitFor(kPrompt));
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
}

TEST(Terminale, DrawsTheSystemWithRealGlyphs) {
  Programma program = Programma::suTerminale();
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type("2\n2\n1\n1\n3\n3\n5\n");
  ASSERT_TRUE(program.waitFor("x1 = 1.4")) << program.seen();
  const std::string& seen = program.seen();
  EXPECT_NE(std::string::npos, seen.find("Il programma proseguir\u00E0 alla risoluzione"));
  EXPECT_NE(std::string::npos, seen.find("\u250C\t\t \u2510 \u250C    \u2510   \u250C \t \u2510"));
  EXPECT_NE(std::string::npos, seen.find("\u2502 1\t3\t \u2502 \u2502 x1 \u2502 = \u2502 5\t \u2502"));
  EXPECT_NE(std::string::npos, seen.find("\u2514\t\t \u2518 \u2514    \u2518   \u2514 \t \u2518"));
  // No code page 850 byte reaches the terminal untranslated.
  EXPECT_EQ(std::string::npos, seen.find_first_of("\x85\xB3\xBF\xC0\xD9\xDA"));
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
}

TEST(Terminale, ErrorExitWaitsForAKey) {
  Programma program = Programma::suTerminale();
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type("2147483647\n");
  ASSERT_TRUE(program.waitFor("Errore nella funzione \"prendiMatrice\". Il programma verr\u00E0 "
                              "terminato.\r\nPremere un tasto per continuare . . . "))
      << program.seen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(program.running()) << "did not wait for a key";
  program.type("x");  // one key, no Enter
  EXPECT_EQ(1, program.exitStatus());
}

TEST(Terminale, ErrorExitInAPipeDoesNotWait) {
  Programma program = Programma::inPipe();
  ASSERT_TRUE(program.started());
  program.type("2147483647\n");  // and the pipe stays open: a wait would hang
  EXPECT_EQ(1, program.exitStatus());
  program.waitFor("terminato.\n");
  EXPECT_EQ(std::string::npos, program.seen().find("Premere"));
  EXPECT_NE(std::string::npos, program.seen().find("verr\x85 terminato.\n"));
}

// The lines that type a system of n unknowns whose values come from `value`.
std::string sistema(int n, const std::function<std::string(int)>& value) {
  std::string system = std::to_string(n) + "\n";
  for (int i = 0; i < n * (n + 1); ++i) system += value(i) + "\n";
  return system;
}

// Small integers, with 300 on the diagonal of the n x n matrix: each
// diagonal entry outweighs the rest of its row, so the system has one
// solution (small integers alone may repeat a pattern and make it singular).
std::function<std::string(int)> interi(int n) {
  return [n](int i) {
    return std::to_string(i < n * n && i % (n + 1) == 0 ? 300 : (i * 7) % 23 - 11);
  };
}

// Types a system of n unknowns whose values come from `value`, and checks
// that the progress line comes after the drawing and is gone before the
// unknowns.
void progressoVisibile(const char* option, int n, const std::function<std::string(int)>& value) {
  Programma program = Programma::suTerminale(option);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type(sistema(n, value));
  std::string last = "x" + std::to_string(n - 1);
  ASSERT_TRUE(program.waitFor(last + " = ")) << program.seen().substr(program.seen().size() - 300);
  const std::string& seen = program.seen();
  std::size_t shown = seen.find("\rCalcolo dei determinanti: ");
  ASSERT_NE(std::string::npos, shown) << "no progress line";
  std::size_t erased = seen.find("\r" + std::string(30, ' ') + "\r", shown);
  ASSERT_NE(std::string::npos, erased) << "the progress line was not erased";
  EXPECT_LT(erased, seen.find("x0 = "));
  EXPECT_GT(shown, seen.find(last + " \u2502"));  // after the drawing
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
}

TEST(Terminale, ALongSolveShowsHowFarItHasCome) {
  // 20 unknowns, the smallest order that counts as long, and no delay: the
  // line goes to standard error (the terminal too) before the solve starts
  // and is gone before the unknowns come.
  progressoVisibile(nullptr, 20, interi(20));
}

TEST(Terminale, ALongExactSolveShowsHowFarItHasCome) {
  // 10 unknowns, the smallest order that counts as long in the exact mode.
  progressoVisibile("-e", 10, [](int i) { return std::to_string((i * 5) % 11 - 5) + "/7"; });
}

TEST(Terminale, AShortSolveShowsNoProgress) {
  // 19 unknowns take no progress line even with no delay.
  Programma program = Programma::suTerminale();
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type(sistema(19, interi(19)));
  ASSERT_TRUE(program.waitFor("x18 = ")) << program.seen();
  EXPECT_EQ(std::string::npos, program.seen().find("Calcolo dei determinanti"));
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
}

TEST(Terminale, InAPipeEachPromptArrivesBeforeTheNextLineIsAwaited) {
  Programma program = Programma::inPipe();
  ASSERT_TRUE(program.started());
  // Each line is sent only once the prompt that asks for it has arrived.
  const std::pair<std::string, std::string> steps[] = {
      {kPrompt, "1\n"},
      {"a(0,0) = ", "2\n"},
      {"b(0) = ", "3\n"},
      {"\nx0 = 1.5\n\n" + kPrompt, "0\n"},
  };
  for (const auto& [prompt, line] : steps) {
    ASSERT_TRUE(program.waitFor(prompt)) << program.seen();
    program.type(line);
  }
  EXPECT_EQ(0, program.exitStatus());
}

const std::string kDomanda = "Riga da correggere (invio per proseguire): ";

TEST(Terminale, ARowIsMendedBeforeTheSolve) {
  Programma program = Programma::suTerminale("-r");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type("2\n");
  ASSERT_TRUE(program.waitFor("riga 0 (a(0,0) a(0,1) b(0)) = ")) << program.seen();
  program.type("1 2 5\n");
  ASSERT_TRUE(program.waitFor("riga 1 (a(1,0) a(1,1) b(1)) = ")) << program.seen();
  program.type("3 4 7\n");  // a slip: the known term is 6
  ASSERT_TRUE(program.waitFor(kDomanda)) << program.seen();
  EXPECT_EQ(1, program.count("\u2502 3\t4\t \u2502 \u2502 x1 \u2502 = \u2502 7\t \u2502"));
  program.type("1\n");
  ASSERT_TRUE(program.waitFor("riga 1 (a(1,0) a(1,1) b(1)) = ", 2)) << program.seen();
  program.type("3 4 6\n");
  ASSERT_TRUE(program.waitFor(kDomanda, 2)) << program.seen();
  // Drawn again with the row as mended, and nothing solved yet.
  EXPECT_EQ(1, program.count("\u2502 3\t4\t \u2502 \u2502 x1 \u2502 = \u2502 6\t \u2502"));
  EXPECT_EQ(0, program.count("x0 = "));
  program.type("\n");
  ASSERT_TRUE(program.waitFor("x1 = 4.5")) << program.seen();
  EXPECT_EQ(1, program.count("x0 = -4"));
  ASSERT_TRUE(program.waitFor(kPrompt, 2));
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
}

TEST(Terminale, InAPipeRowsAreNotQuestioned) {
  Programma program = Programma::inPipe("-r");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitFor(kPrompt));
  program.type("2\n1 2 5\n3 4 6\n");
  ASSERT_TRUE(program.waitFor("x1 = 4.5")) << program.seen();
  ASSERT_TRUE(program.waitFor(kPrompt, 2));
  program.type("0\n");
  EXPECT_EQ(0, program.exitStatus());
  EXPECT_EQ(0, program.count(kDomanda));
}

}  // namespace
