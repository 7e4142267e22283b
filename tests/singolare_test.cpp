#include "singolare.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "control.hpp"
#include "esatto.hpp"
#include "linalg.hpp"
#include "platform.hpp"

namespace {

const std::string kInfinite = "\nIl sistema ha infinite soluzioni.\n\n";
const std::string kNone = "\nIl sistema non ha soluzioni.\n\n";
const std::string kClose =
    "\nIl determinante del sistema \x8a troppo vicino a zero per i numeri reali: "
    "il risultato esatto si ottiene con l'opzione -e.\n\n";

// A fixed sequence of small integers, the same on every platform.
class Sequenza {
 public:
  explicit Sequenza(std::uint32_t seed) : state_(seed) {}
  // An integer in [-range, range].
  int operator()(int range) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(2 * range + 1)) - range;
  }

 private:
  std::uint32_t state_;
};

// value / 10^places as a decimal text: 123, 2 -> "1.23".
std::string decimale(long long value, int places) {
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return (value < 0 ? "-" : "") + digits;
}

// A system typed as decimals, its entries in hundredths (or thousandths).
struct Sistema {
  int n;
  std::vector<long long> a, b;
};

enum class Tipo { righeCoerenti, righeIncoerenti, colonne };

// An n x n system of one-decimal entries made singular as typed: its last row
// is 0.3 row 0 - 1.2 row 1 (b's entry too, or that plus 0.01: then no
// solution), or its last column is 0.7 column 0 + 0.4 column 1 and b = A y
// for a y of one-decimal entries (infinitely many solutions); at n = 2 the
// second term is left out. In binary floating point few of these have a
// zero expansion.
Sistema singolare(int n, Tipo tipo, Sequenza& next) {
  auto size = static_cast<std::size_t>(n);
  Sistema s{n, std::vector<long long>(size * size), std::vector<long long>(size)};
  for (auto& v : s.a) v = next(99) * 10;
  for (auto& v : s.b) v = next(99) * 10;
  auto at = [&](std::size_t i, std::size_t j) -> long long& { return s.a[i * size + j]; };
  const long long second = n > 2 ? 1 : 0;
  if (tipo == Tipo::colonne) {
    for (std::size_t i = 0; i < size; ++i) {
      at(i, size - 1) = (7 * at(i, 0) + second * 4 * at(i, 1)) / 10;
    }
    std::vector<long long> y(size);
    for (auto& v : y) v = next(9);  // tenths
    for (std::size_t i = 0; i < size; ++i) {
      long long sum = 0;  // thousandths
      for (std::size_t j = 0; j < size; ++j) sum += at(i, j) * y[j];
      s.b[i] = sum;
    }
    // b in thousandths: everything else goes to thousandths too.
    for (auto& v : s.a) v *= 10;
    return s;
  }
  for (std::size_t j = 0; j < size; ++j) {
    at(size - 1, j) = (3 * at(0, j) - second * 12 * at(1, j)) / 10;
  }
  s.b[size - 1] = (3 * s.b[0] - second * 12 * s.b[1]) / 10;
  if (tipo == Tipo::righeIncoerenti) s.b[size - 1] += 1;
  return s;
}

// Entries in hundredths or thousandths alike: a Sistema of thousandths is
// typed with three places.
std::string ingresso(const Sistema& s, int places) {
  std::string text = std::to_string(s.n) + "\n";
  for (long long v : s.a) text += decimale(v, places) + "\n";
  for (long long v : s.b) text += decimale(v, places) + "\n";
  return text + "0\n";
}

class PiattaformaLibera : public Piattaforma {
 public:
  std::unique_ptr<double[]> riserva(std::size_t count) override {
    return std::make_unique<double[]>(count);
  }
  bool ammette(std::size_t) override { return true; }
  void pausa() override {}
};

std::string dialogoSu(const std::string& input) {
  ConsoleFinta console(input);
  PiattaformaLibera platform;
  EXPECT_EQ(0, dialogo(platform));
  return console.output();
}

// What follows the drawing of the one system of `output`.
std::string esito(const std::string& output) {
  std::size_t drawn = output.rfind("\xC0");
  return output.substr(output.find('\n', drawn) + 1);
}

TEST(Singolare, SystemsSingularAsTypedGetTheVerdictOfTheirExactRanks) {
  Sequenza next(23);
  int fooled = 0;  // systems whose expansion in reals is not zero
  for (int n = 2; n <= 8; ++n) {
    const struct {
      Tipo tipo;
      int places;
      std::string verdict;
    } cases[] = {
        {Tipo::righeCoerenti, 2, kInfinite},
        {Tipo::righeIncoerenti, 2, kNone},
        {Tipo::colonne, 3, kInfinite},
    };
    for (const auto& c : cases) {
      Sistema s = singolare(n, c.tipo, next);
      std::string input = ingresso(s, c.places);
      std::string after = esito(dialogoSu(input));
      EXPECT_EQ(0u, after.find(c.verdict)) << "n = " << n << "\n" << input << after;
      EXPECT_EQ(std::string::npos, after.find("x0 = ")) << input;
      // The reals alone would not have told: their D is not zero.
      std::vector<double> a(s.a.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = std::strtod(decimale(s.a[i], c.places).c_str(), nullptr);
      }
      fooled += det(a.data(), n) != 0 ? 1 : 0;
    }
  }
  // Most of them, or the table tests nothing the zero test did not catch.
  EXPECT_GE(fooled, 12);
}

TEST(Singolare, NearlySingularSystemsGetCorrectDigitsOrTheMessage) {
  // The singular systems above with their last coefficient moved by 10^-k:
  // D is not zero, so never a verdict of D = 0; unknowns, when they come,
  // agree with the exact ones to the digits printed.
  Sequenza next(29);
  int messages = 0, solved = 0;
  for (int n = 2; n <= 6; ++n) {
    for (int k : {4, 8, 12, 15}) {
      Sistema s = singolare(n, Tipo::righeCoerenti, next);
      std::string input = std::to_string(n) + "\n";
      std::vector<Razionale> a, b;
      for (std::size_t i = 0; i < s.a.size(); ++i) {
        std::string text = decimale(s.a[i], 2);
        if (i + 1 == s.a.size()) text += std::string(static_cast<std::size_t>(k) - 2, '0') + "1";
        input += text + "\n";
        Razionale exact;
        ASSERT_TRUE(interpretaEsatto(text.c_str(), &exact)) << text;
        a.push_back(exact);
      }
      for (long long v : s.b) {
        input += decimale(v, 2) + "\n";
        b.emplace_back(v, 100);
      }
      input += "0\n";
      std::vector<Razionale> x(static_cast<std::size_t>(n));
      ASSERT_EQ(Esito::unaSoluzione, risolvi(a.data(), b.data(), x.data(), n, nullptr));
      std::string after = esito(dialogoSu(input));
      if (after.find(kClose) == 0) {
        ++messages;
        continue;
      }
      ++solved;
      double largest = 0;
      for (const auto& v : x) largest = std::fmax(largest, std::fabs(static_cast<double>(v)));
      for (int i = 0; i < n; ++i) {
        std::string label = "x" + std::to_string(i) + " = ";
        std::size_t at = after.find(label);
        ASSERT_NE(std::string::npos, at) << input << after;
        double shown = std::strtod(after.c_str() + at + label.size(), nullptr);
        EXPECT_NEAR(static_cast<double>(x[static_cast<std::size_t>(i)]), shown, 1e-4 * largest)
            << input << after;
      }
    }
  }
  // Both answers occur: the small moves are beyond the reals, the large not.
  EXPECT_GT(messages, 0);
  EXPECT_GT(solved, 0);
}

TEST(Singolare, DoubtFollowsTheBoundNotTheSizeOfD) {
  // The bound scales with the entries: a D of 1e-20 is clear for entries of
  // 1e-10, noise for entries of 1; a zero D is always in doubt, unless an
  // entry is not finite: no exact value can settle that.
  const double tiny[] = {1e-10, 0, 0, 1e-10};
  const double ones[] = {1, 1, 1, 1};
  const double infinite[] = {1, INFINITY, 1, 1};
  EXPECT_FALSE(dubbio(tiny, 2, 1e-20, 0));
  EXPECT_TRUE(dubbio(ones, 2, 1e-20, 0));
  EXPECT_FALSE(dubbio(ones, 2, 1e-3, 0));
  EXPECT_TRUE(dubbio(ones, 2, 0, 0));
  EXPECT_FALSE(dubbio(infinite, 2, 0, 0));
  EXPECT_FALSE(dubbio(infinite, 2, -INFINITY, 0));
  // D = d 2^scala: a scaled D is compared at its true size.
  EXPECT_TRUE(dubbio(ones, 2, 1, -60));
  EXPECT_FALSE(dubbio(tiny, 2, 1, -80));
}

}  // namespace
