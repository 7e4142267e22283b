#include "esercizio.hpp"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "control.hpp"
#include "dialogo.hpp"
#include "input.hpp"
#include "risposta.hpp"
#include "risultato.hpp"
#include "svolgimento.hpp"
#include "svolgimento_parametro.hpp"

namespace {

// `text` (at most kRigaMassima bytes) kept as if typed, for --json.
void scritto(const std::string& text, Testi* typed) {
  char line[kRigaMassima + 1] = {};
  text.copy(line, text.size());
  typed->aggiungi(line, text.size());
}

// A JSON line without its line feed, for an object inside another.
std::string senzaACapo(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

}  // namespace

std::optional<SoluzioneEsercizio> risolviEsercizio(Piattaforma& platform, int n,
                                                   const std::vector<int>& a,
                                                   const std::vector<int>& b,
                                                   SceltaMetodo metodo) {
  ArraysEsatti arrays = riservaEsatti(platform, n);
  if (!arrays.x) return std::nullopt;
  // The values as a user would have typed them, which --json shows.
  Testi typed;
  auto keep = [&typed](int value) {
    scritto(std::to_string(value), &typed);
    return Razionale(value);
  };
  std::transform(a.begin(), a.end(), arrays.a.get(), keep);
  std::transform(b.begin(), b.end(), arrays.b.get(), keep);
  // A shortage is this function's outcome: a sheet has no dialogue to say it.
  DialogoMuto silent;
  Risultato<Razionale> result =
      risolviSvolto(platform, silent, arrays.a.get(), arrays.b.get(), arrays.x.get(), n, typed, metodo);
  if (result.esito == Esito::senzaMemoria) return std::nullopt;
  // The working alone: the key writes the system and the answer itself.
  std::ostringstream text;
  stampaSvolgimento(text, *result.svolgimento, n, Notazione::libro);
  if (result.esito == Esito::unaSoluzione) {
    text << '\n';
    stampaVerifica(text, result.svolgimento->verifica, n, Notazione::libro);
  }
  SoluzioneEsercizio solution;
  solution.esito = result.esito;
  if (result.esito == Esito::unaSoluzione) solution.x.assign(result.x, result.x + n);
  if (result.svolgimento) solution.discussione = result.svolgimento->discussione;
  solution.json = senzaACapo(rispostaJson(result));
  solution.svolgimento = text.str();
  return solution;
}

std::optional<SoluzioneEsercizio> risolviEsercizio(int n, const std::vector<Polinomio>& a,
                                                   const std::vector<Polinomio>& b,
                                                   SceltaMetodo metodo) {
  // The values as a user would have typed them, which --json shows.
  Testi typed;
  std::vector<std::string> ta, tb;
  auto keep = [&typed](const Polinomio& value, std::vector<std::string>& texts) {
    std::string text = testoPolinomio(value, 'k');
    if (text.size() > kRigaMassima) return false;
    scritto(text, &typed);
    texts.push_back(std::move(text));
    return true;
  };
  for (const Polinomio& value : a) {
    if (!keep(value, ta)) return std::nullopt;
  }
  for (const Polinomio& value : b) {
    if (!keep(value, tb)) return std::nullopt;
  }
  SoluzioneEsercizio solution;
  DiscussioneParametrica discussion = discutiParametro(a.data(), b.data(), n);
  std::vector<Svolgimento<Razionale>> worked = svoltiCasi(discussion, n);
  for (std::size_t c = 0; c < worked.size(); ++c) {
    const CasoCritico& critical = discussion.casi[c];
    applicaMetodo(worked[c].passi, critical.a.data(), critical.b.data(), n, metodo);
  }
  std::ostringstream text;
  // The key is written in UTF-8.
  stampaParametro(text, discussion, a.data(), b.data(), n, 'k', &worked, Notazione::libro, Radice::simbolo,
                  metodo);
  solution.json = senzaACapo(rispostaJson(discussion, typed, a.data(), b.data(), n, 'k', worked, metodo));
  solution.svolgimento = text.str();
  solution.parametrica = std::move(discussion);
  return solution;
}
