/*
 * Builds the program's JSON answers as strings, driving a ScrittoreJson through keys, values and
 * matching open and close calls in the order the text is to have. Small writers for a value, a
 * formula, a step, a minor or an expansion are called by the larger ones, and templates on the
 * number type let one body serve reals and fractions. One path answers a numeric solve, another a
 * system with a parameter, and two short ones report failures. Some missing parts are written as
 * null and others leave out their key, and a reader of the JSON depends on which.
 */
#include "risposta.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "discussione.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "formato.hpp"
#include "frasi.hpp"
#include "json.hpp"
#include "passi_parametro.hpp"

namespace {

// A real as the program prints it and as the number it is; times
// 2^esponente, which is written beside it, for a scaled solve's values.
// "approssimato" when the printed digits are not the number itself, so
// that a page writes ≈ before them.
void valore(ScrittoreJson& out, double value, int esponente = 0, bool negligible = false) {
  const std::string text = testo(value, esponente);
  out.apriOggetto();
  out.chiave("testo");
  out.testo(text);
  out.chiave("numero");
  out.reale(value);
  // A missing key stands for exponent 0. The two flags below follow the same habit: they are
  // written when true and left out when false.
  if (esponente != 0) {
    out.chiave("esponente");
    out.intero(esponente);
  }
  if (arrotondato(value, esponente)) {
    out.chiave("approssimato");
    out.booleano(true);
  }
  if (negligible) {
    out.chiave("trascurabile");
    out.booleano(true);
  }
  out.chiudiOggetto();
}


// An exact value, as the program prints it: the reduced fraction.
void valore(ScrittoreJson& out, const Razionale& value, int = 0) { out.testo(testo(value)); }

// A step's value, as the fields of values write it.
void valore(ScrittoreJson& out, const ValorePasso& v) {
  // The flag tells which fields of the step's value count: the real with its exponent and
  // negligible mark, or the exact fraction, which has neither.
  if (v.reale) {
    valore(out, v.numero, v.esponente, v.trascurabile);
  } else {
    valore(out, v.esatto);
  }
}

// A step's formula as its tree: {"nodo": "catena", "parti": [...],
// "relazioni": ["uguale", "circa"]}, {"nodo": "nome", "ruolo":
// "determinante", "indice": 0} (null for D itself), {"nodo": "valore", ...}.
void formula(ScrittoreJson& out, const Formula& f) {
  // These three tables are indexed by the enumerators' integer values, so their order must be that
  // of Nodo, Ruolo and Relazione. A new enumerator needs its word at the same position, or later
  // names shift and the last one reads past the end.
  static constexpr const char* kNodi[] = {
      "valore",  "nome",      "quoziente", "catena",  "somma",   "prodotto", "matrice", "lineare",
      "elenco",  "polinomio", "fattori",   "radice",  "sistema", "frase",    "sarrus",  "potenza"};
  static constexpr const char* kRuoli[] = {"incognita", "determinante", "minore", "orlato",
                                           "noto",      "libero",       "indice", "matrice",
                                           "colonna",   "rango",        "parametro", "ordinale"};
  static constexpr const char* kRelazioni[] = {"uguale", "circa", "quasi"};
  out.apriOggetto();
  out.chiave("nodo");
  out.testo(kNodi[static_cast<int>(f.nodo)]);
  switch (f.nodo) {
    case Nodo::valore:
      out.chiave("valore");
      valore(out, f.valore);
      break;
    case Nodo::nome:
      out.chiave("ruolo");
      out.testo(kRuoli[static_cast<int>(f.ruolo)]);
      // A free name is its text alone: the break leaves the switch before indice and funzione,
      // which the other roles go on to write.
      if (f.ruolo == Ruolo::libero) {
        out.chiave("nome");
        out.testo(f.testo);
        break;
      }
      if (f.ruolo == Ruolo::minore) {
        out.chiave("lettera");
        out.testo(std::string(1, f.lettera));
        // A minor of an expansion along any line: its row, then its column.
        if (f.colonna >= 0) {
          out.chiave("colonna");
          out.intero(f.colonna);
        }
      }
      out.chiave("indice");
      // A negative index means that the name has none, and is written as null so that the key is
      // still there.
      if (f.indice < 0) {
        out.nullo();
      } else {
        out.intero(f.indice);
      }
      if (f.funzione) {
        out.chiave("funzione");
        out.booleano(true);
      }
      break;
    // Every kind other than valore and nome writes its parts here, by recursion. A kind that has
    // no parts gets an empty list, so parti can be read without first checking the kind.
    default:
      out.chiave("parti");
      out.apriLista();
      for (const Formula& part : f.parti) formula(out, part);
      out.chiudiLista();
      break;
  }
  // The second pass adds the fields that belong to one kind alone. Kinds without a branch here,
  // such as quoziente or prodotto, are complete with their parts.
  if (f.nodo == Nodo::catena) {
    out.chiave("relazioni");
    out.apriLista();
    for (Relazione r : f.relazioni) out.testo(kRelazioni[static_cast<int>(r)]);
    out.chiudiLista();
    out.chiave("righe");
    out.booleano(f.righe);
  } else if (f.nodo == Nodo::somma) {
    out.chiave("meno");
    out.apriLista();
    // The flags are written as held, in the order of the sum's terms, and are not checked against
    // the number of parts.
    for (bool minus : f.meno) out.booleano(minus);
    out.chiudiLista();
  } else if (f.nodo == Nodo::matrice || f.nodo == Nodo::sarrus) {
    out.chiave("colonne");
    out.intero(f.colonne);
    if (f.nodo == Nodo::matrice) {
      out.chiave("barre");
      out.booleano(f.barre);
    }
    out.chiave("colorata");
    // A negative column stands for none, as with indice above.
    if (f.colorata < 0) {
      out.nullo();
    } else {
      out.intero(f.colorata);
    }
  } else if (f.nodo == Nodo::elenco) {
    out.chiave("congiunta");
    out.booleano(f.congiunta);
  } else if (f.nodo == Nodo::radice) {
    out.chiave("doppia");
    out.booleano(f.doppia);
  } else if (f.nodo == Nodo::sistema) {
    out.chiave("colonne");
    out.intero(f.colonne);
  } else if (f.nodo == Nodo::frase) {
    out.chiave("frase");
    out.testo(nomeFrase(f.frase));
  } else if (f.nodo == Nodo::polinomio && f.indice > 1) {
    // A factor of fattori, raised to its multiplicity.
    out.chiave("potenza");
    // A multiplicity of 1 is not written, so a factor without potenza counts once.
    out.intero(f.indice);
  }
  out.chiudiOggetto();
}

// Declared ahead because the two functions call each other: passo writes its details through
// passi, and passi writes each step through passo. The nesting ends at steps whose dettagli are
// empty.
void passi(ScrittoreJson& out, const std::vector<Passo>& steps);

// A step of the working: its id (null for a sentence alone), its
// sentence's name (or null) with its values, its formulas, the steps that
// work out its first formula, and whether it begins a paragraph.
void passo(ScrittoreJson& out, const Passo& step) {
  out.apriOggetto();
  out.chiave("id");
  if (step.id.empty()) {
    out.nullo();
  } else {
    out.testo(step.id);
  }
  out.chiave("frase");
  if (step.frase == nullptr) {
    out.nullo();
  } else {
    out.testo(nomeFrase(step.frase));
  }
  out.chiave("argomenti");
  out.apriLista();
  for (const Formula& f : step.argomenti) formula(out, f);
  out.chiudiLista();
  out.chiave("formule");
  out.apriLista();
  for (const Formula& f : step.formule) formula(out, f);
  out.chiudiLista();
  out.chiave("dettagli");
  passi(out, step.dettagli);
  out.chiave("stacco");
  out.booleano(step.stacco);
  // Written only when true, unlike stacco, which is there in both cases.
  if (step.svolto) {
    out.chiave("svolto");
    out.booleano(true);
  }
  // Only where it is not the first row's, so that those steps keep their keys.
  if (step.sommario != nullptr) {
    out.chiave("sommario");
    out.testo(nomeFrase(step.sommario));
  }
  out.chiudiOggetto();
}

void passi(ScrittoreJson& out, const std::vector<Passo>& steps) {
  out.apriLista();
  for (const Passo& step : steps) passo(out, step);
  out.chiudiLista();
}

// Each value as typed and as read.
template <typename Numero>
void voce(ScrittoreJson& out, std::string_view typed, const Numero& value) {
  out.apriOggetto();
  out.chiave("scritto");
  out.testo(typed);
  out.chiave("letto");
  // The overload follows from Numero: a real becomes an object with testo and numero, a fraction a
  // plain string.
  valore(out, value);
  out.chiudiOggetto();
}

// A determinant with its expansion along the first row: the value, then for each column the entry,
// its sign and its minor. The value, the entries and the minors each have an exponent of their
// own, since scaling the rows changes them by different powers of two.
template <typename Numero>
void sviluppo(ScrittoreJson& out, const Sviluppo<Numero>& expansion) {
  out.apriOggetto();
  out.chiave("valore");
  // Both overloads take an exponent so that this template compiles for either number type; the one
  // for fractions ignores it.
  valore(out, expansion.valore, expansion.esponente);
  out.chiave("termini");
  out.apriLista();
  for (std::size_t c = 0; c < expansion.voci.size(); ++c) {
    out.apriOggetto();
    out.chiave("voce");
    valore(out, expansion.voci[c], expansion.esponente_voci);
    out.chiave("segno");
    // The cofactor signs along the first row, with columns counted from 0: 1, -1, 1, -1.
    out.intero(c % 2 == 0 ? 1 : -1);
    out.chiave("minore");
    // There may be fewer minors than entries; a term without one still appears, with null in its
    // place.
    if (c < expansion.minori.size()) {
      valore(out, expansion.minori[c], expansion.esponente_minori);
    } else {
      out.nullo();
    }
    // At n = 4 the minor's own 2 x 2 minors, as the working takes them.
    if (expansion.sottominori.size() == 3 * expansion.voci.size()) {
      out.chiave("sottominori");
      out.apriLista();
      // Each term owns three consecutive values, so with four entries there are 12 in all and term
      // 2 takes those at 6, 7 and 8. The size test above keeps this index in range.
      for (std::size_t t = 0; t < 3; ++t) valore(out, expansion.sottominori[3 * c + t]);
      out.chiudiLista();
    }
    out.chiudiOggetto();
  }
  out.chiudiLista();
  out.chiudiOggetto();
}

// An exact value of the discussion, written as the mode writes its own:
// a fraction, or the real object of the nearest real.
template <typename Numero>
void esatto(ScrittoreJson& out, const Razionale& value) {
  // Decided at compile time. In real mode realeDi returns the significand and sets the exponent,
  // and both are passed on, so the output has the same shape as any other real.
  if constexpr (std::is_same_v<Numero, double>) {
    int esponente;
    double m = realeDi(value, &esponente);
    valore(out, m, esponente);
  } else {
    valore(out, value);
  }
}

// A linear form in the parameters: the constant, then the coefficients in the parameters' order.
// Numero appears in none of the arguments, so callers have to name it, as they do for esatto.
template <typename Numero>
void lineare(ScrittoreJson& out, const Lineare& form) {
  out.apriOggetto();
  out.chiave("costante");
  esatto<Numero>(out, form.costante);
  out.chiave("coefficienti");
  out.apriLista();
  for (const Razionale& c : form.coefficienti) esatto<Numero>(out, c);
  out.chiudiLista();
  out.chiudiOggetto();
}

void indici(ScrittoreJson& out, const std::vector<int>& values) {
  out.apriLista();
  for (int v : values) out.intero(v);
  out.chiudiLista();
}

// The terms of an expansion along the first row, as D's are written; each
// value by `write`.
template <typename Valore, typename Scrivi>
void terminiSviluppo(ScrittoreJson& out, const Sviluppo<Valore>& expansion, Scrivi write) {
  // Unlike sviluppo, this passes no exponents: the values are fractions or linear forms, and the
  // caller's function decides how each is written.
  out.apriLista();
  for (std::size_t c = 0; c < expansion.voci.size(); ++c) {
    out.apriOggetto();
    out.chiave("voce");
    write(expansion.voci[c]);
    out.chiave("segno");
    out.intero(c % 2 == 0 ? 1 : -1);
    out.chiave("minore");
    if (c < expansion.minori.size()) {
      write(expansion.minori[c]);
    } else {
      out.nullo();
    }
    out.chiudiOggetto();
  }
  out.chiudiLista();
}

// A minor of (A|b): where it lies, its value and, where worked, its terms.
template <typename Numero>
void minore(ScrittoreJson& out, const Minore& minor) {
  out.apriOggetto();
  out.chiave("righe");
  indici(out, minor.righe);
  out.chiave("colonne");
  indici(out, minor.colonne);
  out.chiave("valore");
  esatto<Numero>(out, minor.sviluppo.valore);
  // With no entries there is no expansion to show, and the key is left out rather than set to
  // null.
  if (!minor.sviluppo.voci.empty()) {
    out.chiave("termini");
    terminiSviluppo(out, minor.sviluppo,
                    [&](const Razionale& value) { esatto<Numero>(out, value); });
  }
  out.chiudiOggetto();
}

template <typename Numero>
void ranghi(ScrittoreJson& out, const Svolgimento<Numero>& working) {
  out.apriOggetto();
  out.chiave("A");
  out.intero(working.rango_a);
  out.chiave("Ab");
  out.intero(working.rango_ab);
  // Without a discussion the object holds the two ranks alone.
  if (working.discussione) {
    const Discussione& w = *working.discussione;
    out.chiave("minore_fondamentale");
    // At rank 0 every entry of A is zero, so there is no nonzero minor to show and the key holds
    // null.
    if (w.rango_a > 0) {
      minore<Numero>(out, w.fondamentale);
    } else {
      out.nullo();
    }
    out.chiave("orlati");
    out.apriLista();
    for (const Minore& minor : w.orlati) minore<Numero>(out, minor);
    out.chiudiLista();
  }
  out.chiudiOggetto();
}

// The parameters of a general solution: each its name and the unknown it
// stands for.
void parametri(ScrittoreJson& out, const std::vector<int>& incognite,
               const std::vector<std::string>& nomi) {
  // Writes its own key, so the caller must have an object open. The names are paired with the
  // unknowns by position and must be at least as many.
  out.chiave("parametri");
  out.apriLista();
  for (std::size_t f = 0; f < incognite.size(); ++f) {
    out.apriOggetto();
    out.chiave("nome");
    out.testo(nomi[f]);
    out.chiave("incognita");
    out.intero(incognite[f]);
    out.chiudiOggetto();
  }
  out.chiudiLista();
}

// The solutions of an indeterminate system in its parameters, and the
// reduced system that gives them.
template <typename Numero>
void soluzioneGenerale(ScrittoreJson& out, const Discussione& w) {
  // The caller must have checked that w.generale holds a value; it is dereferenced here without a
  // test.
  const SoluzioneGenerale& g = *w.generale;
  out.apriOggetto();
  parametri(out, g.parametri, g.nomi);
  out.chiave("espressioni");
  out.apriLista();
  for (const Lineare& x : g.incognite) lineare<Numero>(out, x);
  out.chiudiLista();
  out.chiave("sistema_ridotto");
  // With rank 0 no equation is left to solve and every unknown is free. This early return has to
  // close the outer object itself, as the end of the function does on the other path.
  if (w.rango_a == 0) {
    out.nullo();
    out.chiudiOggetto();
    return;
  }
  out.apriOggetto();
  out.chiave("righe");
  indici(out, w.fondamentale.righe);
  out.chiave("colonne");
  indici(out, w.fondamentale.colonne);
  out.chiave("termini_noti");
  out.apriLista();
  // The known terms are linear forms, not numbers, because the free unknowns have moved to the
  // right-hand side as parameters.
  for (const Lineare& t : g.termini) lineare<Numero>(out, t);
  out.chiudiLista();
  out.chiave("D");
  esatto<Numero>(out, w.fondamentale.sviluppo.valore);
  out.chiave("Dk");
  out.apriLista();
  for (std::size_t c = 0; c < g.dk.size(); ++c) {
    out.apriOggetto();
    out.chiave("incognita");
    // The determinants are in the order of the minor's columns: dk[c] belongs to the unknown whose
    // column is colonne[c], not to unknown c.
    out.intero(w.fondamentale.colonne[c]);
    out.chiave("valore");
    lineare<Numero>(out, g.dk[c].valore);
    if (!g.dk[c].voci.empty()) {
      out.chiave("termini");
      terminiSviluppo(out, g.dk[c], [&](const Lineare& value) { lineare<Numero>(out, value); });
    }
    out.chiudiOggetto();
  }
  out.chiudiLista();
  out.chiudiOggetto();
  out.chiudiOggetto();
}

const char* nomeEsito(Esito esito) {
  switch (esito) {
    case Esito::unaSoluzione:
      return "una_soluzione";
    case Esito::infiniteSoluzioni:
      return "infinite_soluzioni";
    case Esito::nessunaSoluzione:
      return "nessuna_soluzione";
    case Esito::fuoriIntervallo:
      return "fuori_intervallo";
    case Esito::quasiSingolare:
      return "quasi_singolare";
    case Esito::valoreFuoriIntervallo:
      return "valore_fuori_intervallo";
    case Esito::senzaMemoria:
      // Running out of memory has no word of its own here and falls through to the general one
      // below, the same that erroreJson writes.
      break;
  }
  return "errore";
}

// The whole answer of a numeric solve. The sections from D onwards depend on two things: whether a
// working was kept, and whether the outcome is a single solution.
template <typename Numero>
std::string risposta(const Risultato<Numero>& pass, const char* mode) {
  auto n = static_cast<std::size_t>(pass.n);
  std::string text;
  ScrittoreJson out(text);
  out.apriOggetto();
  out.chiave("n");
  out.intero(pass.n);
  out.chiave("modo");
  out.testo(mode);
  out.chiave("esito");
  out.testo(nomeEsito(pass.esito));
  // The texts as typed, laid out like the numbers: A by rows, then b. For n = 2 there are six,
  // with A at 0 to 3 and b at 4 and 5. They are views, so the storage behind pass.scritti must
  // outlive their use.
  std::vector<std::string_view> typed = pass.scritti->ultime(n * n + n);
  out.chiave("A");
  out.apriLista();
  for (std::size_t i = 0; i < n; ++i) {
    out.apriLista();
    for (std::size_t j = 0; j < n; ++j) voce(out, typed[i * n + j], pass.a[i * n + j]);
    out.chiudiLista();
  }
  out.chiudiLista();
  out.chiave("b");
  out.apriLista();
  for (std::size_t i = 0; i < n; ++i) voce(out, typed[n * n + i], pass.b[i]);
  out.chiudiLista();
  // Null when the solve kept no working. D is then null, while Dk and passi are empty lists.
  const Svolgimento<Numero>* working = pass.svolgimento ? &*pass.svolgimento : nullptr;
  out.chiave("D");
  if (working != nullptr) {
    sviluppo(out, working->d);
  } else {
    out.nullo();
  }
  out.chiave("Dk");
  out.apriLista();
  if (working != nullptr) {
    for (const Sviluppo<Numero>& dk : working->dk) sviluppo(out, dk);
  }
  out.chiudiLista();
  out.chiave("ranghi");
  // The ranks are written only when no Dk was expanded and rango_a is set; a negative rank counts
  // as unknown and gives null.
  if (working != nullptr && working->dk.empty() && working->rango_a >= 0) {
    ranghi(out, *working);
  } else {
    out.nullo();
  }
  // When there is no general solution the key is absent here, whereas the cases of a system with a
  // parameter write it as null.
  if (working != nullptr && working->discussione && working->discussione->generale) {
    out.chiave("soluzione_generale");
    soluzioneGenerale<Numero>(out, *working->discussione);
  }
  // The solution and the value of each equation are read for this outcome alone; for the others
  // both sections below are null.
  bool solved = pass.esito == Esito::unaSoluzione;
  out.chiave("incognite");
  if (solved) {
    out.apriLista();
    for (std::size_t k = 0; k < n; ++k) valore(out, pass.x[k]);
    out.chiudiLista();
  } else {
    out.nullo();
  }
  out.chiave("verifica");
  if (solved) {
    out.apriLista();
    for (int i = 0; i < pass.n; ++i) {
      const Numero& value = pass.equazioni[static_cast<std::size_t>(i)];
      out.apriOggetto();
      out.chiave("valore");
      valore(out, value);
      out.chiave("residuo");
      // The left side at the computed solution less the known term: 5 against 5 leaves 0. Naming
      // the type gives the calls below a plain number, whatever the subtraction itself yields.
      const Numero residual = value - pass.b[i];
      valore(out, residual);
      if (trascurabile(pass.a, pass.b, pass.x, n, static_cast<std::size_t>(i), residual)) {
        // This flag stands beside residuo in the equation's object, not inside the value, where
        // the overload for reals would put its own.
        out.chiave("trascurabile");
        out.booleano(true);
      }
      out.chiudiOggetto();
    }
    out.chiudiLista();
  } else {
    out.nullo();
  }
  out.chiave("passi");
  // The working, then a solved system's check.
  out.apriLista();
  if (working != nullptr) {
    for (const Passo& step : working->passi) passo(out, step);
    for (const Passo& step : working->verifica) passo(out, step);
  }
  out.chiudiLista();
  out.chiudiOggetto();
  text += '\n';
  return text;
}

// A polynomial as its coefficients, the lowest power first, each p/q.
void polinomio(ScrittoreJson& out, const Polinomio& p) {
  // The zero polynomial has no coefficients and gives an empty list; k^2 - 3/2k + 1 gives "1",
  // "-3/2", "1".
  out.apriLista();
  for (const Razionale& c : p.c) out.testo(testo(c));
  out.chiudiLista();
}

// The opening of a system with a parameter's object: n, the mode, the letter.
void intestazioneParametrica(ScrittoreJson& out, int n, char lettera) {
  // The object is left open on return: the caller adds its own keys and must close it.
  out.apriOggetto();
  out.chiave("n");
  out.intero(n);
  out.chiave("modo");
  out.testo("parametrico");
  out.chiave("parametro");
  out.testo(std::string(1, lettera));
}

void frazione(ScrittoreJson& out, const Frazione& x) {
  out.apriOggetto();
  out.chiave("numeratore");
  polinomio(out, x.numeratore);
  out.chiave("denominatore");
  polinomio(out, x.denominatore);
  out.chiudiOggetto();
}

// A number of Q(√d) as {"p", "q"}: p + q√d, each p/q.
void quadratico(ScrittoreJson& out, const Quadratico& x) {
  out.apriOggetto();
  out.chiave("p");
  out.testo(testo(x.a));
  out.chiave("q");
  out.testo(testo(x.b));
  out.chiudiOggetto();
}

// Each zero of a factor of degree 2, ascending: p, q and d of p + q√d, the
// factor with its multiplicity, the real nearest the zero, and the case
// there as `casi` gives a rational one's (the ranks without their minors,
// the solutions with numbers of Q(√d)).
void radiciIrrazionali(ScrittoreJson& out, const DiscussioneParametrica& d) {
  out.apriLista();
  for (const CasoIrrazionale& c : d.casi_irrazionali) {
    // A case refers to its factor by index, and segno picks which of that factor's two zeros it is
    // about.
    const FattoreQuadratico& f = d.fattori.quadratici[c.fattore];
    const Quadratico zero = zeroQuadratico(f, c.segno);
    const SistemaQuadratico& s = c.sistema;
    out.apriOggetto();
    out.chiave("p");
    out.testo(testo(zero.a));
    out.chiave("q");
    out.testo(testo(zero.b));
    out.chiave("d");
    // d is an integer of any size, so its decimal digits are handed over as text.
    out.cifre(f.d.str());
    out.chiave("fattore");
    polinomio(out, f.fattore);
    out.chiave("molteplicita");
    out.intero(f.molteplicita);
    out.chiave("reale");
    // The nearest reals are stored as a pair: index 0 goes with the negative sign, index 1 with
    // the positive.
    valore(out, f.vicini[c.segno < 0 ? 0 : 1]);
    out.chiave("esito");
    // The determinant is zero at this point, so a single solution is ruled out and comparing the
    // ranks is enough: equal means infinitely many, different means none.
    out.testo(s.rango_a == s.rango_ab ? "infinite_soluzioni" : "nessuna_soluzione");
    out.chiave("ranghi");
    out.apriOggetto();
    out.chiave("A");
    out.intero(s.rango_a);
    out.chiave("Ab");
    out.intero(s.rango_ab);
    out.chiudiOggetto();
    out.chiave("soluzione_generale");
    if (s.rango_a == s.rango_ab) {
      out.apriOggetto();
      // risolviQuadratico leaves nomi empty, so the names must have been filled in before this
      // call, one for each parameter.
      parametri(out, s.parametri, s.nomi);
      out.chiave("espressioni");
      out.apriLista();
      for (const std::vector<Quadratico>& x : s.incognite) {
        out.apriOggetto();
        out.chiave("costante");
        // Element 0 is the constant and element 1 + f the coefficient of parameter f; with two
        // parameters each unknown has three elements.
        quadratico(out, x[0]);
        out.chiave("coefficienti");
        out.apriLista();
        for (std::size_t j = 1; j < x.size(); ++j) quadratico(out, x[j]);
        out.chiudiLista();
        out.chiudiOggetto();
      }
      out.chiudiLista();
      out.chiudiOggetto();
    } else {
      out.nullo();
    }
    out.chiudiOggetto();
  }
  out.chiudiLista();
}

void voceParametrica(ScrittoreJson& out, std::string_view typed, const Polinomio& value) {
  out.apriOggetto();
  out.chiave("scritto");
  out.testo(typed);
  out.chiave("letto");
  polinomio(out, value);
  out.chiudiOggetto();
}

}  // namespace

std::string rispostaJson(const Risultato<double>& pass) { return risposta(pass, "reale"); }
std::string rispostaJson(const Risultato<Razionale>& pass) { return risposta(pass, "esatto"); }

std::string erroreJson(int n, const char* fase, bool input_finito) {
  std::string text;
  ScrittoreJson out(text);
  out.apriOggetto();
  out.chiave("n");
  out.intero(n);
  out.chiave("esito");
  out.testo("errore");
  out.chiave("fase");
  out.testo(fase);
  out.chiave("motivo");
  // Two causes are told apart: the input ended, or else memory ran out.
  out.testo(input_finito ? "input_terminato" : "memoria_insufficiente");
  out.chiudiOggetto();
  text += '\n';
  return text;
}

// The answer for a system with a parameter: the entries as polynomials, the discussion of D with
// its critical values and the case at each, then the steps. The arrays a and b hold n * n and n
// polynomials, A by rows, and casi holds the numeric workings in the order of d.casi.
std::string rispostaJson(const DiscussioneParametrica& d, const Testi& scritti, const Polinomio* a,
                         const Polinomio* b, int n, char lettera,
                         const std::vector<Svolgimento<Razionale>>& casi, SceltaMetodo metodo) {
  auto size = static_cast<std::size_t>(n);
  std::string text;
  ScrittoreJson out(text);
  intestazioneParametrica(out, n, lettera);
  std::vector<std::string_view> typed = scritti.ultime(size * size + size);
  out.chiave("A");
  out.apriLista();
  for (std::size_t i = 0; i < size; ++i) {
    out.apriLista();
    for (std::size_t j = 0; j < size; ++j) voceParametrica(out, typed[i * size + j], a[i * size + j]);
    out.chiudiLista();
  }
  out.chiudiLista();
  out.chiave("b");
  out.apriLista();
  for (std::size_t i = 0; i < size; ++i) voceParametrica(out, typed[size * size + i], b[i]);
  out.chiudiLista();
  out.chiave("discussione");
  out.apriOggetto();
  out.chiave("polinomio");
  polinomio(out, d.d);
  out.chiave("Dk");
  out.apriLista();
  for (const Polinomio& dk : d.dk) polinomio(out, dk);
  out.chiudiLista();
  out.chiave("identicamente_nullo");
  out.booleano(d.identicamente_nullo);
  // When D is zero for every value of the parameter, its zeros say nothing, so the ranks and
  // solutions that hold in general are given first.
  if (d.identicamente_nullo) {
    // The generic ranks, the minor that gives them, the solutions.
    out.chiave("ranghi");
    out.apriOggetto();
    out.chiave("A");
    out.intero(d.rango_a);
    out.chiave("Ab");
    out.intero(d.rango_ab);
    out.chiudiOggetto();
    out.chiave("minore");
    // An empty list of rows means that there is no minor to show, as at rank 0.
    if (d.generale && !d.generale->righe.empty()) {
      out.apriOggetto();
      out.chiave("righe");
      indici(out, d.generale->righe);
      out.chiave("colonne");
      indici(out, d.generale->colonne);
      out.chiave("valore");
      polinomio(out, d.generale->minore);
      out.chiudiOggetto();
    } else {
      out.nullo();
    }
    out.chiave("soluzione_generica");
    if (d.generale && !d.generale->incognite.empty()) {
      out.apriOggetto();
      // Here the parameters are two parallel lists, the unknowns and their names, not the list of
      // objects that parametri() writes elsewhere.
      out.chiave("parametri");
      indici(out, d.generale->parametri);
      out.chiave("nomi");
      out.apriLista();
      for (const std::string& name : d.generale->nomi) out.testo(name);
      out.chiudiLista();
      out.chiave("incognite");
      out.apriLista();
      for (const std::vector<Frazione>& x : d.generale->incognite) {
        out.apriLista();
        for (const Frazione& c : x) frazione(out, c);
        out.chiudiLista();
      }
      out.chiudiLista();
      out.chiudiOggetto();
    } else {
      out.nullo();
    }
  }
  const Fattorizzazione& f = d.fattori;
  // Zeros out of reach: nothing is said of them, nor of the cases.
  out.chiave("fuori_portata");
  out.booleano(!f.completa);
  // This path closes the discussion early, so valori_critici, casi and the other keys below are
  // absent, not empty. It still writes the steps and closes the outer object, as the end of the
  // function does.
  if (!f.completa) {
    out.chiudiOggetto();
    out.chiave("passi");
    passi(out, passiParametro(d, a, b, n, &casi, metodo));
    out.chiudiOggetto();
    return text + '\n';
  }
  // A determinant that is zero everywhere has no factorization, so costante, molteplicita and
  // resto are left out for it. The critical values are written either way.
  if (!d.identicamente_nullo) {
    out.chiave("costante");
    out.testo(testo(f.costante));
  }
  out.chiave("valori_critici");
  out.apriLista();
  for (const Razionale& r : f.radici) out.testo(testo(r));
  out.chiudiLista();
  if (!d.identicamente_nullo) {
    out.chiave("molteplicita");
    out.apriLista();
    for (int m : f.molteplicita) out.intero(m);
    out.chiudiLista();
    out.chiave("resto");
    polinomio(out, f.resto);
  }
  out.chiave("altri_zeri");
  out.apriLista();
  // These zeros are known only as reals, so they go out as real objects even though the rest of
  // this answer is exact.
  for (double r : f.altre_radici) valore(out, r);
  out.chiudiLista();
  out.chiave("radici_irrazionali");
  radiciIrrazionali(out, d);
  out.chiave("frazioni");
  out.apriLista();
  for (const Frazione& x : d.incognite) frazione(out, x);
  out.chiudiLista();
  out.chiave("casi");
  out.apriLista();
  for (std::size_t c = 0; c < d.casi.size(); ++c) {
    const Discussione& w = d.casi[c].discussione;
    out.apriOggetto();
    out.chiave("k");
    out.testo(testo(d.casi[c].k));
    out.chiave("esito");
    // D vanishes at each k listed here, so the ranks alone decide, as they do for the irrational
    // zeros.
    out.testo(w.rango_a == w.rango_ab ? "infinite_soluzioni" : "nessuna_soluzione");
    out.chiave("ranghi");
    ranghi(out, casi[c]);
    out.chiave("soluzione_generale");
    if (w.generale) {
      // The number type is named because a system with a parameter is worked in fractions
      // throughout.
      soluzioneGenerale<Razionale>(out, w);
    } else {
      out.nullo();
    }
    // The working of the system at k, as -p shows it.
    out.chiave("passi");
    passi(out, c < casi.size() ? casi[c].passi : std::vector<Passo>{});
    out.chiudiOggetto();
  }
  out.chiudiLista();
  out.chiudiOggetto();
  out.chiave("passi");
  // The steps of the discussion as a whole; those of the single cases are inside casi.
  passi(out, passiParametro(d, a, b, n, &casi, metodo));
  out.chiudiOggetto();
  return text + '\n';
}

// The refusal of a degree above the limit: it gives the degree found and the largest one accepted,
// so a reader can explain the refusal without knowing the limit.
std::string gradoEccessivoJson(int n, char lettera, int grado) {
  std::string text;
  ScrittoreJson out(text);
  intestazioneParametrica(out, n, lettera);
  out.chiave("esito");
  out.testo("grado_eccessivo");
  out.chiave("grado");
  out.intero(grado);
  out.chiave("grado_massimo");
  out.intero(kGradoMassimo);
  out.chiudiOggetto();
  return text + '\n';
}
