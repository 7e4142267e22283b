// Display: the system drawn between box brackets, the determinants of the
// step-by-step mode, and the list of unknowns. Text is written in code page 850.
#pragma once

#include "esatto.hpp"

// Draws A x = b (n >= 1) on standard output; ends with a line feed, unflushed.
void stampa(double* a, double* b, int n);
void stampa(Razionale* a, Razionale* b, int n);

// Lists x0 ... x(n-1), one per line, then an empty line; flushes.
void stampa(double* x, int n);
void stampa(Razionale* x, int n);

// After an empty line, "D = " and d[0] on a line of its own, then "Dk = " and
// d[k + 1] for each of the `count` determinants of Cramer's rule that follow.
void stampaDeterminanti(double* d, int count);
void stampaDeterminanti(Razionale* d, int count);
