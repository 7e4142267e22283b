#include "scheda.hpp"

#include <fstream>
#include <iostream>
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
std::string inParametri(const Lineare& form) {
  std::string text;
  std::string working = testoLineare(form);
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
std::string rispostaParametrica(const Esercizio& exercise, const DiscussioneParametrica& d) {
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
              inParametri(general.incognite[static_cast<std::size_t>(j)]);
    }
    text += ";";
  }
  text.back() = '.';
  return text + "\n";
}

// What a student should find, in the sheet's names.
std::string risposta(const Esercizio& exercise, const SoluzioneEsercizio& solution) {
  if (solution.parametrica) return rispostaParametrica(exercise, *solution.parametrica);
  const int n = exercise.n;
  std::string text = "Risposta: ";
  if (solution.esito == Esito::unaSoluzione) {
    for (int j = 0; j < n; ++j) {
      text += (j > 0 ? ", " : "") + incognita(j, n) + " = " +
              numero(solution.x[static_cast<std::size_t>(j)]);
    }
    return text + ".\n";
  }
  const Discussione& d = *solution.discussione;
  if (solution.esito == Esito::nessunaSoluzione) {
    return text + "il sistema \u00e8 impossibile (rango(A) = " + std::to_string(d.rango_a) +
           ", rango(A|b) = " + std::to_string(d.rango_ab) + ").\n";
  }
  text += "il sistema \u00e8 indeterminato (rango(A) = rango(A|b) = " + std::to_string(d.rango_a) +
          "); ";
  const SoluzioneGenerale& general = *d.generale;
  std::vector<std::string> names;
  for (std::size_t j = 0; j < general.parametri.size(); ++j) {
    names.push_back(nomeParametro(j, general.parametri.size()));
  }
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
            inParametri(general.incognite[static_cast<std::size_t>(j)]);
  }
  return text + ".\n";
}

std::string sistema(const Esercizio& exercise) {
  std::string text;
  for (int i = 0; i < exercise.n; ++i) text += "  " + equazione(exercise, i) + "\n";
  return text;
}

}  // namespace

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

std::string testoScheda(const std::vector<Esercizio>& sheet, const std::string& comando) {
  const bool parametric = !sheet.empty() && sheet[0].tipo == Tipo::parametrico;
  std::string text = "Esercizi sui sistemi lineari (" + comando + ")\n\n" +
                     (parametric ? "Discuti al variare del parametro reale k e risolvi con la "
                                   "regola di Cramer.\n"
                                 : "Risolvi, se possibile, con la regola di Cramer.\n");
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    text += "\nEsercizio " + std::to_string(k + 1) + ".\n" + sistema(sheet[k]);
  }
  return text;
}

std::string testoChiave(const std::vector<Esercizio>& sheet,
                        const std::vector<SoluzioneEsercizio>& solutions,
                        const std::string& comando) {
  std::string text = "Chiave degli esercizi (" + comando + ")\n";
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    text += "\nEsercizio " + std::to_string(k + 1) + ".\n" + sistema(sheet[k]) +
            "\nSvolgimento:";
    utf8Libro(solutions[k].svolgimento, text);
    if (!text.ends_with("\n\n")) text += '\n';
    text += risposta(sheet[k], solutions[k]);
  }
  return text;
}

std::string jsonScheda(const std::vector<Esercizio>& sheet,
                       const std::vector<SoluzioneEsercizio>& solutions, std::uint64_t seme) {
  std::string text;
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    const Esercizio& exercise = sheet[k];
    const auto n = static_cast<std::size_t>(exercise.n);
    text += "{\"numero\":" + std::to_string(k + 1) + ",\"n\":" + std::to_string(n) +
            ",\"tipo\":\"" + std::string(nomeTipo(exercise.tipo)) +
            "\",\"seme\":" + std::to_string(seme) + ",\"A\":[";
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

int scheda(Piattaforma& platform, const Opzioni& options) {
  // A seed drawn short enough to be typed again from the header.
  std::uint64_t seme = options.seme ? *options.seme : std::random_device{}() % 999999 + 1;
  std::ofstream key;
  if (!options.chiave.empty()) {
    key.open(options.chiave, std::ios::binary | std::ios::trunc);
    if (!key) {
      std::cerr << "cramer: impossibile scrivere '" << options.chiave << "'\n";
      return 2;
    }
  }
  std::string comando = "cramer --genera " + std::to_string(options.esercizi) + " --dimensione " +
                        std::to_string(options.dimensione) + " --tipo " +
                        std::string(nomeTipo(options.tipo)) + " --seme " + std::to_string(seme);
  std::vector<Esercizio> sheet =
      generaEsercizi(options.esercizi, options.dimensione, options.tipo, seme);
  std::vector<SoluzioneEsercizio> solutions;
  if (options.json || key.is_open()) {
    for (const Esercizio& exercise : sheet) {
      auto solution = exercise.tipo == Tipo::parametrico
                          ? risolviEsercizio(exercise.n, exercise.ak, exercise.bk)
                          : risolviEsercizio(platform, exercise.n, exercise.a, exercise.b);
      if (!solution) {
        std::cerr << "cramer: memoria insufficiente\n";
        return 1;
      }
      solutions.push_back(std::move(*solution));
    }
  }
  scriviUtf8(options.json ? jsonScheda(sheet, solutions, seme) : testoScheda(sheet, comando));
  if (key.is_open()) {
    key << testoChiave(sheet, solutions, comando);
    if (!key.flush()) {
      std::cerr << "cramer: impossibile scrivere '" << options.chiave << "'\n";
      return 1;
    }
  }
  return 0;
}
