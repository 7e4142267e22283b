#include "metodo.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "esatto.hpp"
#include "formato.hpp"
#include "frasi.hpp"

bool leggiMetodo(std::string_view nome, SceltaMetodo* scelta) {
  for (auto [text, metodo] : {std::pair{"prima-riga", Metodo::primaRiga},
                              {"sarrus", Metodo::sarrus},
                              {"laplace", Metodo::laplace},
                              {"libro", Metodo::libro}}) {
    if (nome == text) {
      *scelta = {metodo, 0};
      return true;
    }
  }
  for (auto [text, metodo] : {std::pair{"riga=", Metodo::riga}, {"colonna=", Metodo::colonna}}) {
    const std::string_view prefix = text;
    if (!nome.starts_with(prefix)) continue;
    std::string_view digits = nome.substr(prefix.size());
    if (digits.empty() || digits.size() > 4 || digits[0] == '0') return false;
    int line = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      line = line * 10 + (c - '0');
    }
    *scelta = {metodo, line - 1};
    return true;
  }
  return false;
}

namespace {

// A k x k matrix of the working, entries row by row, with the column of the
// known terms (-1 for none) that the page colours.
template <typename Numero>
struct Quadrata {
  std::size_t n = 0;
  std::vector<Numero> voci;
  int colorata = -1;

  const Numero& operator()(std::size_t i, std::size_t j) const { return voci[i * n + j]; }
};

// Exact zero: an entry whose term is left out is zero to the last bit.
bool zero(double x) { return !(x < 0) && !(x > 0); }
bool zero(const Razionale& x) { return x == 0; }
bool zero(const Polinomio& x) { return x.zero(); }
bool negativo(double x) { return x < 0; }
bool negativo(const Razionale& x) { return x < 0; }
// A polynomial is written after a minus where its first term has one.
bool negativo(const Polinomio& x) { return !x.zero() && x.guida() < 0; }

Formula val(double x) { return valore(valorePasso(x)); }
Formula val(const Razionale& x) { return valore(valorePasso(x)); }
Formula val(const Polinomio& x) {
  Formula f = nodo(Nodo::polinomio, {});
  for (const Razionale& c : x.c) f.parti.push_back(val(c));
  return f;
}
Formula numero(int x) { return valore(valorePasso(Razionale(x))); }


Formula indice(std::size_t i) { return nome(Ruolo::indice, static_cast<int>(i)); }
Formula ordinale(std::size_t i) { return nome(Ruolo::ordinale, static_cast<int>(i)); }

// (-1)^(i+j), its indices as the notation writes them.
Formula segno(std::size_t i, std::size_t j) {
  return nodo(Nodo::potenza, {numero(-1), indice(i), indice(j)});
}

Formula minoreDi(char lettera, std::size_t i, std::size_t j) {
  Formula f = nome(Ruolo::minore, static_cast<int>(i));
  f.lettera = lettera;
  f.colonna = static_cast<int>(j);
  return f;
}

template <typename Numero>
Formula barre(const Quadrata<Numero>& m) {
  Formula f = nodo(Nodo::matrice, {});
  f.colonne = static_cast<int>(m.n);
  f.barre = true;
  f.colorata = m.colorata;
  for (const Numero& v : m.voci) f.parti.push_back(val(v));
  return f;
}

template <typename Numero>
Quadrata<Numero> senza(const Quadrata<Numero>& m, std::size_t r, std::size_t c) {
  Quadrata<Numero> minor;
  minor.n = m.n - 1;
  const auto column = static_cast<int>(c);
  minor.colorata = m.colorata < 0 || m.colorata == column ? -1
                   : m.colorata < column                  ? m.colorata
                                                          : m.colorata - 1;
  for (std::size_t i = 0; i < m.n; ++i) {
    for (std::size_t j = 0; j < m.n && i != r; ++j) {
      if (j != c) minor.voci.push_back(m(i, j));
    }
  }
  return minor;
}

// Terms each added or subtracted: their products as formulas, then their
// signed values, which the method sums in this order.
template <typename Numero>
struct Termini {
  Formula prodotti = nodo(Nodo::somma, {});
  Formula valori = nodo(Nodo::somma, {});
  Numero somma{};
  bool primo = true;

  void aggiungi(Formula product, bool minus, const Numero& value) {
    prodotti.parti.push_back(std::move(product));
    prodotti.meno.push_back(minus);
    const Numero signed_value = minus ? Numero(-value) : value;
    valori.parti.push_back(val(negativo(signed_value) ? Numero(-signed_value) : Numero(signed_value + Numero{})));
    valori.meno.push_back(negativo(signed_value));
    somma = primo ? signed_value : Numero(somma + signed_value);
    primo = false;
  }
};

// The working of one determinant: its steps, its value as the method sums it.
template <typename Numero>
struct Svolto {
  std::vector<Passo> passi;
  Numero valore{};
};

// A line of a matrix: row or column `indice`.
struct Linea {
  bool colonna = false;
  std::size_t indice = 0;
};

template <typename Numero>
std::size_t zeri(const Quadrata<Numero>& m, Linea l) {
  std::size_t count = 0;
  for (std::size_t t = 0; t < m.n; ++t) {
    if (zero(l.colonna ? m(t, l.indice) : m(l.indice, t))) ++count;
  }
  return count;
}

// The line with the most zeros: rows before columns, the lowest index.
template <typename Numero>
Linea piuZeri(const Quadrata<Numero>& m) {
  Linea best;
  std::size_t most = zeri(m, best);
  for (bool column : {false, true}) {
    for (std::size_t i = 0; i < m.n; ++i) {
      const std::size_t count = zeri(m, {column, i});
      if (count > most) {
        best = {column, i};
        most = count;
      }
    }
  }
  return best;
}

class Metodista {
 public:
  explicit Metodista(SceltaMetodo scelta) : scelta_(scelta) {}

  // Determinant `name` of m (order >= 2), id `id`, its minors of letter
  // `lettera`; `finale` the solver's value, which ends its chain (null for
  // a minor, which ends with its own); at the top the line the method chose.
  template <typename Numero>
  Svolto<Numero> svolgi(const Quadrata<Numero>& m, const Formula& name, const std::string& id,
                        char lettera, const Formula* finale, bool top) const;

 private:
  template <typename Numero>
  void chiudi(Svolto<Numero>& done, std::vector<Formula> members, const Numero& value,
              const Formula* finale) const;

  SceltaMetodo scelta_;
};

Passo passoDi(const std::string& id, const char* frase, std::vector<Formula> argomenti) {
  Passo step;
  step.id = id;
  step.frase = frase;
  step.argomenti = std::move(argomenti);
  return step;
}

// Ends the last step's last chain, `members`, with the method's value: the
// solver's own at the top, after the method's sum where the digits differ
// (≈, and a sentence why).
template <typename Numero>
void Metodista::chiudi(Svolto<Numero>& done, std::vector<Formula> members, const Numero& value,
                       const Formula* finale) const {
  done.valore = value + Numero{};  // -0 + 0: a zero sum is written 0
  bool near = false;
  if (finale == nullptr) {
    members.push_back(val(done.valore));
  } else if constexpr (std::is_same_v<Numero, double>) {
    near = testo(done.valore) != testo(finale->valore.numero, finale->valore.esponente);
    if (near) members.push_back(val(done.valore));
    members.push_back(*finale);
  } else {
    members.push_back(*finale);
  }
  Formula chain = catena(std::move(members), true);
  if (near) chain.relazioni.back() = Relazione::quasi;
  done.passi.back().formule.push_back(std::move(chain));
  if (near) done.passi.push_back(passoDi("", kSommaQuasi, {}));
}

template <typename Numero>
Svolto<Numero> Metodista::svolgi(const Quadrata<Numero>& m, const Formula& name,
                                 const std::string& id, char lettera, const Formula* finale,
                                 bool top) const {
  const std::size_t n = m.n;
  Svolto<Numero> done;
  // A zero line: D = 0 at once.
  for (bool column : {false, true}) {
    for (std::size_t i = 0; i < n; ++i) {
      if (zeri(m, {column, i}) != n) continue;
      done.passi.push_back(passoDi(id, column ? kColonnaNulla : kRigaNulla, {name, indice(i)}));
      chiudi(done, {name, barre(m)}, Numero{}, finale);
      return done;
    }
  }
  bool upper = true;
  bool lower = true;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j < i && !zero(m(i, j))) upper = false;
      if (j > i && !zero(m(i, j))) lower = false;
    }
  }
  if (upper || lower) {
    done.passi.push_back(passoDi(id, kTriangolare, {name}));
    Formula product = nodo(Nodo::prodotto, {});
    Numero value = m(0, 0);
    for (std::size_t i = 0; i < n; ++i) {
      product.parti.push_back(val(m(i, i)));
      if (i > 0) value = value * m(i, i);
    }
    chiudi(done, {name, barre(m), std::move(product)}, value, finale);
    return done;
  }
  if (n == 2) {
    done.passi.push_back(passoDi(id, nullptr, {}));
    Termini<Numero> terms;
    terms.aggiungi(nodo(Nodo::prodotto, {val(m(0, 0)), val(m(1, 1))}), false, m(0, 0) * m(1, 1));
    terms.aggiungi(nodo(Nodo::prodotto, {val(m(0, 1)), val(m(1, 0))}), true, m(0, 1) * m(1, 0));
    chiudi(done, {name, barre(m), terms.prodotti, terms.valori}, terms.somma, finale);
    return done;
  }
  const bool laplace = scelta_.metodo != Metodo::sarrus;
  if (n == 3 && !(top && laplace)) {
    // Descending diagonals from columns 0, 1, 2 with +, ascending ones with -,
    // each product's factors from the top row down.
    Passo step = passoDi(id, nullptr, {});
    Formula scheme = barre(m);
    scheme.nodo = Nodo::sarrus;
    scheme.barre = false;
    step.formule.push_back(std::move(scheme));
    done.passi.push_back(std::move(step));
    Termini<Numero> terms;
    for (bool minus : {false, true}) {
      for (std::size_t t = 0; t < 3; ++t) {
        Formula product = nodo(Nodo::prodotto, {});
        Numero value{};
        for (std::size_t r = 0; r < 3; ++r) {
          const std::size_t c = minus ? (t + 5 - r) % 3 : (t + r) % 3;
          product.parti.push_back(val(m(r, c)));
          value = r == 0 ? m(r, c) : Numero(value * m(r, c));
        }
        terms.aggiungi(std::move(product), minus, value);
      }
    }
    chiudi(done, {name, terms.prodotti, terms.valori}, terms.somma, finale);
    return done;
  }
  // Laplace along a line: the chosen one at the top, else the first row
  // (Sarrus's way down to 3 x 3) or the one with the most zeros.
  Linea line;
  const char* sentence = nullptr;
  if (top && (scelta_.metodo == Metodo::riga || scelta_.metodo == Metodo::colonna)) {
    line = {scelta_.metodo == Metodo::colonna, static_cast<std::size_t>(scelta_.linea)};
    sentence = line.colonna ? kLungoColonna : kLungoRiga;
  } else if (laplace) {
    line = piuZeri(m);
    sentence = zeri(m, line) == 0 ? kLungoSenzaZeri : line.colonna ? kLungoColonnaZeri : kLungoRigaZeri;
  }
  if (sentence != nullptr) {
    done.passi.push_back(passoDi("", sentence, {name, indice(line.indice), ordinale(line.indice)}));
  }
  if (zeri(m, line) > 0) done.passi.push_back(passoDi("", kTerminiNulli, {}));
  Passo step = passoDi(id, nullptr, {});
  step.sommario = kMinoriCiascuno;
  Formula named = nodo(Nodo::somma, {});
  Formula with_values = nodo(Nodo::somma, {});
  Termini<Numero> terms;
  const char next = static_cast<char>(lettera == 'N' ? 'P' : lettera + 1);
  for (std::size_t t = 0; t < n; ++t) {
    const std::size_t i = line.colonna ? t : line.indice;
    const std::size_t j = line.colonna ? line.indice : t;
    const Numero& entry = m(i, j);
    if (zero(entry)) continue;
    const bool odd = (i + j) % 2 != 0;
    Quadrata<Numero> minor = senza(m, i, j);
    Formula minor_name = minoreDi(lettera, i, j);
    const std::string minor_id = id + "_" + lettera + std::to_string(i) + "_" + std::to_string(j);
    Svolto<Numero> worked = svolgi(minor, minor_name, minor_id, next, nullptr, false);
    for (Passo& detail : worked.passi) step.dettagli.push_back(std::move(detail));
    named.parti.push_back(nodo(Nodo::prodotto, {val(entry), segno(i, j), minor_name}));
    named.meno.push_back(false);
    with_values.parti.push_back(
        nodo(Nodo::prodotto, {val(entry), numero(odd ? -1 : 1), val(worked.valore)}));
    with_values.meno.push_back(false);
    terms.aggiungi(nodo(Nodo::prodotto, {val(entry), val(worked.valore)}), odd,
                   entry * worked.valore);
  }
  step.formule.push_back(catena({name, barre(m), named}, true));
  done.passi.push_back(std::move(step));
  chiudi(done, {name, with_values, terms.valori}, terms.somma, finale);
  return done;
}

// Whether step p says `testo`: a sentence is known by its text, its
// constant's address being each translation unit's own.
bool eFrase(const Passo& p, const char* testo) {
  return p.frase != nullptr && std::string_view(p.frase) == testo;
}

// The value that ends a first-row working's step: its last chain's last member.
const Formula* valoreFinale(const Passo& step) {
  for (auto f = step.formule.rbegin(); f != step.formule.rend(); ++f) {
    if (f->nodo == Nodo::catena) return &f->parti.back();
  }
  return nullptr;
}

// The textbook's way made the method it takes at order n.
SceltaMetodo perOrdine(SceltaMetodo scelta, int n) {
  if (scelta.metodo == Metodo::libro) {
    scelta.metodo = n == 3 ? Metodo::sarrus : n >= 4 ? Metodo::laplace : Metodo::primaRiga;
  }
  return scelta;
}

// The sentence that heads a working of order n by the method.
void intesta(Passo& heading, int n, SceltaMetodo scelta) {
  if (scelta.metodo == Metodo::sarrus) {
    heading.frase = n == 3 ? kMetodoSarrus : kMetodoSarrusRiga;
  } else if (scelta.metodo == Metodo::laplace) {
    heading.frase = kMetodoLaplace;
  } else {
    heading.frase = scelta.metodo == Metodo::riga ? kMetodoRiga : kMetodoColonna;
    heading.argomenti = {indice(static_cast<std::size_t>(scelta.linea)),
                         ordinale(static_cast<std::size_t>(scelta.linea))};
  }
}

template <typename Numero>
void applica(std::vector<Passo>& passi, const Numero* a, const Numero* b, int n, SceltaMetodo scelta) {
  scelta = perOrdine(scelta, n);
  if (scelta.metodo == Metodo::primaRiga || n < 2) return;
  const auto size = static_cast<std::size_t>(n);
  std::size_t head = 0;
  while (head < passi.size() && !eFrase(passi[head], kSviluppatiPrimaRiga)) ++head;
  if (head == passi.size()) return;
  // A scaled solve's values are those of its scaled rows: its first-row
  // working stays, as its minors do.
  for (const Passo& step : passi) {
    const Formula* last = step.id == "D" ? valoreFinale(step) : nullptr;
    if (last != nullptr && last->valore.reale && last->valore.esponente != 0) return;
  }
  const bool line = scelta.metodo == Metodo::riga || scelta.metodo == Metodo::colonna;
  const char* why = nullptr;
  if (n > kMetodoMassimo) {
    passi.insert(passi.begin() + static_cast<std::ptrdiff_t>(head) + 1,
                 passoDi("", kOltreMetodo, {numero(kMetodoMassimo)}));
    return;
  }
  if (line && scelta.linea >= n) why = scelta.metodo == Metodo::riga ? kRigaAssente : kColonnaAssente;
  if (why != nullptr) {
    passi.insert(passi.begin() + static_cast<std::ptrdiff_t>(head) + 1,
                 passoDi("", why, {numero(scelta.linea + 1)}));
    return;
  }
  // A 2 x 2 by Sarrus is ad - bc, which the first row's working writes.
  if (scelta.metodo == Metodo::sarrus && n == 2) return;
  if (head + 1 < passi.size() && eFrase(passi[head + 1], kMinoriSenzaRiga)) {
    passi.erase(passi.begin() + static_cast<std::ptrdiff_t>(head) + 1);
  }
  intesta(passi[head], n, scelta);
  const Metodista worker(scelta);
  for (std::size_t s = head; s < passi.size(); ++s) {
    const std::string& id = passi[s].id;
    int k = -2;
    if (id == "D") k = -1;
    for (std::size_t c = 0; c < size && k == -2; ++c) {
      if (id == "D" + std::to_string(c)) k = static_cast<int>(c);
    }
    if (k == -2) continue;
    const Formula* last = valoreFinale(passi[s]);
    if (last == nullptr || (last->valore.reale && last->valore.esponente != 0)) continue;
    const Formula finale = *last;
    Quadrata<Numero> m;
    m.n = size;
    m.colorata = k;
    for (std::size_t i = 0; i < size; ++i) {
      for (std::size_t j = 0; j < size; ++j) {
        m.voci.push_back(static_cast<int>(j) == k ? b[i] : a[i * size + j]);
      }
    }
    Svolto<Numero> done = worker.svolgi(m, nome(Ruolo::determinante, k), id, 'M', &finale, true);
    if constexpr (std::is_same_v<Numero, double>) {
      if (!std::isfinite(done.valore)) continue;  // beyond the reals: the solver's working stays
    }
    // The Cramer matrix's drawing stays before the working, with its sentence.
    if (!passi[s].formule.empty() && passi[s].formule.front().nodo == Nodo::matrice &&
        !passi[s].formule.front().barre && s > 0) {
      passi[s - 1].formule.push_back(passi[s].formule.front());
    }
    const bool stacco = passi[s].stacco;
    passi.erase(passi.begin() + static_cast<std::ptrdiff_t>(s));
    done.passi.front().stacco = stacco;
    const std::size_t count = done.passi.size();
    passi.insert(passi.begin() + static_cast<std::ptrdiff_t>(s), done.passi.begin(), done.passi.end());
    s += count - 1;
  }
}

}  // namespace

void applicaMetodo(std::vector<Passo>& passi, const double* a, const double* b, int n,
                   SceltaMetodo scelta) {
  applica(passi, a, b, n, scelta);
}

void applicaMetodo(std::vector<Passo>& passi, const Razionale* a, const Razionale* b, int n,
                   SceltaMetodo scelta) {
  applica(passi, a, b, n, scelta);
}

std::vector<Passo> passiMetodo(const Polinomio* m, int n, int colorata, const Formula& nome,
                               const std::string& id, const Formula& valore, SceltaMetodo scelta,
                               bool intestato) {
  scelta = perOrdine(scelta, n);
  const bool line = scelta.metodo == Metodo::riga || scelta.metodo == Metodo::colonna;
  if (scelta.metodo == Metodo::primaRiga || n < 2 || n > kMetodoMassimo ||
      (scelta.metodo == Metodo::sarrus && n == 2) || (line && scelta.linea >= n)) {
    return {};
  }
  Quadrata<Polinomio> matrix;
  matrix.n = static_cast<std::size_t>(n);
  matrix.colorata = colorata;
  matrix.voci.assign(m, m + matrix.n * matrix.n);
  Svolto<Polinomio> done = Metodista(scelta).svolgi(matrix, nome, id, 'M', &valore, true);
  if (!intestato) return std::move(done.passi);
  Passo heading;
  intesta(heading, n, scelta);
  done.passi.insert(done.passi.begin(), std::move(heading));
  return std::move(done.passi);
}
