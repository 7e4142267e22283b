// cramer: solves square linear systems A x = b by Cramer's rule, in Italian,
// one value per console line.
#include <cstdlib>
#include <iostream>
#include <string>

#include "control.hpp"
#include "opzioni.hpp"
#include "platform.hpp"

int main(int argc, char** argv) {
  Opzioni options;
  std::string problem;
  Comando command = leggiOpzioni(argc, argv, &options, &problem);
  if (command == Comando::errore) {
    std::cerr << "cramer: " << problem << "\n"
              << "Usa 'cramer --help' per l'elenco delle opzioni.\n";
    return 2;
  }
  Console console;
  if (command == Comando::aiuto) {
    std::cout << kAiuto;
    return 0;
  }
  if (command == Comando::versione) {
    std::cout << "cramer " CRAMER_VERSION "\n";
    return 0;
  }
  // Read once: the tests of the progress line set it to 0, so that the line
  // shows however fast the machine solves.
  options.ritardoAvanzamento =
      ritardoAvanzamento(std::getenv("CRAMER_RITARDO_AVANZAMENTO"), options.ritardoAvanzamento);
  PiattaformaReale platform;
  return dialogo(platform, options);
}
