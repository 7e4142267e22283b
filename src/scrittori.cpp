/*
 * Turns the outcome of a pass into output behind one interface, either as text on standard output
 * or as JSON on a stream the caller supplies. The caller asks svolto() whether the working is
 * wanted, then reports the pass through the method that fits how it ended. The text writer prints
 * piece by piece and picks a closing sentence from the outcome, while the JSON writer sends on
 * strings built elsewhere. Neither changes its own fields after construction, so no call depends
 * on an earlier one.
 */
#include "scrittori.hpp"

#include <iostream>
#include <string>

#include "display.hpp"
#include "esito.hpp"
#include "frasi.hpp"
#include "risposta.hpp"
#include "svolgimento_parametro.hpp"

namespace {

// The sentence that closes a pass without its unknowns; none where nothing
// more is said.
const char* frase(Esito esito) {
  // There is no default label, so a compiler can warn when an Esito gains a value that has no case
  // here.
  switch (esito) {
    case Esito::infiniteSoluzioni:
      return kInfiniteSoluzioniFrase;
    case Esito::nessunaSoluzione:
      return kNessunaSoluzioneFrase;
    case Esito::fuoriIntervallo:
      return kFuoriIntervalloFrase;
    case Esito::quasiSingolare:
      return kQuasiSingolareFrase;
    case Esito::valoreFuoriIntervallo:
      return kValoreFuoriIntervalloFrase;
    // unaSoluzione has no sentence because scrivi prints the unknowns instead; for senzaMemoria
    // the null makes scrivi add nothing.
    case Esito::unaSoluzione:
    case Esito::senzaMemoria:
      return nullptr;
  }
  return nullptr;
}

class Testo final : public Scrittore {
 public:
  Testo(bool passi, Radice radice) : passi_(passi), radice_(radice) {}

  bool svolto() const override { return passi_; }
  void risultato(const Risultato<double>& pass) override { scrivi(pass); }
  void risultato(const Risultato<Razionale>& pass) override { scrivi(pass); }

  void gradoEccessivo(int, char lettera, int grado) override {
    std::cout << '\n'
              << riempi(kGradoEccessivo, {std::to_string(grado), std::string(1, lettera),
                                          std::to_string(kGradoMassimo)})
              << "\n\n";
  }

  void parametrico(const DiscussioneParametrica& discussione, const Testi&, const Polinomio* a,
                   const Polinomio* b, int n, char lettera,
                   const std::vector<Svolgimento<Razionale>>& svolti, SceltaMetodo metodo) override {
    // Without -p a null pointer goes in place of the list, so an empty list stays distinct from no
    // working asked for.
    stampaParametro(std::cout, discussione, a, b, n, lettera, passi_ ? &svolti : nullptr,
                    Notazione::programma, radice_, metodo);
  }

  // The dialogue's error message is the loop's, written where the pass failed.
  void errore(int, const char*) override {}

 private:
  // With -p the working first, then the unknowns and their check, or the
  // sentence of the case.
  template <typename Numero>
  static void scrivi(const Risultato<Numero>& pass) {
    const int n = pass.n;
    // Tested before the outcome, so a pass without a single solution still shows its working ahead
    // of its sentence.
    if (pass.svolgimento)
      stampaSvolgimento(std::cout, *pass.svolgimento, n);
    if (pass.esito == Esito::unaSoluzione) {
      // pass.x is read only in this branch.
      stampa(pass.x, n);
      if (pass.svolgimento)
        stampaVerifica(std::cout, pass.svolgimento->verifica, n);
    } else if (const char* sentence = frase(pass.esito); sentence != nullptr) {
      std::cout << '\n' << sentence << "\n\n";
    }
  }

  bool passi_;
  Radice radice_;
};

// Keeps references to the stream and the dialogue, so both must outlive the writer.
class Json final : public Scrittore {
 public:
  Json(std::ostream& out, const DialogoMuto& dialogo) : out_(out), dialogo_(dialogo) {}

  bool svolto() const override { return true; }
  void risultato(const Risultato<double>& pass) override { out_ << rispostaJson(pass); }
  void risultato(const Risultato<Razionale>& pass) override { out_ << rispostaJson(pass); }

  void gradoEccessivo(int n, char lettera, int grado) override {
    out_ << gradoEccessivoJson(n, lettera, grado);
  }

  void parametrico(const DiscussioneParametrica& discussione, const Testi& scritti,
                   const Polinomio* a, const Polinomio* b, int n, char lettera,
                   const std::vector<Svolgimento<Razionale>>& svolti, SceltaMetodo metodo) override {
    out_ << rispostaJson(discussione, scritti, a, b, n, lettera, svolti, metodo);
  }

  void errore(int n, const char* fase) override {
    // The dialogue's state is read at the moment of the call, so report the error before anything
    // else is read from the input.
    out_ << erroreJson(n, fase, dialogo_.stato() == StatoInput::terminato);
  }

 private:
  std::ostream& out_;
  const DialogoMuto& dialogo_;
};

}  // namespace

std::unique_ptr<Scrittore> scrittoreDialogo(bool passi) {
  return scrittoreDialogo(passi, Radice::lettere);
}

std::unique_ptr<Scrittore> scrittoreDialogo(bool passi, Radice radice) {
  return std::make_unique<Testo>(passi, radice);
}

std::unique_ptr<Scrittore> scrittoreJson(std::ostream& out, const DialogoMuto& dialogo) {
  return std::make_unique<Json>(out, dialogo);
}
