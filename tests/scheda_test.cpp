/*
 * Takes each kind of exercise through generation, solution and answer text, for sizes 2 to 4, and
 * checks the outcome with arithmetic of its own. The exercise is turned into matrices A and A|b,
 * at a chosen k when it has a parameter, and a separate Gaussian elimination gives their ranks.
 * Those ranks are compared with the answer's wording, while a determined system has its unknowns
 * put back into the equations. The arithmetic is rational, so comparisons are exact and need no
 * tolerance.
 */
#include "scheda.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"
#include "razionale.hpp"
#include "tipo.hpp"

namespace {

using Matrice = std::vector<std::vector<Razionale>>;

// The rank by the test's own Gaussian elimination over the rationals.
int rango(Matrice m) {
  int rank = 0;
  const std::size_t rows = m.size();
  const std::size_t cols = rows == 0 ? 0 : m[0].size();
  for (std::size_t c = 0; c < cols && static_cast<std::size_t>(rank) < rows; ++c) {
    auto r = static_cast<std::size_t>(rank);
    std::size_t pivot = r;
    while (pivot < rows && m[pivot][c] == 0) ++pivot;
    // A column without a pivot leaves rank as it is, so the same row is tried against the next
    // column: {0, 1} over {0, 2} skips column 0, pivots on the 1 and ends with rank 1.
    if (pivot == rows) continue;
    std::swap(m[r], m[pivot]);
    for (std::size_t i = r + 1; i < rows; ++i) {
      Razionale f = m[i][c] / m[r][c];
      for (std::size_t j = c; j < cols; ++j) m[i][j] -= f * m[r][j];
    }
    ++rank;
  }
  return rank;
}

// A and A|b of a numeric exercise, or of a parametric one at k.
std::pair<Matrice, Matrice> matrici(const Esercizio& e, const Razionale& k) {
  const auto n = static_cast<std::size_t>(e.n);
  Matrice a(n, std::vector<Razionale>(n)), ab(n, std::vector<Razionale>(n + 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j <= n; ++j) {
      bool parametric = e.tipo == Tipo::parametrico;
      // Column n holds the known term. k counts only for a parametric exercise; a numeric one
      // gives the same matrices whatever k is.
      Razionale v = j < n ? (parametric ? valore(e.ak[i * n + j], k) : Razionale(e.a[i * n + j]))
                          : (parametric ? valore(e.bk[i], k) : Razionale(e.b[i]));
      if (j < n) a[i][j] = v;
      ab[i][j] = v;
    }
  }
  return {a, ab};
}

// Each kind of the table makes exercises of its kind, solves them, and
// writes an answer that the test's own arithmetic confirms: a determined
// system's unknowns satisfy every equation; the ranks of an impossible or
// indeterminate one are those of its matrices; a system with k has its
// critical values where A(k) loses rank.
TEST(TipoEsercizio, EachKindMakesSolvesAndAnswersItsOwn) {
  PiattaformaReale platform;
  for (Tipo tipo : {Tipo::determinato, Tipo::impossibile, Tipo::indeterminato, Tipo::parametrico}) {
    const TipoEsercizio& kind = tipoEsercizio(tipo);
    ASSERT_EQ(tipo, kind.tipo);
    ASSERT_EQ(tipo, tipoDi(nomeTipo(kind.tipo)));
    for (int n = 2; n <= 4; ++n) {
      // The seed depends only on size and kind, so a failure repeats on the next run.
      Casuale random(1000u * static_cast<unsigned>(n) + static_cast<unsigned>(tipo));
      std::optional<Esercizio> made;
      // A draw may yield no exercise, hence the retries; running out of them fails the test
      // instead of looping forever.
      for (int tries = 0; tries < 20000 && !made; ++tries) made = kind.genera(random, n);
      const std::string where = std::string(nomeTipo(tipo)) + " n=" + std::to_string(n);
      ASSERT_TRUE(made) << where;
      ASSERT_EQ(tipo, made->tipo) << where;
      ASSERT_EQ(n, made->n) << where;
      std::optional<SoluzioneEsercizio> solution = kind.risolvi(platform, *made, SceltaMetodo{});
      ASSERT_TRUE(solution) << where;
      const std::string answer = kind.risposta(*made, *solution);
      EXPECT_EQ(0u, answer.find("Risposta: ")) << where;
      EXPECT_TRUE(answer.ends_with(".\n")) << where << ": " << answer;
      const auto size = static_cast<std::size_t>(n);
      if (tipo == Tipo::parametrico) {
        ASSERT_TRUE(solution->parametrica) << where;
        const auto& cases = solution->parametrica->casi;
        ASSERT_FALSE(cases.empty()) << where;
        for (const CasoCritico& c : cases) {
          auto [a, ab] = matrici(*made, c.k);
          EXPECT_LT(rango(a), n) << where << " k=" << c.k;
          // A(k) has to be singular here, so equal ranks mean infinitely many solutions and a
          // larger rango(A|b) means none.
          bool consistent = rango(a) == rango(ab);
          EXPECT_NE(std::string::npos, answer.find(consistent ? "indeterminato" : "impossibile"))
              << where;
        }
        // Relies on no generated exercise having 100 among its critical values.
        auto [a, ab] = matrici(*made, Razionale(100));
        EXPECT_EQ(n, rango(a)) << where << ": k = 100 is no zero of D(k)";
        continue;
      }
      auto [a, ab] = matrici(*made, Razionale(0));
      const int rank_a = rango(a), rank_ab = rango(ab);
      if (tipo == Tipo::determinato) {
        ASSERT_EQ(size, solution->x.size()) << where;
        for (std::size_t i = 0; i < size; ++i) {
          Razionale sum = 0;
          for (std::size_t j = 0; j < size; ++j) sum += a[i][j] * solution->x[j];
          EXPECT_EQ(ab[i][size], sum) << where << " row " << i;
        }
        continue;
      }
      EXPECT_LT(rank_a, n) << where;
      // Adding the column b raises the rank by one at most: with n = 3, ranks 2 and 3 are
      // impossible, 2 and 2 indeterminate.
      EXPECT_EQ(tipo == Tipo::impossibile, rank_ab > rank_a) << where;
      const std::string ranks =
          tipo == Tipo::impossibile
              ? "rango(A) = " + std::to_string(rank_a) + ", rango(A|b) = " + std::to_string(rank_ab)
              : "rango(A) = rango(A|b) = " + std::to_string(rank_a);
      EXPECT_NE(std::string::npos, answer.find(ranks)) << where << ": " << answer;
    }
  }
}

}  // namespace
