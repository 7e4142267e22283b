// The names a working gives what it speaks of. The dialogue's own: x0, D0,
// A0, b(0), M0, rows and columns counted from 0. A textbook's, which the
// worksheets' key uses: x, y, z (x₁ … xₙ beyond three unknowns), Dx or D₁,
// Ax or A₁, b₁, M₁, rows and columns counted from 1.
#pragma once

#include <cstddef>
#include <string>

enum class Notazione { programma, libro };

// Names are code page 850 text, which has no subscripts: a textbook's
// subscript digit is this byte and the digit, which only a UTF-8 writer
// turns into the character (utf8Libro).
inline constexpr char kPedice = '\x1f';

// The columns a working's text takes: a byte each, a subscript and its
// mark one.
std::size_t colonne(const std::string& text);

// Unknown j of n; the determinant and the Cramer matrix of column k of n.
std::string nomeIncognita(Notazione notazione, std::size_t j, std::size_t n);
std::string nomeDeterminante(Notazione notazione, std::size_t k, std::size_t n);
std::string nomeMatrice(Notazione notazione, std::size_t k, std::size_t n);

// "la colonna 0" or "la colonna di x": column k of n named in a sentence.
std::string nomeColonna(Notazione notazione, std::size_t k, std::size_t n);

// Known term i; a row's or a column's number; minor c of a first-row
// expansion, `lettera` its letter (M, N).
std::string nomeNoto(Notazione notazione, std::size_t i);
std::string indice(Notazione notazione, std::size_t i);
std::string nomeMinore(Notazione notazione, const std::string& lettera, std::size_t c);
// The minor without row i and column j: "M(1,0)", or M with i and j as
// subscripts.
std::string nomeMinore(Notazione notazione, const std::string& lettera, std::size_t i, std::size_t j);

// Appends the UTF-8 form of a working's text in code page 850, its
// subscript marks turned into subscript digits.
void utf8Libro(const std::string& text, std::string& out);
