// Program control: the dialogue that asks for a dimension and runs one pass
// per system until the dimension 0.
#pragma once

#include "opzioni.hpp"
#include "platform.hpp"

// Runs the dialogue on the standard streams, in the modes of `options`;
// returns the exit status, 0 after the dimension 0 (or the end of input
// there), 1 after a stage failed. With --json it writes, instead of its
// text, one line of JSON per system, and one for a pass that failed.
int dialogo(Piattaforma& platform, const Opzioni& options = {});
