// The worked solution of -p: each determinant expanded along its first row
// with the minors the solver used, kept as the working's steps (passi.hpp),
// and the console's writer of those steps. Text is written in code page 850.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "discussione.hpp"
#include "esito.hpp"
#include "notazione.hpp"
#include "passi.hpp"
#include "prima_riga.hpp"
#include "razionale.hpp"
#include "sviluppo.hpp"
#include "testo_parametro.hpp"

// What -p shows of one solve: D's expansion; on a solved system that of each
// D_k (else `dk` is empty); on a zero D the ranks of A and of A with b, -1
// where they are not known, and the exact discussion that justifies them
// (with the exact system it discusses) where it could be had.
template <typename Numero>
struct Svolgimento {
  Sviluppo<Numero> d;
  std::vector<Sviluppo<Numero>> dk;
  int rango_a = -1;
  int rango_ab = -1;
  std::optional<Discussione> discussione;
  std::vector<Razionale> a_esatta;
  std::vector<Razionale> b_esatto;
  // The working as every writer writes it (passi.hpp), built by svolgi and
  // discutiSvolgimento.
  std::vector<Passo> passi;
  // A solved system's check (passiVerifica), which follows the solution.
  std::vector<Passo> verifica;
};

// The working of a floating solve with outcome `esito` (not fuoriIntervallo), from what
// risolvi handed back: its solution x, `determinanti` (n + 1 reals) and
// `prima_riga` (its arrays of n and n * n reals, filled), with the powers of
// two of a scaled solve.
Svolgimento<double> svolgi(const double* a, const double* b, const double* x, int n, Esito esito,
                           const double* determinanti, const PrimaRiga& prima_riga);

// The working of an exact solve with outcome `esito`, from its `determinanti`
// and, when solved, its solution x: A's minors come from determinante, those
// of the Cramer matrices from them and x; on a zero D the ranks are computed.
Svolgimento<Razionale> svolgi(const Razionale* a, const Razionale* b, const Razionale* x, int n,
                              Esito esito, const Razionale* determinanti);

// A zero D's working given its exact discussion (of the exact system a, b):
// the ranks, the case and the general solution follow D's expansion.
void discutiSvolgimento(Svolgimento<double>& working, Discussione discussione,
                        std::vector<Razionale> a, std::vector<Razionale> b, int n);
void discutiSvolgimento(Svolgimento<Razionale>& working, Discussione discussione,
                        std::vector<Razionale> a, std::vector<Razionale> b, int n);
// Writes the working's steps on `out`, after the drawing: D's expansion; on a solved system each
// Cramer matrix (drawn up to kDisegnoMassimo), its determinant's expansion,
// and the unknowns as quotients; on a zero D the ranks. Values of
// a scaled solve are written times their power of two. Unflushed.
void stampaSvolgimento(std::ostream& out, const Svolgimento<double>& working, int n,
                       Notazione notazione = Notazione::programma);
void stampaSvolgimento(std::ostream& out, const Svolgimento<Razionale>& working, int n,
                       Notazione notazione = Notazione::programma);
// Steps of n unknowns on `out`, as the console writes them: a parameter's
// names in `lettera`, roots as `radice` says.
void scriviPassi(std::ostream& out, const std::vector<Passo>& passi, int n,
                 Notazione notazione = Notazione::programma, char lettera = 'k',
                 Radice radice = Radice::lettere);

// The system on `out` as a textbook writes it, an equation a line: "  2x - y = 5",
// a coefficient 1 not written, a zero one's unknown left out.
void stampaEquazioni(std::ostream& out, const Razionale* a, const Razionale* b, int n);

// The check of a solved system's steps (passiVerifica) on `out`, then an
// empty line and a flush.
void stampaVerifica(std::ostream& out, const std::vector<Passo>& verifica, int n,
                    Notazione notazione = Notazione::programma);

// "1 - 3t", "1/2 - 3/2\xFAt + s": an unknown of an exact general solution in
// its parameters, named `nomi`, as the working writes it.
std::string testoLineare(const Lineare& form, const std::vector<std::string>& nomi);

// Writes `head`, then `pieces` as one line, broken before a piece that would
// pass 80 columns, continuations under the first piece.
void scriviRiga(std::ostream& out, const std::string& head, const std::vector<std::string>& pieces);
