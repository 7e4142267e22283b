#include "passi.hpp"

#include <string>

#include "formato.hpp"

namespace {

ValorePasso valorePasso(double value, int esponente) {
  ValorePasso v;
  v.reale = true;
  v.numero = value;
  v.esponente = esponente;
  v.arrotondato = arrotondato(value, esponente);
  return v;
}

ValorePasso valorePasso(const Razionale& value, int) {
  ValorePasso v;
  v.esatto = value;
  return v;
}

Formula valore(ValorePasso v) {
  Formula f;
  f.nodo = Nodo::valore;
  f.valore = std::move(v);
  return f;
}

Formula nome(Ruolo ruolo, int indice) {
  Formula f;
  f.nodo = Nodo::nome;
  f.ruolo = ruolo;
  f.indice = indice;
  return f;
}

Formula quoziente(Formula numeratore, Formula denominatore) {
  Formula f;
  f.nodo = Nodo::quoziente;
  f.parti = {std::move(numeratore), std::move(denominatore)};
  return f;
}

template <typename Numero>
std::vector<Passo> incognite(const Sviluppo<Numero>& d, const std::vector<Sviluppo<Numero>>& dk,
                             const Numero* x, int n) {
  std::vector<Passo> steps;
  const ValorePasso denominator = valorePasso(d.valore, d.esponente);
  for (int k = 0; k < n; ++k) {
    const Sviluppo<Numero>& column = dk[static_cast<std::size_t>(k)];
    const ValorePasso numerator = valorePasso(column.valore, column.esponente);
    const ValorePasso value = valorePasso(x[k], 0);
    Formula chain;
    chain.nodo = Nodo::catena;
    chain.parti = {nome(Ruolo::incognita, k),
                   quoziente(nome(Ruolo::determinante, k), nome(Ruolo::determinante, -1)),
                   quoziente(valore(numerator), valore(denominator)), valore(value)};
    // The quotient of the values and x are as near as the printed digits go.
    const bool near = numerator.arrotondato || denominator.arrotondato || value.arrotondato;
    chain.relazioni = {Relazione::uguale, Relazione::uguale,
                       near ? Relazione::circa : Relazione::uguale};
    steps.push_back({"x" + std::to_string(k), {std::move(chain)}});
  }
  return steps;
}

}  // namespace

std::vector<Passo> passiIncognite(const Sviluppo<double>& d, const std::vector<Sviluppo<double>>& dk,
                                  const double* x, int n) {
  return incognite(d, dk, x, n);
}

std::vector<Passo> passiIncognite(const Sviluppo<Razionale>& d,
                                  const std::vector<Sviluppo<Razionale>>& dk, const Razionale* x,
                                  int n) {
  return incognite(d, dk, x, n);
}
