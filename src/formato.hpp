// Reals as text: every real the program prints goes through scriviReale, so
// that all are written alike wherever they stand (exact values go through
// esatto.hpp's testoEsatto).
#pragma once

#include <cstddef>
#include <string>

// The room that scriviReale needs: any real as text, and the eight-byte
// stores that write it.
inline constexpr std::size_t kTestoReale = 32;

// Writes `value` at `text` (room for kTestoReale bytes) as the stream writes a
// real by default, six significant digits, every not-a-number as "-nan";
// returns the end of the text.
char* scriviReale(char* text, double value);

// A real as every real is written, as scriviReale writes it.
std::string testo(double value);

// The shortest text that reads back to the finite `value` (std::to_chars'
// own: "0.1", "1e+200", "-0"); "nan", "inf" or "-inf" for the others.
std::string testoBreve(double value);

// value * 2^esponente as a real is written; where that lies beyond the range
// of a real, with its true decimal exponent (1e-400), six significant digits.
std::string testo(double value, int esponente);

// Whether the finite value * 2^esponente, written as above, reads back as
// another number: its printed digits are only near it (a page writes ≈).
bool arrotondato(double value, int esponente);
