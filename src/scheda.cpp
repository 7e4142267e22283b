#include "scheda.hpp"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <new>
#include <random>
#include <string_view>

#include "console.hpp"
#include "esatto.hpp"
#include "json.hpp"
#include "notazione.hpp"
#include "svolgimento.hpp"

namespace {

constexpr std::string_view kMeno = "\u2212";  // the minus sign a textbook prints

// A program's text with the minus sign a textbook prints.
std::string conMeno(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '-') {
      shown += kMeno;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The name of unknown j of n in the sheet: x, y, z up to n = 3, else x₁ … xₙ.
std::string incognita(int j, int n) {
  std::string name;
  utf8Libro(nomeIncognita(Notazione::libro, static_cast<std::size_t>(j),
                          static_cast<std::size_t>(n)), name);
  return name;
}

std::string polinomio(const Polinomio& p) { return conMeno(testoPolinomio(p, 'k')); }

// A value of the key: an integer or a reduced fraction, with the minus sign.
std::string numero(const Razionale& value) { return conMeno(testoEsatto(value)); }

// An unknown in the parameters as the working writes it ("2 - 3t + s",
// "3/2\xFAt"), in UTF-8 with the minus sign.
std::string inParametri(const Lineare& form, const std::vector<std::string>& nomi) {
  std::string text;
  std::string working = testoLineare(form, nomi);
  appendUtf8(working.data(), working.size(), text);
  return conMeno(text);
}

// A reduced fraction of polynomials: "1/(k + 1)", "(k − 2)/(k^2 − 2)", "k/2",
// "(k − 60)/5".
std::string frazione(const Frazione& x) {
  // Bare only a number, or k alone: 5k after a slash would read as 5·k.
  auto operand = [](const Polinomio& p) {
    std::string text = polinomio(p);
    bool bare = p.grado() <= 0 || text == "k";
    return bare && text.find('/') == std::string::npos ? text : "(" + text + ")";
  };
  const Polinomio& below = x.denominatore;
  if (below.grado() == 0 && below.guida() == 1) return polinomio(x.numeratore);
  return operand(x.numeratore) + "/" + operand(below);
}

// A system with k: the answer for every k but the critical ones, then each.
std::string rispostaParametrica(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  const DiscussioneParametrica& d = *solution.parametrica;
  const int n = exercise.n;
  std::string text = "Risposta: per ";
  const std::vector<Razionale>& critical = d.fattori.radici;
  for (std::size_t i = 0; i < critical.size(); ++i) {
    text += (i == 0 ? "" : " e ") + std::string("k \u2260 ") + numero(critical[i]);
  }
  text += " il sistema \u00e8 determinato:\n  ";
  for (int j = 0; j < n; ++j) {
    text += (j > 0 ? ", " : "") + incognita(j, n) + " = " +
            frazione(d.incognite[static_cast<std::size_t>(j)]);
  }
  text += ";";
  for (const CasoCritico& c : d.casi) {
    const Discussione& w = c.discussione;
    text += "\n  per k = " + numero(c.k) + " \u00e8 ";
    if (w.rango_a != w.rango_ab) {
      text += "impossibile;";
      continue;
    }
    const SoluzioneGenerale& general = *w.generale;
    text += "indeterminato: ";
    for (int j = 0; j < n; ++j) {
      text += (j > 0 ? ", " : "") + incognita(j, n) + " = " +
              inParametri(general.incognite[static_cast<std::size_t>(j)], general.nomi);
    }
    text += ";";
  }
  text.back() = '.';
  return text + "\n";
}

// A determined system: its unknowns.
std::string rispostaDeterminata(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  assert(solution.esito == Esito::unaSoluzione);
  const int n = exercise.n;
  std::string text = "Risposta: ";
  for (int j = 0; j < n; ++j) {
    text += (j > 0 ? ", " : "") + incognita(j, n) + " = " +
            numero(solution.x[static_cast<std::size_t>(j)]);
  }
  return text + ".\n";
}

// An impossible system: the ranks that say so.
std::string rispostaImpossibile(const Esercizio&, const SoluzioneEsercizio& solution) {
  assert(solution.esito == Esito::nessunaSoluzione);
  const Discussione& d = *solution.discussione;
  return "Risposta: il sistema \u00e8 impossibile (rango(A) = " + std::to_string(d.rango_a) +
         ", rango(A|b) = " + std::to_string(d.rango_ab) + ").\n";
}

// An indeterminate system: its rank and its general solution.
std::string rispostaIndeterminata(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  assert(solution.esito == Esito::infiniteSoluzioni);
  const int n = exercise.n;
  const Discussione& d = *solution.discussione;
  std::string text = "Risposta: il sistema \u00e8 indeterminato (rango(A) = rango(A|b) = " +
                     std::to_string(d.rango_a) + "); ";
  const SoluzioneGenerale& general = *d.generale;
  const std::vector<std::string>& names = general.nomi;
  if (names.size() == 1) {
    text += "per ogni " + names[0] + " reale:\n  ";
  } else {
    text += "per ogni valore reale di ";
    for (std::size_t j = 0; j < names.size(); ++j) {
      text += (j == 0 ? "" : j + 1 == names.size() ? " e " : ", ") + names[j];
    }
    text += ":\n  ";
  }
  for (int j = 0; j < n; ++j) {
    text += (j > 0 ? ", " : "") + incognita(j, n) + " = " +
            inParametri(general.incognite[static_cast<std::size_t>(j)], general.nomi);
  }
  return text + ".\n";
}

// The solvers of the table: a system of whole numbers, one with k.
std::optional<SoluzioneEsercizio> risolviNumerico(Piattaforma& platform,
                                                  const Esercizio& exercise, SceltaMetodo metodo) {
  return risolviEsercizio(platform, exercise.n, exercise.a, exercise.b, metodo);
}

std::optional<SoluzioneEsercizio> risolviParametrico(Piattaforma&, const Esercizio& exercise,
                                                     SceltaMetodo metodo) {
  return risolviEsercizio(exercise.n, exercise.ak, exercise.bk, metodo);
}

// The kinds of exercise, in the order of Tipo; misto has no row.
constexpr TipoEsercizio kTipi[] = {
    {Tipo::determinato, generaDeterminato, risolviNumerico, rispostaDeterminata},
    {Tipo::impossibile, generaImpossibile, risolviNumerico, rispostaImpossibile},
    {Tipo::indeterminato, generaIndeterminato, risolviNumerico, rispostaIndeterminata},
    {Tipo::parametrico, generaParametrico, risolviParametrico, rispostaParametrica},
};

// What a student should find, as its kind writes it.
std::string risposta(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  return tipoEsercizio(exercise.tipo).risposta(exercise, solution);
}

Generatore generatore(Tipo tipo) { return tipoEsercizio(tipo).genera; }

std::string sistema(const Esercizio& exercise) {
  std::string text;
  for (int i = 0; i < exercise.n; ++i) text += "  " + equazione(exercise, i) + "\n";
  return text;
}

}  // namespace

const TipoEsercizio& tipoEsercizio(Tipo tipo) {
  const TipoEsercizio* row =
      std::find_if(std::begin(kTipi), std::end(kTipi),
                   [tipo](const TipoEsercizio& t) { return t.tipo == tipo; });
  assert(row != std::end(kTipi));
  return *row;
}

std::optional<std::vector<std::vector<Esercizio>>> generaVersioni(const std::vector<Posto>& places,
                                                                  int versioni,
                                                                  std::uint64_t seme) {
  return generaVersioni(places, versioni, seme, generatore);
}

std::string equazione(const Esercizio& exercise, int i) {
  const int n = exercise.n;
  const bool parametric = exercise.tipo == Tipo::parametrico;
  std::string text;
  for (int j = 0; j < n; ++j) {
    const auto at = static_cast<std::size_t>(i * n + j);
    // Each term as a sign and what follows it: 3, k, 2k or (k + 1) before
    // the unknown; a coefficient 1 not written.
    bool negative = false;
    std::string size;
    if (parametric) {
      const Polinomio& p = exercise.ak[at];
      if (p.zero()) continue;
      bool monomial = p.grado() == 0 || (p.grado() == 1 && p.c[0] == 0);
      if (monomial) {
        negative = p.guida() < 0;
        Razionale magnitude = negative ? Razionale(-p.guida()) : p.guida();
        size = magnitude == 1 ? "" : testoEsatto(magnitude);
        if (p.grado() == 1) size += "k";
      } else {
        size = "(" + polinomio(p) + ")";
      }
    } else {
      int c = exercise.a[at];
      if (c == 0) continue;
      negative = c < 0;
      size = c == 1 || c == -1 ? "" : std::to_string(c < 0 ? -c : c);
    }
    if (text.empty()) {
      text = (negative ? std::string(kMeno) : "") + size + incognita(j, n);
    } else {
      text += (negative ? " " + std::string(kMeno) + " " : " + ") + size + incognita(j, n);
    }
  }
  const auto row = static_cast<std::size_t>(i);
  return text + " = " + (parametric ? polinomio(exercise.bk[row]) : numero(exercise.b[row]));
}

int punti(const Esercizio& exercise) {
  return exercise.n + (exercise.tipo == Tipo::determinato ? 0 : 1);
}

namespace {

constexpr std::size_t kColonne = 80;

// The columns a line of UTF-8 takes: one per character.
std::size_t colonne(std::string_view line) {
  std::size_t count = 0;
  for (char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Tabs as the blanks a terminal shows for them (to the next multiple of 8):
// the sheet and the key are plain text that prints the same anywhere.
std::string senzaTab(std::string_view text) {
  std::string out;
  std::size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    out += c;
    if (c == '\n') {
      column = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return out;
}

// The words of `text`, an equals sign kept with both its neighbours so
// that "k = 0" never breaks.
std::vector<std::string> parole(std::string_view text) {
  std::vector<std::string> words;
  bool glue = false;
  while (!text.empty()) {
    std::size_t blank = text.find(' ');
    std::string word(text.substr(0, blank));
    if (!word.empty()) {
      if (!words.empty() && (glue || word == "=")) {
        words.back() += " " + word;
      } else {
        words.push_back(word);
      }
      glue = word == "=";
    }
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return words;
}

// `prefix` and `text` in lines of at most 80 columns, broken at blanks,
// each line after the first indented by `indent` blanks; `fine` ends each
// line that goes on.
std::string aCapo(const std::string& prefix, std::string_view text, std::size_t indent,
                  std::string_view fine = "") {
  std::string out;
  std::string line = prefix;
  bool first = true;
  for (const std::string& word : parole(text)) {
    std::string joined = first ? line + word : line + " " + word;
    if (!first && colonne(joined) + fine.size() > kColonne) {
      out += line + std::string(fine) + "\n";
      line = std::string(indent, ' ') + word;
    } else {
      line = std::move(joined);
    }
    first = false;
  }
  return out + line + "\n";
}

// Each line of `text` within 80 columns: a longer one broken at blanks, its
// continuations four blanks further in than it (an answer's own lines go
// two in).
std::string entro80(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::size_t indent = line.find_first_not_of(' ');
    if (colonne(line) <= kColonne || indent == std::string_view::npos) {
      out += std::string(line) + "\n";
    } else {
      out += aCapo(std::string(indent, ' '), line.substr(indent), indent + 4);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

std::string titoloEsercizio(const Esercizio& exercise, std::size_t number, const Intestazione& head) {
  std::string title = "Esercizio " + std::to_string(number);
  if (head.punti) {
    int points = punti(exercise);
    title += " (" + std::to_string(points) + (points == 1 ? " punto)" : " punti)");
  }
  return title + ".\n";
}

std::string lettera(int fila) { return std::string(1, static_cast<char>('A' + fila)); }

// The answer on one line, as «Soluzioni in breve» lists it.
std::string breve(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  std::string text = risposta(exercise, solution);
  text = text.substr(std::string_view("Risposta: ").size());
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      if (i + 1 < text.size()) joined += ' ';
      continue;
    }
    joined += text[i];
  }
  return joined;
}

}  // namespace

std::string testoScheda(const std::vector<Esercizio>& sheet, const Intestazione& head) {
  std::size_t parametric = 0;
  int total = 0;
  for (const Esercizio& exercise : sheet) {
    parametric += exercise.tipo == Tipo::parametrico ? 1 : 0;
    total += punti(exercise);
  }
  std::string text = std::string(head.verifica ? "Verifica" : "Esercizi") + " sui sistemi lineari" +
                     (head.fila >= 0 ? ", fila " + lettera(head.fila) : "") + "\n\n" +
                     "Nome ______________________________  Classe __________  Data ______________\n\n";
  if (parametric == sheet.size()) {
    text += "Discuti al variare del parametro reale k e risolvi con la regola di Cramer.\n";
  } else {
    text += "Risolvi, se possibile, con la regola di Cramer.\n";
    if (parametric > 0) text += "Dove compare il parametro reale k, discuti al variare di k.\n";
  }
  if (head.punti) text += "Totale: " + std::to_string(total) + " punti.\n";
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    text += "\n" + titoloEsercizio(sheet[k], k + 1, head) + sistema(sheet[k]);
  }
  return text;
}

std::string testoChiave(const std::vector<std::vector<Esercizio>>& sheets,
                        const std::vector<std::vector<SoluzioneEsercizio>>& solutions,
                        const Intestazione& head, const std::string& comando) {
  const bool versions = sheets.size() > 1;
  // The command as a shell takes it, each line that goes on ending in \\.
  std::string text = std::string(head.verifica ? "Chiave della verifica\n" : "Chiave degli esercizi\n") +
                     aCapo("Comando: ", comando, 4, " \\");
  text += "\nSoluzioni in breve\n";
  for (std::size_t v = 0; v < sheets.size(); ++v) {
    if (versions) text += "Fila " + lettera(static_cast<int>(v)) + "\n";
    for (std::size_t k = 0; k < sheets[v].size(); ++k) {
      std::string number = "  " + std::to_string(k + 1) + ". ";
      text += aCapo(number, breve(sheets[v][k], solutions[v][k]), number.size());
    }
  }
  for (std::size_t v = 0; v < sheets.size(); ++v) {
    Intestazione own = head;
    own.fila = versions ? static_cast<int>(v) : -1;
    for (std::size_t k = 0; k < sheets[v].size(); ++k) {
      std::string title = titoloEsercizio(sheets[v][k], k + 1, own);
      if (versions) title = "Fila " + lettera(own.fila) + ", e" + title.substr(1);
      text += "\n" + title + sistema(sheets[v][k]) + "\nSvolgimento:";
      std::string working;
      utf8Libro(solutions[v][k].svolgimento, working);
      text += senzaTab(working);
      if (!text.ends_with("\n\n")) text += '\n';
      text += entro80(risposta(sheets[v][k], solutions[v][k]));
    }
  }
  return text;
}

std::string jsonScheda(const std::vector<Esercizio>& sheet,
                       const std::vector<SoluzioneEsercizio>& solutions, std::uint64_t seme,
                       const Intestazione& head) {
  std::string text;
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    const Esercizio& exercise = sheet[k];
    const auto n = static_cast<std::size_t>(exercise.n);
    text += "{\"numero\":" + std::to_string(k + 1) + ",\"fila\":\"" + lettera(std::max(head.fila, 0)) +
            "\",\"posto\":" + std::to_string(k + 1) + ",\"n\":" + std::to_string(n) +
            ",\"tipo\":\"" + std::string(nomeTipo(exercise.tipo)) +
            "\",\"seme\":" + std::to_string(seme);
    if (head.punti) text += ",\"punti\":" + std::to_string(punti(exercise));
    text += ",\"A\":[";
    // Whole numbers, or for a system with k the texts to type.
    const bool parametric = exercise.tipo == Tipo::parametrico;
    auto entry = [&](std::size_t at, bool term) {
      if (!parametric) return std::to_string(term ? exercise.b[at] : exercise.a[at]);
      std::string quoted;
      stringaJson(testoPolinomio(term ? exercise.bk[at] : exercise.ak[at], 'k'), quoted);
      return quoted;
    };
    for (std::size_t i = 0; i < n; ++i) {
      text += i == 0 ? "[" : ",[";
      for (std::size_t j = 0; j < n; ++j) text += (j == 0 ? "" : ",") + entry(i * n + j, false);
      text += "]";
    }
    text += "],\"b\":[";
    for (std::size_t i = 0; i < n; ++i) text += (i == 0 ? "" : ",") + entry(i, true);
    // The sheet's and the key's own sentences, for a page that typesets them.
    text += "],\"equazioni\":[";
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) text += ",";
      stringaJson(equazione(exercise, static_cast<int>(i)), text);
    }
    text += "],\"soluzione\":";
    std::string answer = risposta(exercise, solutions[k]);
    answer.pop_back();
    stringaJson(answer, text);
    text += ",\"risposta\":" + solutions[k].json + "}\n";
  }
  return text;
}

namespace {

// The command that makes the same sheet and key again.
std::string comandoDi(const Opzioni& options, std::uint64_t seme) {
  std::string command = "cramer --genera ";
  if (options.ricetta.empty()) {
    command += std::to_string(options.esercizi) + " --dimensione " + std::to_string(options.dimensione) +
               " --tipo " + std::string(nomeTipo(options.tipo));
  } else {
    command += "\"" + options.genera + "\"";
  }
  if (options.versioni > 1) command += " --versioni " + std::to_string(options.versioni);
  if (options.punti) command += " --punti";
  if (!options.nomeMetodo.empty()) command += " --metodo " + options.nomeMetodo;
  return command + " --seme " + std::to_string(seme);
}

}  // namespace

std::vector<Posto> postiScheda(const Opzioni& options, std::uint64_t seme) {
  // A mixed item's kinds in an order drawn apart from the exercises' own
  // draws, so that a plain kind's seed gives the exercises it always gave.
  Casuale order(seme ^ 0x6d6973746fu);
  if (options.ricetta.empty()) return posti(options.esercizi, options.dimensione, options.tipo, order);
  std::vector<Posto> places;
  for (const VoceRicetta& item : options.ricetta) {
    std::vector<Posto> some = posti(item.quanti, item.n, item.tipo, order);
    places.insert(places.end(), some.begin(), some.end());
  }
  return places;
}

namespace {

// The key's file, written whole and closed; false with errno set when it
// could not be.
bool scriviFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int saved = errno;
  bool closed = std::fclose(file) == 0;
  if (!written) errno = saved;
  return written && closed;
}

int schedaSenzaMemoria() {
  std::cerr << "cramer: memoria insufficiente per la scheda\n";
  return 1;
}

int schedaProtetta(Piattaforma& platform, const Opzioni& options) {
  const bool drawn = !options.seme;
  // A seed drawn short enough to be typed again.
  std::uint64_t seme = drawn ? std::random_device{}() % 999999 + 1 : *options.seme;
  // The sheet and the key in one file would leave only the one written last.
  if (!options.chiave.empty() && eUscitaStandard(options.chiave.c_str())) {
    std::cerr << "cramer: la chiave '" << options.chiave
              << "' e la scheda sarebbero lo stesso file: scegli un altro file per la chiave\n";
    return 2;
  }
  auto sheets = generaVersioni(postiScheda(options, seme), options.versioni, seme);
  if (!sheets) {
    std::cerr << "cramer: non ci sono abbastanza esercizi diversi per questa scheda ("
              << options.esercizi << (options.versioni > 1 ? " esercizi in ogni fila" : " esercizi")
              << "): chiedine meno\n";
    return 2;
  }
  const bool key = !options.chiave.empty();
  std::vector<std::vector<SoluzioneEsercizio>> solutions(sheets->size());
  if (options.json || key) {
    for (std::size_t v = 0; v < sheets->size(); ++v) {
      for (const Esercizio& exercise : (*sheets)[v]) {
        auto solution = tipoEsercizio(exercise.tipo).risolvi(platform, exercise, options.metodo);
        if (!solution) return schedaSenzaMemoria();
        solutions[v].push_back(std::move(*solution));
      }
    }
  }
  Intestazione head;
  head.verifica = options.versioni > 1 || options.punti;
  head.punti = options.punti;
  const std::string command = comandoDi(options, seme);
  // The key first: a key that cannot be written leaves no sheet without it.
  if (key && !scriviFile(options.chiave, testoChiave(*sheets, solutions, head, command))) {
    std::cerr << "cramer: impossibile scrivere '" << options.chiave << "': " << std::strerror(errno)
              << "\n";
    return 2;
  }
  std::string text;
  for (std::size_t v = 0; v < sheets->size(); ++v) {
    head.fila = sheets->size() > 1 ? static_cast<int>(v) : -1;
    if (options.json) {
      text += jsonScheda((*sheets)[v], solutions[v], seme, head);
    } else {
      // Each version on a page of its own when printed.
      text += (v > 0 ? "\f" : "") + testoScheda((*sheets)[v], head);
    }
  }
  scriviUtf8(text);
  // Without a key to carry it, the seed goes where the sheet's reader does not look.
  if (drawn && !key) std::cerr << "cramer: scheda del seme " << seme << " (con --seme " << seme
                               << " si rifa' la stessa)\n";
  return 0;
}

}  // namespace

int scheda(Piattaforma& platform, const Opzioni& options) {
  // Big numbers and lists grow as the exercises are made and solved: a
  // shortage anywhere is said on one line, never an abort.
  try {
    return schedaProtetta(platform, options);
  } catch (const std::bad_alloc&) {
    return schedaSenzaMemoria();
  }
}
