// Display: the system drawn between box brackets, matrices drawn alike, and
// the list of unknowns. Text is written in code page 850.
#pragma once

#include <iosfwd>
#include <string>

#include "razionale.hpp"

// Draws A x = b (n >= 1) on standard output; ends with a line feed, unflushed.
// The exact one pads each column with tabs to its widest entry, so that its
// brackets stay straight whatever the lengths (tab stops every 8 columns);
// where the entries fit their tab stops it is the same bytes as the other.
void stampa(const double* a, const double* b, int n);
void stampa(const Razionale* a, const Razionale* b, int n);
// The exact one on `out`, as the working draws a system.
void stampa(std::ostream& out, const Razionale* a, const Razionale* b, int n);

// A system whose entries are texts already (polynomials in a parameter),
// drawn as the exact one is.
void stampa(const std::string* a, const std::string* b, int n);

// The real system drawn as the exact one is: each column padded to its
// widest entry, as the matrices of the worked solution are drawn.
void stampaAllineato(const double* a, const double* b, int n);

// Lists x0 ... x(n-1), one per line, then an empty line; flushes.
void stampa(const double* x, int n);
void stampa(const Razionale* x, int n);

// Draws the n x n matrix a (n >= 1) on `out` between box brackets, padded as
// the exact system; each line ends with a line feed, unflushed.
void stampaMatrice(std::ostream& out, const double* a, int n);
void stampaMatrice(std::ostream& out, const Razionale* a, int n);
