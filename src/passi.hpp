// The working as data: a list of steps, each a sentence of the table
// (frasi.inc) with its values, formulas, or both, under an id that answers
// and the page refer to ("D", "x0", "rango_A"). A formula is a small tree
// that says what is computed, not how it is written: names stand by their
// role (an unknown, a determinant, a free parameter), not by their letters,
// which each writer gives them (the console's text, --json, the page's TeX).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "discussione.hpp"
#include "razionale.hpp"
#include "sviluppo.hpp"

// Up to this order the matrices of Cramer's rule are drawn; beyond it they
// are only named, and one line says so.
inline constexpr int kDisegnoMassimo = 8;

// A value as the working prints it: an exact one, or a real times
// 2^esponente (a scaled solve's), with whether its printed digits are only
// near it, and for a residual whether it is rounding's alone (trascurabile).
struct ValorePasso {
  bool reale = false;
  Razionale esatto;
  double numero = 0;
  int esponente = 0;
  bool arrotondato = false;
  bool trascurabile = false;
};

ValorePasso valorePasso(double value, int esponente = 0);
ValorePasso valorePasso(const Razionale& value);
// An exact value of a real mode's working, written as that mode writes its
// reals when `reali`.
ValorePasso valorePasso(const Razionale& value, bool reali);
bool negativo(const ValorePasso& v);
bool uno(const ValorePasso& v);  // 1 or -1
ValorePasso opposto(ValorePasso v);

// What a name stands for, by `indice`: unknown x_i; the determinant D_i (D
// itself at -1); a minor, of letter `lettera`, of an expansion's column i
// (the letter alone at -1); the bordered minor O_i (i from 1); known term
// b_i; the free parameter named `testo`; row or column i (the column of the
// known terms at n); the Cramer matrix A_i; column i as a sentence names it;
// the rank of A (0) or of A|b (1); the parameter of a system with one (k);
// the ordinal word of row or column i (kOrdinali's i-th).
enum class Ruolo {
  incognita, determinante, minore, orlato, noto, libero, indice, matrice, colonna, rango, parametro,
  ordinale
};

// How two members of a chain are related: equal, or equal to the digits
// printed (a rounded real on either side), which a textbook writes ≈; or
// near only (quasi): a sum worked in another order than the solver's, whose
// digits are not D's, ≈ in every notation.
enum class Relazione { uguale, circa, quasi };

// valore, nome; quoziente: numerator, denominator; catena: members equal in
// turn; somma: terms, each added or (meno) subtracted; prodotto: factors;
// matrice: entries row by row; lineare: a constant, then each coefficient
// followed by its parameter's name; elenco: items, as a sentence lists them.
// polinomio: a polynomial in the parameter, its coefficients from the
// constant up; fattori: a polynomial factored, its constant then each factor
// (a polinomio, raised to its `indice`); radice: p + q√d as its parti p, q,
// d, or with `doppia` the pair p ± q√d; sistema: a system's n x n entries
// then its n known terms; frase: a sentence of the table (`frase`) with its
// parti as values, as an item of a list; sarrus: a 3 x 3's entries row by
// row, drawn with its first two columns again on its right and its six
// diagonals; potenza: base, then the indices whose sum is the exponent.
enum class Nodo {
  valore, nome, quoziente, catena, somma, prodotto, matrice, lineare, elenco, polinomio, fattori,
  radice, sistema, frase, sarrus, potenza
};

struct Formula {
  Nodo nodo = Nodo::valore;
  ValorePasso valore;                 // valore
  Ruolo ruolo = Ruolo::incognita;     // nome
  int indice = 0;                     // nome
  char lettera = 'M';                 // nome of a minore
  int colonna = -1;                   // nome of a minore without row indice and this column
  std::string testo;                  // nome of a libero
  std::vector<Formula> parti;
  std::vector<Relazione> relazioni;   // catena: between each member and the next
  std::vector<bool> meno;             // somma: whether each term is subtracted
  int colonne = 0;                    // matrice: entries a row
  int colorata = -1;                  // matrice, sarrus: the column of the known terms, if any
  bool barre = false;                 // matrice: a determinant's bars, not brackets
  bool righe = false;                 // catena: a member a line, where the output breaks lines
  bool congiunta = false;             // elenco: "a, b e c", not "a, b, c"
  bool funzione = false;              // nome: of the parameter, D(k)
  bool doppia = false;                // radice: p ± q√d
  const char* frase = nullptr;        // frase
};

Formula valore(ValorePasso v);
Formula nome(Ruolo ruolo, int indice);
Formula quoziente(Formula numeratore, Formula denominatore);
// A node of kind `kind` over `parti`.
Formula nodo(Nodo kind, std::vector<Formula> parti = {});
Formula prodotto(Formula x, Formula y);
// Minor c of letter `lettera` (the letter alone at -1).
Formula minore(char lettera, int c);
// The free parameter named `name`.
Formula libero(const std::string& name);
// Items listed: "0, 1, b"; `congiunta`: "t, s e u".
Formula elenco(std::vector<Formula> items, bool congiunta);
// Members in turn, each related to the next by `=` unless a value on either
// side of it is printed rounded (then ≈).
Formula catena(std::vector<Formula> membri, bool righe = false);

// A step: its sentence (a text of frasi.hpp, which names it) with the values
// of its %1, %2 …, its formulas, and the steps that work out what its first
// formula names (a 4 x 4's minors), written after that formula or folded.
struct Passo {
  std::string id;
  const char* frase = nullptr;
  std::vector<Formula> argomenti;
  std::vector<Formula> formule;
  std::vector<Passo> dettagli;
  bool stacco = false;  // begins a paragraph
  bool svolto = false;  // of the worked solution alone, which the page may hide
  // The sentence that titles `dettagli` where they are folded (the page's);
  // null for the first row's kMinoriSviluppati.
  const char* sommario = nullptr;
};

// A step of sentence `text` (of frasi.hpp) with its values, opening a
// paragraph when `stacco`; a step of formulas under its id.
Passo frase(const char* text, std::vector<Formula> argomenti = {}, bool stacco = false);
Passo passo(std::string id, std::vector<Formula> formule);

// The expansions of a solve along the first row, the Cramer matrices and the
// unknowns as quotients: the steps of a solved system's working (`dk` and x
// given), or of D alone. `a` and `b` are the system as typed.
std::vector<Passo> passiSvolgimento(const double* a, const double* b, const Sviluppo<double>& d,
                                    const std::vector<Sviluppo<double>>& dk, const double* x, int n);
std::vector<Passo> passiSvolgimento(const Razionale* a, const Razionale* b,
                                    const Sviluppo<Razionale>& d,
                                    const std::vector<Sviluppo<Razionale>>& dk, const Razionale* x,
                                    int n);

// A zero D without its discussion: the ranks alone (when known, not -1).
std::vector<Passo> passiSenzaDiscussione(int rango_a, int rango_ab, int n);

// A zero D discussed: the fundamental and bordered minors, the ranks, the
// case and, for an indeterminate system, the general solution with its
// check. `a`, `b` the exact system; its values written as reals when `reali`.
std::vector<Passo> passiDiscussione(const Discussione& w, const Razionale* a, const Razionale* b,
                                    int n, bool reali);

// The check of a solved system: each equation with x put in, its value
// (valori[i], row i of A times x, as the result holds it) and the known
// term; for reals the residual, for exact values whether they are equal.
std::vector<Passo> passiVerifica(const double* a, const double* b, const double* x,
                                 const double* valori, int n);
std::vector<Passo> passiVerifica(const Razionale* a, const Razionale* b, const Razionale* x,
                                 const Razionale* valori, int n);

// Whether the residual r of equation i is not zero but no larger than the
// rounding of the equation's sum can make (false for exact values).
bool trascurabile(const double* a, const double* b, const double* x, std::size_t n, std::size_t i,
                  double r);
bool trascurabile(const Razionale* a, const Razionale* b, const Razionale* x, std::size_t n,
                  std::size_t i, const Razionale& r);

// For a 4 x 4 (A, or A with column k replaced by b; k = -1 for A itself),
// the 2 x 2 minors of rows 2 and 3 that each 3 x 3 minor of its first row
// takes, three for each, with the solver's own operations.
std::vector<double> sottominori(const double* a, const double* b, int k);
std::vector<Razionale> sottominori(const Razionale* a, const Razionale* b, int k);
