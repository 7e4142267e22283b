#include "control.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "display.hpp"
#include "esatto.hpp"
#include "input.hpp"
#include "linalg.hpp"

namespace {

// Goes on to the next dimension, rather than ending with a status.
constexpr int kProssimo = -1;

// Below this order no solve takes long enough to show how far it has come,
// and a batch of small systems should not even ask whether anyone watches.
constexpr int kOrdineLungo = 20;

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

// One pass of dimension n: entry, drawing, solution. Returns kProssimo, or the
// exit status after a stage failed.
template <typename Numero>
int passo(Piattaforma& platform, int n, bool steps) {
  Arrays<Numero> arrays = riservaArrays<Numero>(platform, n);
  if (prendiMatrice(arrays.a.get(), n) != 0) return uscitaErrore(platform, "prendiMatrice");
  if (prendiNoti(arrays.b.get(), n) != 0) return uscitaErrore(platform, "prendiNoti");
  stampa(arrays.a.get(), arrays.b.get(), n);
  std::vector<Numero> determinants(steps ? static_cast<std::size_t>(n) + 1 : 0);
  Numero* wanted = steps ? determinants.data() : nullptr;
  int outcome;
  if constexpr (std::is_same_v<Numero, double>) {
    if (n >= kOrdineLungo) {
      // A long solve shows how far it has come, on standard error.
      Avanzamento progress;
      MostraAvanzamento shown(progress);
      outcome = risolvi(arrays.a.get(), arrays.b.get(), arrays.x.get(), n, wanted,
                        memoriaDisponibile, &progress);
    } else {
      outcome = risolvi(arrays.a.get(), arrays.b.get(), arrays.x.get(), n, wanted);
    }
  } else {
    outcome = risolvi(arrays.a.get(), arrays.b.get(), arrays.x.get(), n, wanted);
  }
  if (steps && outcome != kSenzaMemoria) {
    stampaDeterminanti(determinants.data(), outcome == kRisolto ? n : 0);
  }
  switch (outcome) {
    case kRisolto:
      stampa(arrays.x.get(), n);
      return kProssimo;
    case kInfiniteSoluzioni:
      std::cout << "\nIl sistema ha infinite soluzioni.\n\n";
      return kProssimo;
    case kNessunaSoluzione:
      std::cout << "\nIl sistema non ha soluzioni.\n\n";
      return kProssimo;
    default:
      return uscitaErrore(platform, "risolvi");
  }
}

}  // namespace

int dialogo(Piattaforma& platform, const Opzioni& options) {
  for (;;) {
    std::cout << "Inserisci la dimensione del sistema lineare da risolvere, "
              << "altrimenti inserisci 0 per uscire dal programma: ";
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
    int status = options.esatto ? passo<Razionale>(platform, n, options.passi)
                                : passo<double>(platform, n, options.passi);
    if (status != kProssimo) return status;
  }
}
