// cramer: solves square linear systems A x = b by Cramer's rule, in Italian,
// one value per console line.
#include "control.hpp"
#include "platform.hpp"

int main() {
  Console console;
  PiattaformaReale platform;
  return dialogo(platform);
}
