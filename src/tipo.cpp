/*
 * Turns a Tipo into its name and back, the spellings kept once, in nomeTipo, which tipoDi
 * searches.
 */
#include "tipo.hpp"

std::optional<Tipo> tipoDi(std::string_view name) {
  // A Tipo missing from this list would have a name but never be found by it.
  for (Tipo tipo : {Tipo::determinato, Tipo::impossibile, Tipo::indeterminato, Tipo::misto,
                    Tipo::parametrico}) {
    if (nomeTipo(tipo) == name) return tipo;
  }
  return std::nullopt;
}

std::string_view nomeTipo(Tipo tipo) {
  switch (tipo) {
    case Tipo::determinato:
      return "determinato";
    case Tipo::impossibile:
      return "impossibile";
    case Tipo::indeterminato:
      return "indeterminato";
    case Tipo::misto:
      return "misto";
    case Tipo::parametrico:
      return "parametrico";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}
