// cramer: solves square linear systems A x = b by Cramer's rule, in Italian,
// one value per console line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "control.hpp"
#include "opzioni.hpp"
#include "platform.hpp"
#include "scheda.hpp"

int main(int argc, char** argv) {
  Opzioni options;
  std::string problem;
  Comando command = leggiOpzioni(argc, argv, &options, &problem);
  if (command == Comando::errore) {
    std::cerr << "cramer: " << problem << "\n"
              << "Usa 'cramer --help' per l'elenco delle opzioni.\n";
    return 2;
  }
  // A worksheet is UTF-8 text of its own, written without the dialogue's console.
  if (command == Comando::scheda) {
    PiattaformaReale platform;
    return scheda(platform, options);
  }
  // The copy of --salva, opened before anything is read: a file that cannot
  // be written is a mistake of the command line. Binary: LF line ends on
  // every system.
  std::ofstream copy;
  Destinazione to_copy;
  if (command == Comando::dialogo && !options.salva.empty()) {
    copy.open(options.salva, std::ios::binary | std::ios::trunc);
    if (!copy) {
      std::cerr << "cramer: impossibile scrivere '" << options.salva << "'\n";
      return 2;
    }
    to_copy = [&copy](const char* bytes, std::size_t size) {
      copy.write(bytes, static_cast<std::streamsize>(size));
    };
  }
  int status;
  {
    // --help and --version in UTF-8 where the locale says so; the dialogue
    // where --utf8 asks (a terminal gets it anyway).
    bool informative = command != Comando::dialogo;
    bool utf8 = options.utf8 || (informative && ambienteUtf8());
    Console console(to_copy, utf8);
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
    status = dialogo(platform, options);
  }
  // The console has written out the rest; a copy that lost some is a failure.
  if (copy.is_open() && !copy.flush()) {
    std::cerr << "cramer: impossibile scrivere '" << options.salva << "'\n";
    return 1;
  }
  return status;
}
