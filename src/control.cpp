#include "control.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>

#include "display.hpp"
#include "input.hpp"
#include "linalg.hpp"

namespace {

// Announces the failure of `stage` and ends the program once the user has
// seen it.
int uscitaErrore(Piattaforma& platform, const char* stage) {
  std::cout << "Errore nella funzione \"" << stage << "\". "
            << "Il programma verr\x85 terminato.\n"
            << std::flush;
  platform.esegui("PAUSE");
  return 1;
}

// The arrays of one pass. A size that does not fit in size_t is treated like
// memory the heap cannot supply: the array is absent. Once one is absent the
// pass ends at the stage that reports it, so the later ones are not asked for.
struct Arrays {
  std::unique_ptr<double[]> a, b, x;
};

Arrays riservaArrays(Piattaforma& platform, int n) {
  auto size = static_cast<std::size_t>(n);
  Arrays arrays;
  arrays.a = size > SIZE_MAX / size ? nullptr : platform.riserva(size * size);
  if (arrays.a) arrays.b = platform.riserva(size);
  if (arrays.b) arrays.x = platform.riserva(size);
  return arrays;
}

}  // namespace

int dialogo(Piattaforma& platform) {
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
    Arrays arrays = riservaArrays(platform, n);
    if (prendiMatrice(arrays.a.get(), n) != 0) return uscitaErrore(platform, "prendiMatrice");
    if (prendiNoti(arrays.b.get(), n) != 0) return uscitaErrore(platform, "prendiNoti");
    stampa(arrays.a.get(), arrays.b.get(), n);
    switch (risolvi(arrays.a.get(), arrays.b.get(), arrays.x.get(), n)) {
      case kRisolto:
        stampa(arrays.x.get(), n);
        break;
      case kInfiniteSoluzioni:
        std::cout << "\nIl sistema ha infinite soluzioni.\n\n";
        break;
      case kNessunaSoluzione:
        std::cout << "\nIl sistema non ha soluzioni.\n\n";
        break;
      default:
        return uscitaErrore(platform, "risolvi");
    }
  }
}
