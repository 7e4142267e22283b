#include "passi_parametro.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "esatto.hpp"
#include "frasi.hpp"
#include "quadratico.hpp"

namespace {

Formula numero(const Razionale& r) { return valore(valorePasso(r)); }
Formula numero(int r) { return numero(Razionale(r)); }

Formula polinomio(const Polinomio& p) {
  Formula f = nodo(Nodo::polinomio);
  for (const Razionale& c : p.c) f.parti.push_back(numero(c));
  return f;
}

Formula parametro() { return nome(Ruolo::parametro, 0); }

// D(k), D_i(k) (i >= 0), M(k): a name of the parameter.
Formula funzione(Formula name) {
  name.funzione = true;
  return name;
}
Formula determinante(int i) { return funzione(nome(Ruolo::determinante, i)); }

// A sentence of the table as an item of a list.
Formula inFrase(const char* text, std::vector<Formula> parti) {
  Formula f = nodo(Nodo::frase, std::move(parti));
  f.frase = text;
  return f;
}

// p + q√d, or with `doppia` the pair p ± q√d.
Formula radice(const Quadratico& x, const Intero& d, bool doppia = false) {
  Formula f = nodo(Nodo::radice, {numero(x.a), numero(x.b), numero(Razionale(d))});
  f.doppia = doppia;
  return f;
}

// D(k) factored: its constant, each (k - r) and each other factor with
// its multiplicity.
Formula fattori(const Fattorizzazione& f) {
  Formula form = nodo(Nodo::fattori, {numero(f.costante)});
  auto factor = [&](const Polinomio& p, int multiplicity) {
    Formula part = polinomio(p);
    part.indice = multiplicity;
    form.parti.push_back(std::move(part));
  };
  for (std::size_t i = 0; i < f.radici.size(); ++i) {
    factor(Polinomio::monomio(1, 1) - Polinomio(f.radici[i]), f.molteplicita[i]);
  }
  if (f.resto.grado() < 1) return form;
  // The factors of degree 2 found, then what is left of resto.
  Polinomio rest = f.resto;
  for (const FattoreQuadratico& q : f.quadratici) {
    factor(q.fattore, q.molteplicita);
    for (int m = 0; m < q.molteplicita; ++m) dividi(rest, q.fattore, &rest, nullptr);
  }
  if (rest.grado() >= 1) factor(rest, 1);
  return form;
}

// A fraction of polynomials: a constant denominator divides.
Formula frazione(const Frazione& x) {
  if (x.denominatore.grado() == 0) return polinomio(x.numeratore * Polinomio(1 / x.denominatore.guida()));
  return quoziente(polinomio(x.numeratore), polinomio(x.denominatore));
}

// The zeros of f known only as reals: those of altre_radici that are no
// zero of a factor of degree 2.
std::vector<double> soloReali(const Fattorizzazione& f) {
  std::vector<double> reals;
  for (double x : f.altre_radici) {
    bool exact = std::any_of(
        f.quadratici.begin(), f.quadratici.end(),
        [x](const FattoreQuadratico& q) { return q.vicini[0] == x || q.vicini[1] == x; });
    if (!exact) reals.push_back(x);
  }
  return reals;
}

// The values known exactly, each in the sentence `text` ("per k = 1",
// "da 1"): the rational ones, then each factor of degree 2's pair.
std::vector<Formula> esatti(const Fattorizzazione& f, const char* text, bool letter) {
  std::vector<Formula> items;
  auto add = [&](Formula value) {
    items.push_back(letter ? inFrase(text, {parametro(), std::move(value)}) : inFrase(text, {std::move(value)}));
  };
  for (const Razionale& r : f.radici) add(numero(r));
  for (const FattoreQuadratico& q : f.quadratici) add(radice({q.p, q.q}, q.d, true));
  return items;
}

// "k = -1.32472 e k = 0.5": the zeros known only as reals.
Formula reali(const std::vector<double>& values) {
  std::vector<Formula> items;
  for (double x : values) items.push_back(catena({parametro(), valore(valorePasso(x))}));
  return elenco(std::move(items), true);
}

// Whether the rational r comes before the zero of the case c.
bool primaDi(const Razionale& r, const CasoIrrazionale& c, const Fattorizzazione& f) {
  const FattoreQuadratico& q = f.quadratici[c.fattore];
  const Quadratico zero = zeroQuadratico(q, c.segno);
  return segnoReale({zero.a - r, zero.b}, q.d) > 0;
}

// "Per k = 1: rango(A) = 1 e rango(A|b) = 2: il sistema è impossibile."
Passo verdetto(const std::string& id, Formula value, int rango_a, int rango_ab) {
  Passo step = rango_a != rango_ab
                   ? frase(kVerdettoImpossibile, {parametro(), std::move(value), numero(rango_a), numero(rango_ab)}, true)
                   : frase(kVerdettoIndeterminato, {parametro(), std::move(value), numero(rango_a)}, true);
  step.id = id;
  return step;
}

Formula nomi(const std::vector<std::string>& names) {
  std::vector<Formula> items;
  for (const std::string& name : names) items.push_back(libero(name));
  return elenco(std::move(items), true);
}

// A form in the free parameters: its constant, then each coefficient
// followed by its parameter's name.
Formula lineare(Formula constant, std::vector<Formula> coefficients, const std::vector<std::string>& names) {
  Formula f = nodo(Nodo::lineare, {std::move(constant)});
  for (std::size_t j = 0; j < coefficients.size(); ++j) {
    f.parti.push_back(std::move(coefficients[j]));
    f.parti.push_back(libero(names[j]));
  }
  return f;
}

// The case at critical value c, its working first when given.
void caso(std::vector<Passo>& steps, const CasoCritico& c, std::size_t n, const std::vector<Passo>* working) {
  const std::string id = "k=" + testoEsatto(c.k);
  const Discussione& w = c.discussione;
  if (working != nullptr) {
    const std::size_t first = steps.size();
    Passo head = frase(kPerIlValore, {parametro(), numero(c.k)}, true);
    head.id = id;
    Formula system = nodo(Nodo::sistema);
    system.colonne = static_cast<int>(n);
    for (const Razionale& v : c.a) system.parti.push_back(numero(v));
    for (const Razionale& v : c.b) system.parti.push_back(numero(v));
    head.formule.push_back(std::move(system));
    steps.push_back(std::move(head));
    for (Passo step : *working) {
      if (!step.id.empty()) step.id = id + ":" + step.id;
      steps.push_back(std::move(step));
    }
    for (std::size_t s = first; s < steps.size(); ++s) steps[s].svolto = true;
  }
  steps.push_back(verdetto(id + ":verdetto", numero(c.k), w.rango_a, w.rango_ab));
  if (w.rango_a != w.rango_ab) return;
  const SoluzioneGenerale& g = *w.generale;
  steps.push_back(frase(kSoluzioniPerOgni, {nomi(g.nomi)}));
  for (std::size_t j = 0; j < n; ++j) {
    Formula x = nodo(Nodo::lineare, {numero(g.incognite[j].costante)});
    for (std::size_t t = 0; t < g.nomi.size(); ++t) {
      x.parti.push_back(numero(g.incognite[j].coefficienti[t]));
      x.parti.push_back(libero(g.nomi[t]));
    }
    steps.push_back(passo(id + ":generale" + std::to_string(j), {catena({nome(Ruolo::incognita, static_cast<int>(j)), std::move(x)})}));
  }
}

// The case at a zero p ± q√d, as at a rational one, with numbers of Q(√d).
void casoIrrazionale(std::vector<Passo>& steps, const CasoIrrazionale& c, const Fattorizzazione& f,
                     std::size_t n) {
  const FattoreQuadratico& q = f.quadratici[c.fattore];
  const SistemaQuadratico& s = c.sistema;
  const Quadratico zero = zeroQuadratico(q, c.segno);
  const std::string id = "k=" + testoEsatto(zero.a) + (zero.b < 0 ? "-" : "+") + "sqrt" + q.d.str() + "*" +
                         testoEsatto(zero.b < 0 ? Razionale(-zero.b) : zero.b);
  steps.push_back(verdetto(id + ":verdetto", radice(zero, q.d), s.rango_a, s.rango_ab));
  if (s.rango_a != s.rango_ab) return;
  steps.push_back(frase(kSoluzioniPerOgni, {nomi(s.nomi)}));
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<Formula> coefficients;
    for (std::size_t t = 1; t < s.incognite[j].size(); ++t) coefficients.push_back(radice(s.incognite[j][t], q.d));
    steps.push_back(passo(id + ":generale" + std::to_string(j),
                          {catena({nome(Ruolo::incognita, static_cast<int>(j)),
                                   lineare(radice(s.incognite[j][0], q.d), std::move(coefficients), s.nomi)})}));
  }
}

// Every critical value in ascending order: those found over Q(√d) among
// the rational ones.
void casi(std::vector<Passo>& steps, const DiscussioneParametrica& d, std::size_t n,
          const std::vector<Svolgimento<Razionale>>* svolti) {
  std::size_t q = 0;
  for (std::size_t c = 0; c < d.casi.size(); ++c) {
    for (; q < d.casi_irrazionali.size() && !primaDi(d.casi[c].k, d.casi_irrazionali[q], d.fattori); ++q) {
      casoIrrazionale(steps, d.casi_irrazionali[q], d.fattori, n);
    }
    caso(steps, d.casi[c], n, svolti != nullptr && c < svolti->size() ? &(*svolti)[c].passi : nullptr);
  }
  for (; q < d.casi_irrazionali.size(); ++q) casoIrrazionale(steps, d.casi_irrazionali[q], d.fattori, n);
}

// D(k) zero for every k: the generic ranks and the minor that gives them,
// the values where they may change, the answer for every other k.
void nullo(std::vector<Passo>& steps, const DiscussioneParametrica& d, std::size_t n) {
  steps.push_back(frase(kNulloPerOgni, {determinante(-1), parametro()}));
  const GeneraleParametrica* g = d.generale ? &*d.generale : nullptr;
  Passo ranks;
  if (g != nullptr && !g->righe.empty()) {
    Formula rows = elenco({}, false);
    Formula columns = elenco({}, false);
    for (std::size_t i = 0; i < g->righe.size(); ++i) {
      rows.parti.push_back(nome(Ruolo::indice, g->righe[i]));
      columns.parti.push_back(nome(Ruolo::indice, g->colonne[i]));
    }
    ranks = frase(g->righe.size() == 1 ? kGenericoMinoreUno : kGenericoMinore,
                  {parametro(), numero(d.rango_a), numero(d.rango_ab), std::move(rows), std::move(columns)});
    ranks.formule.push_back(catena({funzione(minore('M', -1)), polinomio(g->minore)}));
  } else {
    ranks = frase(d.rango_ab == 0 ? kGenericoNulli : kGenericoNulla,
                  {parametro(), numero(d.rango_a), numero(d.rango_ab)});
  }
  ranks.id = "ranghi";
  steps.push_back(std::move(ranks));
  const Fattorizzazione& f = d.fattori;
  if (!f.completa) {
    steps.push_back(frase(kValoriNonEsatti));
    return;
  }
  const std::vector<double> reals = soloReali(f);
  std::vector<Formula> exact = esatti(f, kPerValore, true);
  if (!exact.empty()) steps.push_back(frase(kRanghiCambiano, {elenco(std::move(exact), true)}));
  if (!reals.empty()) {
    steps.push_back(frase(reals.size() == 1 ? kEAncheNonRazionale : kEAncheNonRazionali, {reali(reals)}));
  }
  const bool indeterminate = d.rango_a == d.rango_ab;
  Passo head;
  if (f.radici.empty() && f.altre_radici.empty()) {
    head = frase(indeterminate ? kIndeterminatoQualsiasi : kImpossibileQualsiasi, {parametro()}, true);
  } else {
    std::vector<Formula> items = esatti(f, kDaValore, false);
    if (!reals.empty()) items.push_back(inFrase(items.empty() ? kDaiValoriDetti : kDagliAltriValoriDetti, {}));
    head = frase(indeterminate ? kIndeterminatoTranne : kImpossibileTranne,
                 {parametro(), elenco(std::move(items), true)}, true);
  }
  head.id = "caso";
  steps.push_back(std::move(head));
  if (indeterminate && g != nullptr) {
    steps.push_back(frase(kSoluzioniPerOgni, {nomi(g->nomi)}));
    for (std::size_t j = 0; j < n; ++j) {
      const std::vector<Frazione>& x = g->incognite[j];
      std::vector<Formula> coefficients;
      for (std::size_t t = 1; t < x.size(); ++t) {
        const Frazione& c = x[t];
        const bool constant = c.numeratore.grado() <= 0 && c.denominatore.grado() == 0;
        coefficients.push_back(constant ? numero(c.numeratore.zero() ? Razionale(0) : c.numeratore.guida() / c.denominatore.guida())
                                        : frazione(c));
      }
      steps.push_back(passo("x" + std::to_string(j),
                            {catena({nome(Ruolo::incognita, static_cast<int>(j)),
                                     lineare(frazione(x[0]), std::move(coefficients), g->nomi)})}));
    }
  }
  // The dialogue discusses these values without working them.
  casi(steps, d, n, nullptr);
}

// The entries of A(k), or of A(k) with column k replaced by b(k), between
// a determinant's bars.
Formula barre(const Polinomio* a, const Polinomio* b, std::size_t n, std::size_t k) {
  Formula f = nodo(Nodo::matrice);
  f.colonne = static_cast<int>(n);
  f.barre = true;
  f.colorata = k < n ? static_cast<int>(k) : -1;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) f.parti.push_back(polinomio(j == k ? b[i] : a[i * n + j]));
  }
  return f;
}

}  // namespace

std::vector<Passo> passiParametro(const DiscussioneParametrica& d, const Polinomio* a,
                                  const Polinomio* b, int n,
                                  const std::vector<Svolgimento<Razionale>>* svolti, SceltaMetodo metodo) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<Passo> steps;
  // D(k) and each D_i(k) by the method chosen, else along the first row.
  auto method = [&](std::size_t k, Formula name, const std::string& id, const Polinomio& value) {
    std::vector<Polinomio> m;
    for (std::size_t i = 0; i < size; ++i) {
      for (std::size_t j = 0; j < size; ++j) m.push_back(j == k ? b[i] : a[i * size + j]);
    }
    std::vector<Passo> worked = passiMetodo(m.data(), n, k < size ? static_cast<int>(k) : -1, name, id,
                                            polinomio(value), metodo, k == size);
    for (Passo& step : worked) {
      step.svolto = true;
      steps.push_back(std::move(step));
    }
    return !worked.empty();
  };
  if (svolti != nullptr && size >= 2 && !method(size, determinante(-1), "D_sviluppo", d.d)) {
    // Up to n = 3 each minor stands in its term; beyond, by its name.
    const bool named = size >= 4;
    Passo value = passo("D_sviluppo", {});
    value.svolto = true;
    value.frase = named ? kSviluppatoConMinori : kSviluppatoPrimaRiga;
    Formula terms = nodo(Nodo::somma);
    for (std::size_t c = 0; c < size; ++c) {
      terms.parti.push_back(prodotto(polinomio(a[c]), named ? minore('M', static_cast<int>(c)) : polinomio(d.minori[c])));
      terms.meno.push_back(c % 2 != 0);
    }
    value.formule.push_back(catena({determinante(-1), barre(a, b, size, size), std::move(terms)}));
    for (std::size_t c = 0; named && c < size; ++c) {
      value.formule.push_back(catena({minore('M', static_cast<int>(c)), polinomio(d.minori[c])}));
    }
    steps.push_back(std::move(value));
  }
  if (d.identicamente_nullo) {
    nullo(steps, d, size);
    return steps;
  }
  Passo value = passo("D", {});
  const Fattorizzazione& f = d.fattori;
  if (!f.completa) {
    value.formule.push_back(catena({determinante(-1), polinomio(d.d)}));
    steps.push_back(std::move(value));
    steps.push_back(frase(kCoefficientiGrandi, {determinante(-1)}));
    return steps;
  }
  Formula factored = fattori(f);
  // Written factored where that reads otherwise: a constant, a constant
  // times a power of k, or a factor of degree 2 or more alone is D(k) itself.
  const std::size_t count = factored.parti.size() - 1;
  const bool same = count == 0 || (count == 1 && f.radici == std::vector<Razionale>{0}) ||
                    (f.costante == 1 && count == 1 && factored.parti[1].indice == 1 &&
                     factored.parti[1].parti.size() > 2);
  std::vector<Formula> members{determinante(-1), polinomio(d.d)};
  if (!same) members.push_back(std::move(factored));
  value.formule.push_back(catena(std::move(members)));
  steps.push_back(std::move(value));
  if (f.radici.empty() && f.altre_radici.empty()) {
    steps.push_back(frase(kNonSiAnnulla, {determinante(-1), parametro()}));
    Passo head = frase(kDeterminatoPerOgni, {parametro()}, true);
    head.id = "caso";
    steps.push_back(std::move(head));
  } else {
    const std::vector<double> reals = soloReali(f);
    std::vector<Formula> exact = esatti(f, kPerValore, true);
    if (!exact.empty()) {
      Passo zeros = frase(kZeri, {determinante(-1), elenco(std::move(exact), true)});
      zeros.id = "zeri";
      steps.push_back(std::move(zeros));
    }
    if (!reals.empty()) {
      steps.push_back(frase(reals.size() == 1 ? kAncheNonRazionale : kAncheNonRazionali,
                            {determinante(-1), reali(reals)}));
    }
    // "Per k diverso da -1 e da 1", "da ±√2", "dagli zeri di D(k)": every
    // value known exactly is named.
    std::vector<Formula> items = esatti(f, kDaValore, false);
    if (!reals.empty()) {
      items.push_back(inFrase(items.empty() ? kDagliZeri : kDagliAltriZeri, {determinante(-1)}));
    }
    Passo head = frase(kDeterminatoTranne, {parametro(), elenco(std::move(items), true)}, true);
    head.id = "caso";
    steps.push_back(std::move(head));
  }
  const std::size_t worked = steps.size();
  if (svolti != nullptr) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::string id = "D" + std::to_string(i);
      if (size >= 2 && method(i, determinante(static_cast<int>(i)), id, d.dk[i])) continue;
      steps.push_back(passo(id, {catena({determinante(static_cast<int>(i)), barre(a, b, size, i), polinomio(d.dk[i])})}));
    }
    for (std::size_t i = 0; i < size; ++i) {
      steps.push_back(passo("x" + std::to_string(i) + "_quoziente",
                            {catena({nome(Ruolo::incognita, static_cast<int>(i)),
                                     quoziente(determinante(static_cast<int>(i)), determinante(-1)),
                                     quoziente(polinomio(d.dk[i]), polinomio(d.d))})}));
    }
    steps.push_back(frase(kRidotte));
  }
  for (std::size_t s = worked; s < steps.size(); ++s) steps[s].svolto = true;
  for (std::size_t i = 0; i < size; ++i) {
    steps.push_back(passo("x" + std::to_string(i),
                          {catena({nome(Ruolo::incognita, static_cast<int>(i)), frazione(d.incognite[i])})}));
  }
  casi(steps, d, size, svolti);
  return steps;
}
