#include "control.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "console.hpp"
#include "display.hpp"
#include "esatto.hpp"
#include "input.hpp"
#include "linalg.hpp"
#include "mostra_avanzamento.hpp"
#include "singolare.hpp"
#include "svolgimento.hpp"

namespace {

// Goes on to the next dimension, rather than ending with a status.
constexpr int kProssimo = -1;

// Below these orders no solve takes long enough to show how far it has come,
// and a batch of small systems should not even ask whether anyone watches.
constexpr int kOrdineLungo = 20;
constexpr int kOrdineLungoEsatto = 10;

constexpr const char* kFuoriIntervalloTesto =
    "\nI determinanti del sistema escono dall'intervallo dei numeri reali: "
    "il risultato esatto si ottiene con l'opzione -e.\n\n";

constexpr const char* kQuasiSingolareTesto =
    "\nIl determinante del sistema \x8a troppo vicino a zero per i numeri reali: "
    "il risultato esatto si ottiene con l'opzione -e.\n\n";

constexpr const char* kMemoriaInsufficiente =
    "Impossibile continuare l'esecuzione: memoria insufficiente.\n";

// Announces the failure of `stage` and ends the program once the user has
// seen it.
int uscitaErrore(Piattaforma& platform, const char* stage) {
  std::cout << "Errore nella funzione \"" << stage << "\". "
            << "Il programma verr\x85 terminato.\n"
            << std::flush;
  platform.esegui("PAUSE");
  return 1;
}

// One array of a pass, or null when it cannot be had.
std::unique_ptr<double[]> riservaArray(Piattaforma& platform, std::size_t count, double*) {
  return platform.riserva(count);
}

std::unique_ptr<Razionale[]> riservaArray(Piattaforma& platform, std::size_t count, Razionale*) {
  if (count > SIZE_MAX / sizeof(Razionale) || !platform.ammette(count * sizeof(Razionale))) {
    return nullptr;
  }
  return std::unique_ptr<Razionale[]>(new (std::nothrow) Razionale[count]);
}

// The arrays of one pass. A size that does not fit in size_t is treated like
// memory the heap cannot supply: the array is absent. Once one is absent the
// pass ends at the stage that reports it, so the later ones are not asked for.
template <typename Numero>
struct Arrays {
  std::unique_ptr<Numero[]> a, b, x;
};

template <typename Numero>
Arrays<Numero> riservaArrays(Piattaforma& platform, int n) {
  auto size = static_cast<std::size_t>(n);
  Numero* kind = nullptr;
  Arrays<Numero> arrays;
  if (size <= SIZE_MAX / size) arrays.a = riservaArray(platform, size * size, kind);
  if (arrays.a) arrays.b = riservaArray(platform, size, kind);
  if (arrays.b) arrays.x = riservaArray(platform, size, kind);
  return arrays;
}

// Solves the pass's system, showing how far it has come when it may take long.
// `first_row`, when present, receives the floating solver's first-row minors;
// the exact ones are worked out afterwards. `scala` receives the power of two
// of the floating determinants (see risolvi).
int risolviPasso(double* a, double* b, double* x, int n, double* determinants,
                 PrimaRiga* first_row, int* scala, std::chrono::milliseconds ritardo) {
  if (n < kOrdineLungo) {
    return risolvi(a, b, x, n, determinants, memoriaDisponibile, nullptr, scala, first_row);
  }
  Avanzamento progress;
  MostraAvanzamento shown(progress, ritardo);
  return risolvi(a, b, x, n, determinants, memoriaDisponibile, &progress, scala, first_row);
}

int risolviPasso(Razionale* a, Razionale* b, Razionale* x, int n, Razionale* determinants,
                 PrimaRiga*, int*, std::chrono::milliseconds ritardo) {
  if (n < kOrdineLungoEsatto) return risolvi(a, b, x, n, determinants);
  Avanzamento progress;
  MostraAvanzamento shown(progress, ritardo);
  return risolvi(a, b, x, n, determinants, &progress);
}

// What the floating solver hands back to -p: its first-row minors, in an
// array of the pass. The exact mode works its minors out afterwards.
struct MinoriPasso {
  std::unique_ptr<double[]> storage;
  PrimaRiga record;
};

// Room for them, n + n * n reals; false when it cannot be had.
bool riservaMinori(Piattaforma& platform, int n, double*, MinoriPasso* minors) {
  auto size = static_cast<std::size_t>(n);
  if (size <= SIZE_MAX / (size + 1)) minors->storage = platform.riserva(size * (size + 1));
  if (!minors->storage) return false;
  minors->record = {minors->storage.get(), minors->storage.get() + size};
  return true;
}

bool riservaMinori(Piattaforma&, int, Razionale*, MinoriPasso*) { return true; }

// -p's working: the floating solve's from the minors it handed back, the
// exact one's worked out from its solution.
Svolgimento<double> svolgiPasso(const double* a, const double* b, const double*, int n, int outcome,
                                const double* determinants, const PrimaRiga& first_row) {
  return svolgi(a, b, n, outcome, determinants, first_row);
}

Svolgimento<Razionale> svolgiPasso(const Razionale* a, const Razionale* b, const Razionale* x,
                                   int n, int outcome, const Razionale* determinants,
                                   const PrimaRiga&) {
  return svolgi(a, b, x, n, outcome, determinants);
}

// Whether the real solver's verdict rests on a D that may be rounding noise
// (see dubbio): a zero, or one too small.
bool inDubbio(const double* a, int n, int outcome, double d, int scala) {
  bool decided = outcome == kRisolto || outcome == kInfiniteSoluzioni ||
                 outcome == kNessunaSoluzione;
  return decided && dubbio(a, n, d, scala);
}

// The pass itself; `stage` follows the stage that is running.
// `typed` keeps the lines of the real mode's entries, its room kept from pass
// to pass.
template <typename Numero>
int passoProtetto(Piattaforma& platform, int n, const Opzioni& options, Testi& typed,
                  const char** stage) {
  constexpr bool reali = std::is_same_v<Numero, double>;
  bool steps = options.passi;
  Arrays<Numero> arrays = riservaArrays<Numero>(platform, n);
  // The lines typed, kept so that a D in doubt can be decided exactly.
  typed.svuota();
  Testi* kept = reali ? &typed : nullptr;
  if (prendiMatrice(arrays.a.get(), n, kept) != 0) return uscitaErrore(platform, "prendiMatrice");
  *stage = "prendiNoti";
  if (prendiNoti(arrays.b.get(), n, kept) != 0) return uscitaErrore(platform, "prendiNoti");
  *stage = "stampa";
  stampa(arrays.a.get(), arrays.b.get(), n);
  *stage = "risolvi";
  // The real solver always hands D back, for the test of its zero.
  std::vector<Numero> determinants(steps || reali ? static_cast<std::size_t>(n) + 1 : 0);
  Numero* wanted = steps || reali ? determinants.data() : nullptr;
  MinoriPasso minors;
  if (steps && !riservaMinori(platform, n, arrays.a.get(), &minors)) {
    std::cout << kMemoriaInsufficiente;
    return uscitaErrore(platform, "risolvi");
  }
  int scala = 0;
  int outcome = risolviPasso(arrays.a.get(), arrays.b.get(), arrays.x.get(), n, wanted,
                             steps ? &minors.record : nullptr, &scala, options.ritardoAvanzamento);
  if constexpr (reali) {
    if (inDubbio(arrays.a.get(), n, outcome, determinants[0], scala)) {
      outcome = decidi(typed, arrays.a.get(), arrays.b.get(), n, outcome, determinants[0], scala,
                       &minors.record.rango_a, &minors.record.rango_ab);
      if (outcome != kRisolto) determinants[0] = 0;
    }
  }
  // No working where there is none to show: no memory, or determinants that
  // reals cannot hold even scaled or tell from zero, which the closing
  // message says.
  bool shown = steps && outcome != kSenzaMemoria && outcome != kFuoriIntervallo &&
               outcome != kQuasiSingolare;
  Svolgimento<Numero> working;
  if (shown) {
    working = svolgiPasso(arrays.a.get(), arrays.b.get(), arrays.x.get(), n, outcome, wanted,
                          minors.record);
  }
  *stage = "stampa";
  if (shown) stampa(working, arrays.a.get(), arrays.b.get(), arrays.x.get(), n);
  switch (outcome) {
    case kRisolto:
      stampa(arrays.x.get(), n);
      if (steps) stampaVerifica(arrays.a.get(), arrays.b.get(), arrays.x.get(), n);
      return kProssimo;
    case kInfiniteSoluzioni:
      std::cout << "\nIl sistema ha infinite soluzioni.\n\n";
      return kProssimo;
    case kNessunaSoluzione:
      std::cout << "\nIl sistema non ha soluzioni.\n\n";
      return kProssimo;
    case kFuoriIntervallo:
      std::cout << kFuoriIntervalloTesto;
      return kProssimo;
    case kQuasiSingolare:
      std::cout << kQuasiSingolareTesto;
      return kProssimo;
    default:
      return uscitaErrore(platform, "risolvi");
  }
}

// One pass of dimension n: entry, drawing, solution. Returns kProssimo, or the
// exit status after a stage failed. Memory that runs out anywhere in the pass,
// big numbers' included, ends it as the solver's own shortage does.
template <typename Numero>
int passo(Piattaforma& platform, int n, const Opzioni& options, Testi& typed) {
  const char* stage = "prendiMatrice";
  try {
    return passoProtetto<Numero>(platform, n, options, typed, &stage);
  } catch (const std::bad_alloc&) {
    std::cout << '\n' << kMemoriaInsufficiente;
    return uscitaErrore(platform, stage);
  }
}

}  // namespace

int dialogo(Piattaforma& platform, const Opzioni& options) {
  Testi typed;
  for (;;) {
    Scrittura(std::cout) << "Inserisci la dimensione del sistema lineare da risolvere, "
                            "altrimenti inserisci 0 per uscire dal programma: ";
    int n;
    if (!prendi(&n)) {
      std::cout << "\nHai inserito un valore non valido\n\n";
      continue;
    }
    if (n == 0) return 0;
    if (n < 0) {
      std::cout << "Dimensione inserita non valida.\n";
      continue;
    }
    int status = options.esatto ? passo<Razionale>(platform, n, options, typed)
                                : passo<double>(platform, n, options, typed);
    if (status != kProssimo) return status;
  }
}
