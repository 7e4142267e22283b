// --genera: a worksheet of exercises, its key and its JSON, written in UTF-8
// in a textbook's notation (x, y, z; x₁ … xₙ beyond three unknowns).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "esercizio.hpp"
#include "genera.hpp"
#include "opzioni.hpp"
#include "platform.hpp"

// One kind of exercise, a row of the table that the sheet and its key go
// by: how one is made, how it is solved, how its answer is written. Its
// name is nomeTipo(tipo), which the options read too.
struct TipoEsercizio {
  Tipo tipo;
  Generatore genera;
  // Solved as the dialogue solves it; none when memory ran out.
  // Its determinants worked by `metodo` (a system with k keeps the first row).
  std::optional<SoluzioneEsercizio> (*risolvi)(Piattaforma& platform, const Esercizio& exercise,
                                               SceltaMetodo metodo);
  // What a student should find, "Risposta: ..." in the sheet's names, in
  // lines that end with a line feed.
  std::string (*risposta)(const Esercizio& exercise, const SoluzioneEsercizio& solution);
};

// The row of `tipo`, which is not misto (a mix of the others, none itself).
const TipoEsercizio& tipoEsercizio(Tipo tipo);

// generaVersioni with each kind's generator from the table.
std::optional<std::vector<std::vector<Esercizio>>> generaVersioni(const std::vector<Posto>& places,
                                                                  int versioni, std::uint64_t seme);

// Equation i of the exercise as a textbook writes it: "2x + 3y − z = 5",
// a coefficient 1 not written, a zero one's unknown left out.
std::string equazione(const Esercizio& exercise, int i);

// How a sheet is headed: «Verifica» (versions or points) or «Esercizi»,
// the version's letter (fila 0 is A; -1 for a sheet alone), the points.
struct Intestazione {
  bool verifica = false;
  int fila = -1;
  bool punti = false;
};

// An exercise's points: its dimension (2 for a 2x2), one more for D = 0 or
// a parameter.
int punti(const Esercizio& exercise);

// The student's sheet: header, lines for name, class and date, the
// exercises; no command and no seed. Within 80 columns.
std::string testoScheda(const std::vector<Esercizio>& sheet, const Intestazione& head);
// The key of every version (sheets[v]): `comando` (which makes it again),
// «Soluzioni in breve», then each exercise's working and answer. Within 80
// columns, no tabs.
std::string testoChiave(const std::vector<std::vector<Esercizio>>& sheets,
                        const std::vector<std::vector<SoluzioneEsercizio>>& solutions,
                        const Intestazione& head, const std::string& comando);
// One object per line, with its version (fila) and place (posto).
std::string jsonScheda(const std::vector<Esercizio>& sheet,
                       const std::vector<SoluzioneEsercizio>& solutions, std::uint64_t seme,
                       const Intestazione& head);

// The places of the sheet `options` ask for, item by item of its recipe (or
// its count, dimension and kind); a mixed item's kinds in an order drawn
// from the seed.
std::vector<Posto> postiScheda(const Opzioni& options, std::uint64_t seme);

// Makes the sheet that `options` ask for, writes its key to options.chiave
// (first, and closed) and then the sheet (or its JSON) on standard output;
// returns the exit status: 2 when the key is standard output's own file or
// cannot be written (no sheet then) or fewer different exercises exist than
// asked for, 1 when memory ran out (said on standard error, nothing on
// standard output).
int scheda(Piattaforma& platform, const Opzioni& options);
