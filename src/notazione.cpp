/*
 * Builds the names and numbers a working prints, in one of two notations: the program's, counted
 * from 0, or a textbook's, counted from 1 with letters or subscripts. Callers pass indices from 0
 * in both. Subscripts travel as a mark byte before each digit, which colonne leaves out of the
 * width and utf8Libro turns into real characters at output.
 */
#include "notazione.hpp"

#include <algorithm>

#include "console.hpp"

namespace {

// "₁₂" as marks: each digit after kPedice.
std::string pedice(std::size_t number) {
  std::string text;
  for (char digit : std::to_string(number)) {
    text += kPedice;
    text += digit;
  }
  return text;
}

}  // namespace

std::size_t colonne(const std::string& text) {
  // Only the marks are taken off: x with subscript 12 is five bytes, two of them marks, so three
  // columns.
  return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), kPedice));
}

std::string nomeIncognita(Notazione notazione, std::size_t j, std::size_t n) {
  if (notazione == Notazione::programma) return "x" + std::to_string(j);
  // Needs j below n: with n = 3, j = 2 gives z.
  if (n <= 3) return std::string(1, "xyz"[j]);
  return "x" + pedice(j + 1);
}

std::string nomeDeterminante(Notazione notazione, std::size_t k, std::size_t n) {
  if (notazione == Notazione::programma) return "D" + std::to_string(k);
  // Beyond three unknowns the subscript goes straight on the D: going through nomeIncognita would
  // put an x in between.
  return "D" + (n <= 3 ? nomeIncognita(notazione, k, n) : pedice(k + 1));
}

std::string nomeMatrice(Notazione notazione, std::size_t k, std::size_t n) {
  if (notazione == Notazione::programma) return "A" + std::to_string(k);
  return "A" + (n <= 3 ? nomeIncognita(notazione, k, n) : pedice(k + 1));
}

std::string nomeColonna(Notazione notazione, std::size_t k, std::size_t n) {
  if (notazione == Notazione::programma) return "la colonna " + std::to_string(k);
  return "la colonna di " + nomeIncognita(notazione, k, n);
}

std::string nomeNoto(Notazione notazione, std::size_t i) {
  if (notazione == Notazione::programma) return "b(" + std::to_string(i) + ")";
  return "b" + pedice(i + 1);
}

std::string indice(Notazione notazione, std::size_t i) {
  return std::to_string(notazione == Notazione::programma ? i : i + 1);
}

std::string nomeMinore(Notazione notazione, const std::string& lettera, std::size_t c) {
  if (notazione == Notazione::programma) return lettera + std::to_string(c);
  return lettera + pedice(c + 1);
}

std::string nomeMinore(Notazione notazione, const std::string& lettera, std::size_t i, std::size_t j) {
  if (notazione == Notazione::programma) {
    return lettera + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
  }
  return lettera + pedice(i + 1) + pedice(j + 1);
}

void utf8Libro(const std::string& text, std::string& out) {
  std::size_t from = 0;
  // A mark that ends the text has no digit after it: the loop stops there and the tail goes to
  // appendUtf8 as it is.
  for (std::size_t at = text.find(kPedice); at != std::string::npos && at + 1 < text.size();
       at = text.find(kPedice, from)) {
    appendUtf8(text.data() + from, at - from, out);
    // The subscript digits follow one another from U+2080.
    out += "\xe2\x82";
    // The third byte of the character: for the digit 3, 0x80 + 3 = 0x83, after the two bytes just
    // added. What follows a mark must be a decimal digit.
    out += static_cast<char>(0x80 + (text[at + 1] - '0'));
    from = at + 2;
  }
  appendUtf8(text.data() + from, text.size() - from, out);
}
