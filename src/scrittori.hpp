// The writers of a pass's outcome, one per kind of output: the dialogue's
// text and --json's objects. The dialogue picks one for the whole run; what
// a pass computes is the same for both.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "dialogo.hpp"
#include "input.hpp"
#include "parametro.hpp"
#include "polinomio.hpp"
#include "razionale.hpp"
#include "risultato.hpp"
#include "svolgimento.hpp"
#include "svolgimento_parametro.hpp"

class Scrittore {
 public:
  virtual ~Scrittore() = default;

  // Whether the pass should carry the working: with -p, and always in JSON.
  virtual bool svolto() const = 0;
  // A numeric pass that read its system, whatever its outcome but senzaMemoria.
  virtual void risultato(const Risultato<double>& pass) = 0;
  virtual void risultato(const Risultato<Razionale>& pass) = 0;
  // A system with a parameter whose determinants may pass kGradoMassimo.
  virtual void gradoEccessivo(int n, char lettera, int grado) = 0;
  // A system with a parameter discussed; `svolti`, one working per critical
  // value, is filled when svolto() asks for it; D(k) and each D_i(k) worked
  // by `metodo`.
  virtual void parametrico(const DiscussioneParametrica& discussione, const Testi& scritti,
                           const Polinomio* a, const Polinomio* b, int n, char lettera,
                           const std::vector<Svolgimento<Razionale>>& svolti,
                           SceltaMetodo metodo) = 0;
  // A pass of dimension n that stage `fase` ended, after the dialogue said so.
  virtual void errore(int n, const char* fase) = 0;
};

// The dialogue's text on standard output; with `passi` (-p) the working too.
std::unique_ptr<Scrittore> scrittoreDialogo(bool passi);
// The same, the roots of a system with a parameter written as `radice` says
// (the other writes them as sqrt(2)).
std::unique_ptr<Scrittore> scrittoreDialogo(bool passi, Radice radice);

// One line of JSON per pass on `out`; a failed pass's reason asked of
// `dialogo`, the silent dialogue of the run.
std::unique_ptr<Scrittore> scrittoreJson(std::ostream& out, const DialogoMuto& dialogo);
