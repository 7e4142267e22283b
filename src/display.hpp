// Display: the system drawn between box brackets, and the list of unknowns.
// Text is written in code page 850.
#pragma once

// Draws A x = b (n >= 1) on standard output; ends with a line feed, unflushed.
void stampa(double* a, double* b, int n);

// Lists x0 ... x(n-1), one per line, then an empty line; flushes.
void stampa(double* x, int n);
