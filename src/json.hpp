// A small JSON writer for --json: objects, lists, strings, whole numbers and
// reals, written compactly into a string, one value after another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Builds one JSON text in `out`. Each value, and each key in an object, is
// preceded by its comma where one is due; the caller opens and closes
// objects and lists in pairs and gives a key before each value in an object.
class ScrittoreJson {
 public:
  explicit ScrittoreJson(std::string& out) : out_(out) {}

  void apriOggetto() { apri('{'); }
  void chiudiOggetto() { chiudi('}'); }
  void apriLista() { apri('['); }
  void chiudiLista() { chiudi(']'); }

  // The key of the next value in an object.
  void chiave(std::string_view name);

  // `bytes` as a string, escaped as stringa() says.
  void testo(std::string_view bytes);
  void intero(long long value);
  // A whole number of any size, given by its decimal digits (a minus sign
  // before them if negative), written as it is.
  void cifre(std::string_view digits);
  void booleano(bool value);
  void nullo();
  // A finite real as the shortest number that reads back to it; "nan",
  // "inf" or "-inf", as strings, for the others.
  void reale(double value);

 private:
  void valore();
  void apri(char bracket);
  void chiudi(char bracket);

  std::string& out_;
  std::vector<bool> primo_;  // per open object or list: no value in it yet
  bool dopo_chiave_ = false;
};

// Appends `bytes` as a JSON string in ASCII, quotes included: quote and
// backslash escaped, control characters as \n, \t ... or \u00XX, each
// character of well-formed UTF-8 as \uXXXX (two past U+FFFF), and every
// other byte as \uXXXX of the character it stands for in code page 850,
// the program's own.
void stringaJson(std::string_view bytes, std::string& out);
