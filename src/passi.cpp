/*
 * Turns the results of a linear system's solution into a list of steps to be written out:
 * sentences with arguments, and formulas kept as trees of nodes. Small builders make the values,
 * names and chains; the expansion of a determinant is built from them, and the accounts of
 * Cramer's rule, of the ranks and of the final check are built on that. Results arrive already
 * computed, and little is worked here beyond 2 x 2 minors, residuals and the sums that check a
 * general solution. Doubles and rationals share the same templates, and a `reali` flag changes how
 * an exact value is written, not how it is compared. An index of -1 stands for the matrix A itself
 * or for no column, and a column number equal to n stands for the known terms.
 */
#include "passi.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "esatto.hpp"
#include "formato.hpp"
#include "frasi.hpp"

// The number meant is value * 2^esponente: the two parts stay apart, so a scaled result can lie
// outside the range of a double. The rounded flag is fixed here, and catena later reads it to
// choose its relation signs.
ValorePasso valorePasso(double value, int esponente) {
  ValorePasso v;
  v.reale = true;
  v.numero = value;
  v.esponente = esponente;
  v.arrotondato = arrotondato(value, esponente);
  return v;
}

ValorePasso valorePasso(const Razionale& value) {
  ValorePasso v;
  v.esatto = value;
  return v;
}

// With `reali` the exact value becomes a mantissa and an exponent, and from there on it is treated
// as a real, rounded flag included; otherwise it stays a fraction.
ValorePasso valorePasso(const Razionale& value, bool reali) {
  if (!reali) return valorePasso(value);
  int esponente;
  double m = realeDi(value, &esponente);
  return valorePasso(m, esponente);
}

// The exponent cannot change the sign, so numero alone decides. signbit is also set for -0.0,
// which the second test keeps from counting as negative.
bool negativo(const ValorePasso& v) { return v.reale ? std::signbit(v.numero) && v.numero != 0 : v.esatto < 0; }

// True for -1 as well as 1. A real is scaled back first: numero 0.5 with esponente 1 is 0.5 * 2 =
// 1, so it counts.
bool uno(const ValorePasso& v) {
  if (!v.reale) return v.esatto == 1 || v.esatto == -1;
  return std::fabs(std::ldexp(v.numero, v.esponente)) == 1;
}

// Only the sign changes: the exponent and the rounded flag of a real stay valid for its opposite.
ValorePasso opposto(ValorePasso v) {
  if (v.reale) {
    v.numero = -v.numero;
  } else {
    v.esatto = -v.esatto;
  }
  return v;
}

Formula valore(ValorePasso v) {
  Formula f;
  f.nodo = Nodo::valore;
  f.valore = std::move(v);
  return f;
}

// The role says what `indice` counts. For a determinant -1 is the D of A and k >= 0 is the one
// with column k replaced; for a rank 0 is that of A and 1 that of (A|b).
Formula nome(Ruolo ruolo, int indice) {
  Formula f;
  f.nodo = Nodo::nome;
  f.ruolo = ruolo;
  f.indice = indice;
  return f;
}

Passo frase(const char* text, std::vector<Formula> argomenti, bool stacco) {
  Passo step;
  step.frase = text;
  step.argomenti = std::move(argomenti);
  step.stacco = stacco;
  return step;
}

Passo passo(std::string id, std::vector<Formula> formule) {
  Passo step;
  step.id = std::move(id);
  step.formule = std::move(formule);
  return step;
}

Formula quoziente(Formula numeratore, Formula denominatore) {
  Formula f;
  f.nodo = Nodo::quoziente;
  f.parti = {std::move(numeratore), std::move(denominatore)};
  return f;
}

namespace {

// Looks through the whole tree, so one rounded value deep inside a sum or a quotient is enough. A
// name has no parts and counts as exact.
bool vicino(const Formula& f) {
  if (f.nodo == Nodo::valore) return f.valore.arrotondato;
  for (const Formula& part : f.parti) {
    if (vicino(part)) return true;
  }
  return false;
}

}  // namespace

Formula catena(std::vector<Formula> membri, bool righe) {
  Formula f;
  f.nodo = Nodo::catena;
  f.righe = righe;
  // relazioni[m - 1] joins members m - 1 and m, so there is one relation fewer than members, and
  // none for a single member. For x = D0/D, then the quotient of two rounded values, then the
  // result, the signs are =, ≈, ≈: only the step between the names is exact. This must run before
  // membri is moved from.
  for (std::size_t m = 1; m < membri.size(); ++m) {
    const bool near = vicino(membri[m - 1]) || vicino(membri[m]);
    f.relazioni.push_back(near ? Relazione::circa : Relazione::uguale);
  }
  f.parti = std::move(membri);
  return f;
}

Formula nodo(Nodo kind, std::vector<Formula> parti) {
  Formula f;
  f.nodo = kind;
  f.parti = std::move(parti);
  return f;
}

Formula prodotto(Formula x, Formula y) { return nodo(Nodo::prodotto, {std::move(x), std::move(y)}); }

// With c = -1 the letter stands for a minor as a whole, as in M; with c >= 0 for the minor that
// leaves out column c of the first row.
Formula minore(char lettera, int c) {
  Formula f = nome(Ruolo::minore, c);
  f.lettera = lettera;
  return f;
}

// Every free parameter has index 0: only the text tells one from another.
Formula libero(const std::string& name) {
  Formula f = nome(Ruolo::libero, 0);
  f.testo = name;
  return f;
}

Formula elenco(std::vector<Formula> items, bool congiunta) {
  Formula f = nodo(Nodo::elenco, std::move(items));
  f.congiunta = congiunta;
  return f;
}

namespace {

Formula numero(int value) { return valore(valorePasso(Razionale(value))); }

Formula indici(const std::vector<int>& values) {
  std::vector<Formula> items;
  for (int v : values) items.push_back(nome(Ruolo::indice, v));
  return elenco(std::move(items), false);
}

// An n x n matrix of entries `voce(i, j)`, between a determinant's bars or
// brackets, its column `colorata` that of the known terms.
template <typename Voce>
Formula matrice(std::size_t n, Voce voce, bool barre, int colorata) {
  Formula f;
  f.nodo = Nodo::matrice;
  // parti is a flat list, row by row, so this width is needed to find its rows again: entry (i, j)
  // is parti[i * n + j]. A negative colorata marks no column.
  f.colonne = static_cast<int>(n);
  f.barre = barre;
  f.colorata = colorata;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) f.parti.push_back(voce(i, j));
  }
  return f;
}

// The terms of a first-row expansion: entry c times `fattore(c)`, with the
// signs + - + ….
template <typename Fattore>
Formula termini(const std::vector<Formula>& voci, Fattore fattore) {
  Formula f;
  f.nodo = Nodo::somma;
  for (std::size_t c = 0; c < voci.size(); ++c) {
    f.parti.push_back(prodotto(voci[c], fattore(c)));
    // The sign of the cofactor of row 0, column c is (-1)^c, so odd columns are subtracted. It is
    // kept apart from the term's own sign, and terms with a zero entry are kept too, so that term
    // c always belongs to column c.
    f.meno.push_back(c % 2 != 0);
  }
  return f;
}

// A form in the parameters `nomi`, its values written as reals when `reali`.
Formula lineare(const Lineare& form, const std::vector<std::string>& nomi, bool reali) {
  Formula f;
  f.nodo = Nodo::lineare;
  // The layout is the constant first, then a coefficient and its name for each parameter:
  // coefficient j is parti[1 + 2j] and its name parti[2 + 2j]. nomi must have a name for each
  // coefficient.
  f.parti.push_back(valore(valorePasso(form.costante, reali)));
  for (std::size_t j = 0; j < form.coefficienti.size(); ++j) {
    f.parti.push_back(valore(valorePasso(form.coefficienti[j], reali)));
    f.parti.push_back(libero(nomi[j]));
  }
  return f;
}

// The column that stays `colorata` in the minor without column c.
int senzaColonna(int colorata, std::size_t c) {
  const auto column = static_cast<int>(c);
  // Taking out column c shifts those after it one place left. With colorata 2, dropping column 0
  // gives 1, dropping column 3 leaves 2, and dropping column 2 itself gives -1, since the known
  // terms are gone.
  if (colorata < 0 || colorata == column) return -1;
  return colorata < column ? colorata : colorata - 1;
}

// The columns of 0 … n-1 other than c.
std::vector<std::size_t> altre(std::size_t n, std::size_t c) {
  std::vector<std::size_t> columns;
  // With c = n nothing is left out: sviluppo uses altre(n, n) for the full list of columns.
  // altre(4, 1) gives 0, 2, 3.
  for (std::size_t j = 0; j < n; ++j) {
    if (j != c) columns.push_back(j);
  }
  return columns;
}

// What an expansion shows of one determinant: its entries as the bars show
// them (`voce(i, j)`), its first row, minors and value as the expansion
// writes them, the known terms' column, and for a worked 4 x 4 the twelve
// 2 x 2 minors of its minors.
struct Determinante {
  std::size_t n = 0;
  std::vector<Formula> voci;  // n * n, row by row
  std::vector<Formula> prima;
  std::vector<Formula> minori;
  Formula valore;
  int colorata = -1;
  // Minor t of minor c is at 3 * c + t, the order in which sottominoriDi produces them. When
  // empty, a 4 x 4 is shown without the working of its minors.
  std::vector<Formula> sottominori;

  const Formula& operator()(std::size_t i, std::size_t j) const { return voci[i * n + j]; }
};

// Rows r, r + 1 and columns j, l of d written as ad - bc.
Formula differenza(const Determinante& d, std::size_t r, std::size_t j, std::size_t l) {
  // The two rows are adjacent, which is enough because expansions here end on the last two rows.
  // The order of the products matches minoreDue, so the formula shows the operations that give the
  // value.
  Formula f = nodo(Nodo::somma, {prodotto(d(r, j), d(r + 1, l)), prodotto(d(r, l), d(r + 1, j))});
  f.meno = {false, true};
  return f;
}

// The determinant of rows `da` on of d, without the columns other than
// `colonne`: its bars.
Formula barre(const Determinante& d, std::size_t da, const std::vector<std::size_t>& colonne,
              int colorata) {
  // `colorata` is a position within `colonne`, not a column of d: callers shift it with
  // senzaColonna first.
  return matrice(
      colonne.size(), [&](std::size_t i, std::size_t j) { return d(da + i, colonne[j]); }, true,
      colorata);
}

// The formulas of determinant `name`'s expansion, and for a worked 4 x 4
// the steps of its four minors (of letter `lettera`), each with an id that
// starts with `id`.
std::vector<Formula> sviluppo(const Formula& name, const Determinante& d, char lettera,
                              const std::string& id, std::vector<Passo>* dettagli) {
  const std::size_t n = d.n;
  // A 1 x 1 has nothing to expand. Below, a 3 x 3 is worked down to products in a single chain; a
  // 4 x 4 with its 2 x 2 minors gets two chains here and four detail steps; other orders show the
  // bars, the terms with the minors' values, and the result.
  if (n == 1) return {catena({name, d.valore})};
  std::vector<std::size_t> all = altre(n, n);
  Formula bars = barre(d, 0, all, d.colorata);
  Formula values = termini(d.prima, [&](std::size_t c) { return d.minori[c]; });
  if (n == 3 || (n == 4 && !d.sottominori.empty())) {
    Formula minors = termini(d.prima, [&](std::size_t c) {
      return barre(d, 1, altre(n, c), senzaColonna(d.colorata, c));
    });
    if (n == 3) {
      Formula products = termini(d.prima, [&](std::size_t c) {
        std::vector<std::size_t> cols = altre(3, c);
        return differenza(d, 1, cols[0], cols[1]);
      });
      return {catena({name, bars, minors, products, values, d.valore}, true)};
    }
    for (std::size_t c = 0; c < 4; ++c) {
      // Minor c: rows 1 to 3, the columns other than c, worked as a 3 x 3.
      std::vector<std::size_t> cols = altre(4, c);
      // Minor c is expanded along its own first row, which is row 1 of d. Reading these entries
      // from the bars rather than from `prima` is right because the 2 x 2 minors are filled in
      // only for unscaled expansions.
      std::vector<Formula> first;
      for (std::size_t t = 0; t < 3; ++t) first.push_back(d(1, cols[t]));
      const int colorata = senzaColonna(d.colorata, c);
      Formula sub_minors = termini(first, [&](std::size_t t) {
        // `t` and `rest` count within the minor, and cols turns them into columns of d. For c = 1,
        // cols is 0, 2, 3; for t = 1, rest is 0, 2, so the 2 x 2 minor takes columns 0 and 3 of
        // rows 2 and 3, and its value is sottominori[4].
        std::vector<std::size_t> rest = altre(3, t);
        return barre(d, 2, {cols[rest[0]], cols[rest[1]]}, senzaColonna(colorata, t));
      });
      Formula products = termini(first, [&](std::size_t t) {
        std::vector<std::size_t> rest = altre(3, t);
        return differenza(d, 2, cols[rest[0]], cols[rest[1]]);
      });
      Formula sub_values = termini(first, [&](std::size_t t) { return d.sottominori[3 * c + t]; });
      Formula worked = catena({minore(lettera, static_cast<int>(c)), barre(d, 1, cols, colorata),
                               sub_minors, products, sub_values, d.minori[c]},
                              true);
      // The id joins the parent's id, the letter and the column: minor 2 of determinant D0 is
      // "D0_M2". The parent's id keeps the minors of different determinants apart.
      dettagli->push_back({id + "_" + lettera + std::to_string(c), nullptr, {}, {std::move(worked)}, {}, false, false, nullptr});
    }
    Formula named = termini(d.prima, [&](std::size_t c) { return minore(lettera, static_cast<int>(c)); });
    // The first chain stops at the minors' names, which the detail steps work out one by one; the
    // second starts again from the determinant's name with their values.
    return {catena({name, bars, minors, named}), catena({name, values, d.valore}, true)};
  }
  return {catena({name, bars, values, d.valore})};
}

// The step of determinant `name` with its expansion, id `id`.
Passo passoDeterminante(const std::string& id, const Formula& name, const Determinante& d,
                        char lettera) {
  Passo step;
  step.id = id;
  step.formule = sviluppo(name, d, lettera, id, &step.dettagli);
  return step;
}

// A, or with k >= 0 the Cramer matrix k: A with column k replaced by b.
template <typename Numero>
const Numero& voce(const Numero* a, const Numero* b, std::size_t n, int k, std::size_t i,
                   std::size_t j) {
  // With k = -1 no column matches, so b is not read and the plain matrix A results. The reference
  // points into the caller's arrays, so no entry is copied.
  return static_cast<int>(j) == k ? b[i] : a[i * n + j];
}

// A 2 x 2 minor of rows r and r + 1, columns j < l, with the very operations
// of the solver's expansion (a real's product then sum, each rounded, the
// first added to zero), so that a real one is the solver's own bits.
template <typename Numero, typename Voce>
Numero minoreDue(Voce m, std::size_t r, std::size_t j, std::size_t l) {
  // Adding zero matters for the sign of a zero: with m(r, j) = -1 and m(r + 1, l) = 0 the product
  // is -0.0, and -0.0 minus 0.0 would stay -0.0, while after the sum the result is 0.0.
  Numero first = m(r, j) * m(r + 1, l) + Numero{};
  return first - m(r, l) * m(r + 1, j);
}

template <typename Numero, typename Voce>
std::vector<Numero> sottominoriDi(Voce m) {
  std::vector<Numero> values;
  // Twelve values, three for each column c left out of the first row, in the order sviluppo reads
  // them. Each pair of columns comes up twice, because leaving out c and then another column gives
  // the same minor as the reverse. Only rows 2 and 3 of m are read.
  for (std::size_t c = 0; c < 4; ++c) {
    std::vector<std::size_t> cols = altre(4, c);
    for (std::size_t t = 0; t < 3; ++t) {
      std::vector<std::size_t> rest = altre(3, t);
      values.push_back(minoreDue<Numero>(m, 2, cols[rest[0]], cols[rest[1]]));
    }
  }
  return values;
}

template <typename Numero>
std::vector<Numero> sottominoriDi(const Numero* a, const Numero* b, int k) {
  return sottominoriDi<Numero>(
      [&](std::size_t i, std::size_t j) -> const Numero& { return voce(a, b, 4, k, i, j); });
}

// The determinant of a solve's A or Cramer matrix k, from its expansion.
template <typename Numero>
Determinante determinante(const Numero* a, const Numero* b, std::size_t n, int k,
                          const Sviluppo<Numero>& e) {
  Determinante d;
  d.n = n;
  d.colorata = k;
  for (std::size_t i = 0; i < n; ++i) {
    // The bars show the entries as given, with no exponent, while `prima` and `minori` below come
    // from the expansion and carry its exponents: on a scaled solve the two differ.
    for (std::size_t j = 0; j < n; ++j) d.voci.push_back(valore(valorePasso(voce(a, b, n, k, i, j))));
  }
  for (const Numero& v : e.voci) d.prima.push_back(valore(valorePasso(v, e.esponente_voci)));
  for (const Numero& v : e.minori) d.minori.push_back(valore(valorePasso(v, e.esponente_minori)));
  d.valore = valore(valorePasso(e.valore, e.esponente));
  // A scaled solve's minors are those of its scaled rows: they stay values.
  if (n == 4 && e.esponente == 0) {
    // The minors the expansion already carries are used when there are any; otherwise they are
    // worked again from A and b by the same operations.
    std::vector<Numero> sub = e.sottominori.empty() ? sottominoriDi(a, b, k) : e.sottominori;
    for (const Numero& v : sub) d.sottominori.push_back(valore(valorePasso(v, 0)));
  }
  return d;
}

// An exact determinant of the discussion (its entries `voci`, row by row,
// the known terms' column `colorata`), with its expansion, written as reals
// when `reali`. Its 2 x 2 minors of a 4 x 4 are computed here.
template <typename Voce>
Determinante determinanteEsatto(std::size_t n, Voce entry, const Sviluppo<Lineare>& e,
                                const std::vector<std::string>& nomi, bool reali, int colorata) {
  Determinante d;
  d.n = n;
  d.colorata = colorata;
  // A form without coefficients is written as a plain value, so matrices with no parameters look
  // like those of an ordinary solve.
  auto form = [&](const Lineare& v) {
    return v.coefficienti.empty() ? valore(valorePasso(v.costante, reali)) : lineare(v, nomi, reali);
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) d.voci.push_back(form(entry(i, j)));
  }
  for (const Lineare& v : e.voci) d.prima.push_back(form(v));
  for (const Lineare& v : e.minori) d.minori.push_back(form(v));
  d.valore = form(e.valore);
  if (n == 4) {
    // Products of two forms are harmless here: parameters occur at most in the column of the known
    // terms, and each product of a 2 x 2 minor takes its factors from different columns, so at
    // least one factor is constant.
    for (const Lineare& v : sottominoriDi<Lineare>(entry)) d.sottominori.push_back(form(v));
  }
  return d;
}

// Lifts a rational expansion to forms without parameters, so that determinanteEsatto serves both
// cases. Only the entries, minors and value are carried over, which is all it reads.
Sviluppo<Lineare> costante(const Sviluppo<Razionale>& e) {
  Sviluppo<Lineare> forms;
  for (const Razionale& v : e.voci) forms.voci.push_back(Lineare{v, {}});
  for (const Razionale& v : e.minori) forms.minori.push_back(Lineare{v, {}});
  forms.valore = Lineare{e.valore, {}};
  return forms;
}

template <typename Numero>
std::vector<Passo> svolgimento(const Numero* a, const Numero* b, const Sviluppo<Numero>& d,
                               const std::vector<Sviluppo<Numero>>& dk, const Numero* x, int n) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Passo> steps;
  if (size >= 2) steps.push_back(frase(kSviluppatiPrimaRiga, {}, true));
  // The same condition under which determinante fills in the 2 x 2 minors: the sentence on the
  // minors' names must appear just when the detail steps exist.
  if (size == 4 && d.esponente == 0) steps.push_back(frase(kMinoriSenzaRiga));
  steps.push_back(passoDeterminante("D", nome(Ruolo::determinante, -1),
                                    determinante(a, b, size, -1, d), 'M'));
  // With one equation no sentence comes before this step, so the step itself has to open the
  // block.
  if (size == 1) steps.back().stacco = true;
  // Without the D_k or the solution the account ends at D. Past this point dk must hold n
  // expansions and x n values.
  if (dk.empty() || x == nullptr) return steps;
  steps.push_back(frase(kDNonNullo, {}, true));
  // Larger matrices are not drawn: one sentence names the first and the last of them, and the loop
  // below leaves out the drawing under the same limit.
  if (n > kDisegnoMassimo) {
    steps.push_back(frase(kMatriciNonDisegnate,
                          {nome(Ruolo::matrice, 0), nome(Ruolo::matrice, n - 1), numero(kDisegnoMassimo)},
                          true));
  }
  for (int k = 0; k < n; ++k) {
    steps.push_back(frase(kMatriceSostituita, {nome(Ruolo::matrice, k), nome(Ruolo::colonna, k)}, true));
    Determinante m = determinante(a, b, size, k, dk[static_cast<std::size_t>(k)]);
    Passo step = passoDeterminante("D" + std::to_string(k), nome(Ruolo::determinante, k), m, 'M');
    if (n <= kDisegnoMassimo) {
      Formula drawn = matrice(size, [&](std::size_t i, std::size_t j) { return m(i, j); }, false, k);
      // The matrix goes in front of the expansion, so the reader sees the replaced column before
      // the determinant worked from it.
      step.formule.insert(step.formule.begin(), std::move(drawn));
    }
    steps.push_back(std::move(step));
  }
  const Formula dvalue = valore(valorePasso(d.valore, d.esponente));
  for (int k = 0; k < n; ++k) {
    const Sviluppo<Numero>& column = dk[static_cast<std::size_t>(k)];
    Formula chain = catena({nome(Ruolo::incognita, k),
                            quoziente(nome(Ruolo::determinante, k), nome(Ruolo::determinante, -1)),
                            quoziente(valore(valorePasso(column.valore, column.esponente)), dvalue),
                            valore(valorePasso(x[k], 0))});
    steps.push_back(passo("x" + std::to_string(k), {std::move(chain)}));
    if (k == 0) steps.back().stacco = true;
  }
  return steps;
}

// Adds exactly three steps, the two ranks and the verdict; passiDiscussione counts on this number.
// It needs rango_a < n, because a system with a single solution has no branch of its own here.
void caso(std::vector<Passo>& steps, int rango_a, int rango_ab, int n) {
  steps.push_back(passo("rango_A", {catena({nome(Ruolo::rango, 0), numero(rango_a)})}));
  steps.push_back(passo("rango_Ab", {catena({nome(Ruolo::rango, 1), numero(rango_ab)})}));
  // The unknowns left free: with n = 3 and both ranks 2 there is one, which has its own sentence;
  // with both ranks 1 there are two, and the number goes into the sentence.
  const int liberi = n - rango_a;
  Passo step = rango_ab > rango_a ? frase(kImpossibile)
               : liberi == 1      ? frase(kIndeterminatoUna)
                                  : frase(kIndeterminato, {numero(liberi)});
  step.id = "caso";
  steps.push_back(std::move(step));
}

// A minor of the discussion, named `name` (id `id`): worked as any
// determinant of its order, its 2 x 2 minors of letter N, or its value alone.
void minoreDiscusso(std::vector<Passo>& steps, const std::string& id, const Formula& name,
                    const Minore& minor, std::size_t n, bool reali) {
  const std::size_t order = minor.righe.size();
  // An empty expansion means that only the minor's value is known, so it is stated without
  // working.
  if (minor.sviluppo.voci.empty()) {
    steps.push_back(passo(id, {catena({name, valore(valorePasso(minor.sviluppo.valore, reali))})}));
    return;
  }
  if (order == 4) steps.push_back(frase(kSottominori, {minore('N', -1), name}));
  int colorata = -1;
  for (std::size_t j = 0; j < order; ++j) {
    // Column number n is that of the known terms. With n = 3, a minor on columns 0, 1, 3 has it at
    // position 2, and that position is what gets coloured.
    if (static_cast<std::size_t>(minor.colonne[j]) == n) colorata = static_cast<int>(j);
  }
  auto entry = [&](std::size_t i, std::size_t j) { return Lineare{minor.voci[i * order + j], {}}; };
  steps.push_back(passoDeterminante(
      id, name, determinanteEsatto(order, entry, costante(minor.sviluppo), {}, reali, colorata), 'N'));
}

// The ranks justified: the fundamental minor, its bordered minors in A, then
// those with the known terms.
void ranghi(std::vector<Passo>& steps, const Discussione& w, std::size_t n, bool reali) {
  const int r = w.rango_a;
  // Rank 0 means that A is all zeros, so there is no fundamental minor to show. The rank of (A|b)
  // then depends on b alone: a bordered minor, if present, is a single known term that is not
  // zero.
  if (r == 0) {
    steps.push_back(frase(kCoefficientiNulli, {}, true));
    if (w.orlati.empty()) {
      steps.push_back(frase(kNotiNulli));
    } else {
      const Minore& term = w.orlati.front();
      steps.push_back(frase(kNotoNonNullo, {nome(Ruolo::noto, term.righe.front()),
                                            valore(valorePasso(term.sviluppo.valore, reali))}));
    }
    return;
  }
  const Minore& m = w.fondamentale;
  steps.push_back(frase(m.righe.size() == 1 ? kMinoreFondamentaleUno : kMinoreFondamentale,
                        {indici(m.righe), indici(m.colonne)}, true));
  minoreDiscusso(steps, "M", minore('M', -1), m, n, reali);
  steps.push_back(frase(kMNonNullo, {numero(r)}));
  steps.push_back(frase(kOrlatiInA, {}, true));
  int k = 0;
  bool with_b = false;
  for (const Minore& minor : w.orlati) {
    const Formula name = nome(Ruolo::orlato, ++k);
    const std::string id = "O" + std::to_string(k);
    // The bordered minors within A must come before those with the known terms, whose last column
    // is n. The first of the latter closes one part of the argument and opens the next, once only.
    if (static_cast<std::size_t>(minor.colonne.back()) == n && !with_b) {
      with_b = true;
      steps.push_back(frase(kOrlatiInANulli, {numero(r)}));
      steps.push_back(frase(kOrlatiConB, {}, true));
    }
    steps.push_back(frase(kOrlato, {name, indici(minor.righe), indici(minor.colonne)}));
    // Happens when the rank is n - 1. A minor of order n that includes the known terms is a
    // different determinant: with_b is already set for it, so it is worked in full below.
    if (minor.righe.size() == n && !with_b) {
      // The whole of A: D, worked already.
      steps.push_back(passo(id, {catena({name, nome(Ruolo::determinante, -1),
                                         valore(valorePasso(minor.sviluppo.valore, reali))})}));
      continue;
    }
    minoreDiscusso(steps, id, name, minor, n, reali);
  }
  if (w.rango_ab > w.rango_a) {
    // k is now the number of the last bordered minor, and the sentence cites that one as not zero:
    // when the ranks differ, w.orlati has to end with it.
    steps.push_back(frase(kOrlatoNonNullo, {numero(k), numero(w.rango_ab)}));
  } else {
    steps.push_back(frase(kOrlatiConBNulli, {numero(w.rango_ab)}));
  }
}


// The general solution: the reduced system, its D_k, the unknowns, and the
// check in every equation of the whole system.
void generale(std::vector<Passo>& steps, const Discussione& w, const Razionale* a,
              const Razionale* b, std::size_t n, bool reali) {
  // Needs w.generale to hold a value, which the caller checks.
  const SoluzioneGenerale& g = *w.generale;
  const std::size_t r = static_cast<std::size_t>(w.rango_a);
  const std::size_t p = g.parametri.size();
  auto form = [&](const Lineare& v) { return lineare(v, g.nomi, reali); };
  auto x = [&](std::size_t j) { return form(g.incognite[j]); };
  std::vector<Formula> names;
  for (const std::string& name : g.nomi) names.push_back(libero(name));
  if (r == 0) {
    steps.push_back(frase(kOgniIncognitaParametro, {}, true));
  } else {
    std::vector<Formula> with;
    // Each unknown outside the minor's columns is set equal to its parameter, which moves it to
    // the right-hand side of the reduced system.
    for (std::size_t f = 0; f < p; ++f) {
      with.push_back(catena({nome(Ruolo::incognita, g.parametri[f]), libero(g.nomi[f])}));
    }
    const std::vector<int>& rows = w.fondamentale.righe;
    const std::vector<int>& cols = w.fondamentale.colonne;
    steps.push_back(frase(r == 1 ? kSistemaRidottoUna : kSistemaRidotto,
                          {indici(rows), elenco(std::move(with), false)}, true));
    Passo system;
    system.id = "ridotto";
    for (std::size_t i = 0; i < r; ++i) {
      Formula left;
      left.nodo = Nodo::somma;
      for (std::size_t c = 0; c < r; ++c) {
        left.parti.push_back(prodotto(valore(valorePasso(w.fondamentale.voci[i * r + c], reali)),
                                      nome(Ruolo::incognita, cols[c])));
        left.meno.push_back(false);
      }
      // g.termini follows the order of the minor's rows: entry i is the right-hand side of the
      // equation rows[i], a form in the parameters.
      system.formule.push_back(catena({std::move(left), form(g.termini[i])}));
    }
    steps.push_back(std::move(system));
    steps.push_back(
        frase(kCramerRidotto, {valore(valorePasso(w.fondamentale.sviluppo.valore, reali))}));
    for (std::size_t c = 0; c < r; ++c) {
      const Sviluppo<Lineare>& dk = g.dk[c];
      // Ids and names use the unknown's own number, while g.dk goes by position in the minor: with
      // columns 0 and 2, c = 1 gives "ridotto_D2".
      const std::string id = "ridotto_D" + std::to_string(cols[c]);
      const Formula name = nome(Ruolo::determinante, cols[c]);
      if (dk.voci.empty()) {
        steps.push_back(passo(id, {catena({name, form(dk.valore)})}));
        continue;
      }
      auto entry = [&](std::size_t i, std::size_t j) {
        return j == c ? g.termini[i] : Lineare{w.fondamentale.voci[i * r + j], {}};
      };
      steps.push_back(passoDeterminante(
          id, name, determinanteEsatto(r, entry, dk, g.nomi, reali, static_cast<int>(c)), 'N'));
    }
    // In the reduced system the determinant D of Cramer's rule is the fundamental minor, not the D
    // of A, which is zero.
    const Formula m = valore(valorePasso(w.fondamentale.sviluppo.valore, reali));
    for (std::size_t c = 0; c < r; ++c) {
      const int k = cols[c];
      steps.push_back(passo(
          "ridotto_x" + std::to_string(k),
          {catena({nome(Ruolo::incognita, k),
                   quoziente(nome(Ruolo::determinante, k), nome(Ruolo::determinante, -1)),
                   quoziente(form(g.dk[c].valore), m), x(static_cast<std::size_t>(k))})}));
    }
    steps.push_back(frase(kSoluzioniPerOgni, {elenco(names, true)}, true));
  }
  // Covers all n unknowns, those that are parameters included, and runs also for rank 0, where no
  // reduced system was shown.
  for (std::size_t j = 0; j < n; ++j) {
    steps.push_back(passo("x" + std::to_string(j), {catena({nome(Ruolo::incognita, static_cast<int>(j)), x(j)})}));
  }
  steps.push_back(frase(kVerifica, {}, true));
  bool all = true;
  for (std::size_t i = 0; i < n; ++i) {
    Formula left;
    left.nodo = Nodo::somma;
    Lineare value{};
    for (std::size_t j = 0; j < n; ++j) {
      left.parti.push_back(prodotto(valore(valorePasso(a[i * n + j], reali)), x(j)));
      left.meno.push_back(false);
      // The left side is summed exactly as a form in the parameters. It must equal the known term
      // with no parameter left over, so one comparison checks the equation for every value of the
      // parameters, even when the figures are written as reals.
      value = value + g.incognite[j] * a[i * n + j];
    }
    const std::string id = "verifica" + std::to_string(i);
    const Formula known = nome(Ruolo::noto, static_cast<int>(i));
    if (value == Lineare{b[i], {}}) {
      steps.push_back(passo(id, {catena({std::move(left), form(value), known})}));
    } else {
      Passo step = frase(kNonVerifica, {catena({std::move(left), form(value)}),
                                        catena({known, valore(valorePasso(b[i], reali))})});
      step.id = id;
      steps.push_back(std::move(step));
      all = false;
    }
  }
  // The closing sentence speaks for the whole system, so a single equation that does not hold
  // leaves it out.
  if (all) {
    steps.push_back(p == 1 ? frase(kVerificaParametro, {libero(g.nomi[0])}) : frase(kVerificaParametri));
  }
}

// The residual r of equation i.
Formula residuo(const double* a, const double* b, const double* x, std::size_t n, std::size_t i,
                double r) {
  Formula f = valore(valorePasso(r));
  // The flag only marks the residual for whoever writes it: the value itself is kept as it is.
  f.valore.trascurabile = trascurabile(a, b, x, n, i, r);
  return f;
}

// Row i of A times x, its terms.
template <typename Numero>
Formula sinistra(const Numero* a, const Numero* x, std::size_t n, std::size_t i) {
  Formula left;
  left.nodo = Nodo::somma;
  for (std::size_t j = 0; j < n; ++j) {
    left.parti.push_back(prodotto(valore(valorePasso(a[i * n + j])), valore(valorePasso(x[j]))));
    left.meno.push_back(false);
  }
  return left;
}

}  // namespace

// 2(n + 1) units in the last place of the sum of the equation's terms'
// sizes (|b_i| and each |a_ij x_j|, in this order).
bool trascurabile(const double* a, const double* b, const double* x, std::size_t n, std::size_t i,
                  double r) {
  double sizes = std::fabs(b[i]);
  for (std::size_t j = 0; j < n; ++j) sizes += std::fabs(a[i * n + j] * x[j]);
  // A zero residual is exact, so it is not called negligible. If the sum of sizes overflowed, the
  // bound would be infinite and accept any finite residual, hence the finiteness test. For n = 2
  // and sizes 3 + 1 + 2 = 6 the bound is 2 * 3 * 6 * 2^-53, about 4e-15: a residual of 4e-16
  // passes, one of 1e-14 does not.
  return r != 0 && std::isfinite(sizes) &&
         std::fabs(r) <= 2.0 * static_cast<double>(n + 1) * 0x1p-53 * sizes;
}

bool trascurabile(const Razionale*, const Razionale*, const Razionale*, std::size_t, std::size_t,
                  const Razionale&) {
  return false;  // exact: a residual is zero or not
}

std::vector<Passo> passiVerifica(const double* a, const double* b, const double* x,
                                 const double* valori, int n) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Passo> steps{frase(kVerifica)};
  for (std::size_t i = 0; i < size; ++i) {
    Passo step = frase(kVerificaResiduo, {catena({sinistra(a, x, size, i), valore(valorePasso(valori[i]))}),
                                          catena({nome(Ruolo::noto, static_cast<int>(i)), valore(valorePasso(b[i]))}),
                                          residuo(a, b, x, size, i, valori[i] - b[i])});
    step.id = "verifica" + std::to_string(i);
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<Passo> passiVerifica(const Razionale* a, const Razionale* b, const Razionale* x,
                                 const Razionale* valori, int n) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Passo> steps{frase(kVerifica)};
  bool all = true;
  for (std::size_t i = 0; i < size; ++i) {
    const std::string id = "verifica" + std::to_string(i);
    const Formula known = nome(Ruolo::noto, static_cast<int>(i));
    // Exact values can be compared directly: an equation that holds gets a single chain through to
    // its known term, one that does not gets its two sides apart.
    if (valori[i] == b[i]) {
      steps.push_back(passo(id, {catena({sinistra(a, x, size, i), valore(valorePasso(valori[i])), known})}));
    } else {
      Passo step = frase(kNonVerifica, {catena({sinistra(a, x, size, i), valore(valorePasso(valori[i]))}),
                                        catena({known, valore(valorePasso(b[i]))})});
      step.id = id;
      steps.push_back(std::move(step));
      all = false;
    }
  }
  if (all) steps.push_back(frase(kVerificaEsatta));
  return steps;
}

std::vector<Passo> passiSvolgimento(const double* a, const double* b, const Sviluppo<double>& d,
                                    const std::vector<Sviluppo<double>>& dk, const double* x, int n) {
  return svolgimento(a, b, d, dk, x, n);
}

std::vector<Passo> passiSvolgimento(const Razionale* a, const Razionale* b,
                                    const Sviluppo<Razionale>& d,
                                    const std::vector<Sviluppo<Razionale>>& dk, const Razionale* x,
                                    int n) {
  return svolgimento(a, b, d, dk, x, n);
}

std::vector<Passo> passiSenzaDiscussione(int rango_a, int rango_ab, int n) {
  std::vector<Passo> steps{frase(kDNulloBreve, {}, true)};
  // A negative rank means the ranks are not known: only the sentence on D being zero is given.
  if (rango_a >= 0) {
    steps.push_back(frase(kDecidonoRanghi));
    caso(steps, rango_a, rango_ab, n);
  }
  return steps;
}

std::vector<Passo> passiDiscussione(const Discussione& w, const Razionale* a, const Razionale* b,
                                    int n, bool reali) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Passo> steps{frase(kDNullo, {}, true)};
  ranghi(steps, w, size, reali);
  caso(steps, w.rango_a, w.rango_ab, n);
  // The third step from the end is the rank of A, the first of the three that caso has just added:
  // it opens the block of the verdict. This line must stay right after that call.
  steps[steps.size() - 3].stacco = true;
  if (w.generale) generale(steps, w, a, b, size, reali);
  return steps;
}

// For 4 x 4 systems only: twelve values for A with k = -1, or for A with column k replaced by b. b
// is read only when k >= 0.
std::vector<double> sottominori(const double* a, const double* b, int k) {
  return sottominoriDi(a, b, k);
}

std::vector<Razionale> sottominori(const Razionale* a, const Razionale* b, int k) {
  return sottominoriDi(a, b, k);
}
