#include "dialogo.hpp"

#include <iostream>
#include <ostream>

#include "console.hpp"
#include "display.hpp"
#include "esito.hpp"

namespace {

constexpr std::string_view kInputTerminato =
    "\nInput terminato prima di aver inserito tutti i valori.\n";

}  // namespace

// A prompt goes into the output's block, where the read that follows finds
// it: on a terminal or a pipe the console writes it out before waiting.
Scrittura* DialogoTesto::richieste() {
  if (!std::cout.good() || std::cout.rdbuf() != buffer_ || !scrittura_) {
    buffer_ = std::cout.rdbuf();
    scrittura_.emplace(std::cout);
  }
  return &*scrittura_;
}

void DialogoTesto::chiedi(std::string_view richiesta) { *richieste() << richiesta; }

void DialogoTesto::rifiuta(std::string_view rifiuto) { std::cout << rifiuto; }

void DialogoTesto::inputTerminato() { std::cout << kInputTerminato; }

void DialogoTesto::scrivi(std::string_view testo) { std::cout << testo; }

void DialogoTesto::disegna(const double* a, const double* b, int n, bool allineato) {
  if (allineato) {
    stampaAllineato(a, b, n);
  } else {
    stampa(a, b, n);
  }
}

void DialogoTesto::disegna(const Razionale* a, const Razionale* b, int n) { stampa(a, b, n); }

void DialogoTesto::disegna(const std::string* a, const std::string* b, int n) { stampa(a, b, n); }

void DialogoTesto::memoriaInsufficiente() { std::cout << kMemoriaInsufficiente; }

void DialogoTesto::matriceAssente(const void* indirizzo) {
  std::cout << "Indirizzo = " << indirizzo << std::endl;
  memoriaInsufficiente();
}

// Out before the pause, which may wait for a key: the user must see why.
void DialogoTesto::errore(const char* fase) {
  std::cout << "Errore nella funzione \"" << fase << "\". "
            << "Il programma verr\x85 terminato.\n"
            << std::flush;
}

void DialogoTesto::pausa(Piattaforma& piattaforma) { piattaforma.pausa(); }

void DialogoMuto::rifiuta(std::string_view) {
  if (stato_ != StatoInput::terminato) stato_ = StatoInput::valoreNonValido;
}
