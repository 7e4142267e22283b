#include "control.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "dialogo.hpp"
#include "discussione.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "input.hpp"
#include "linalg.hpp"
#include "metodo.hpp"
#include "mostra_avanzamento.hpp"
#include "parametro.hpp"
#include "polinomio.hpp"
#include "risultato.hpp"
#include "scrittori.hpp"
#include "singolare.hpp"
#include "svolgimento.hpp"
#include "svolgimento_parametro.hpp"

namespace {

// What follows a pass: the next dimension, or the error exit (status 1),
// which has then been announced.
enum class Seguito { prossimo, errore };

// Below these orders no solve takes long enough to show how far it has come,
// and a batch of small systems should not even ask whether anyone watches.
constexpr int kOrdineLungo = 20;
constexpr int kOrdineLungoEsatto = 10;

// Announces the failure of `stage` and ends the program once the user has
// seen it.
Seguito uscitaErrore(Piattaforma& platform, Dialogo& dialogo, const char* stage) {
  dialogo.errore(stage);
  dialogo.pausa(platform);
  return Seguito::errore;
}

// The real mode's number, or the exact one's.
template <typename Numero>
constexpr bool kReale = std::is_same_v<Numero, double>;

// One array of a pass, or null when it cannot be had.
template <typename Numero>
std::unique_ptr<Numero[]> riservaArray(Piattaforma& platform, std::size_t count) {
  if constexpr (kReale<Numero>) {
    return platform.riserva(count);
  } else {
    if (count > SIZE_MAX / sizeof(Numero) || !platform.ammette(count * sizeof(Numero))) {
      return nullptr;
    }
    return std::unique_ptr<Numero[]>(new (std::nothrow) Numero[count]);
  }
}

// The arrays of one pass. A size that does not fit in size_t is treated like
// memory the heap cannot supply: the array is absent. Once one is absent the
// pass ends at the stage that reports it, so the later ones are not asked for.
template <typename Numero>
struct Arrays {
  std::unique_ptr<Numero[]> a, b, x;
};

template <typename Numero>
Arrays<Numero> riservaArrays(Piattaforma& platform, int n) {
  auto size = static_cast<std::size_t>(n);
  Arrays<Numero> arrays;
  if (size <= SIZE_MAX / size) arrays.a = riservaArray<Numero>(platform, size * size);
  if (arrays.a) arrays.b = riservaArray<Numero>(platform, size);
  if (arrays.b) arrays.x = riservaArray<Numero>(platform, size);
  return arrays;
}

// Solves the pass's system, showing how far it has come when it may take long.
// `prima_riga`, when present, receives the real solver's first-row minors;
// the exact ones are worked out afterwards. `scala` receives the power of two
// of the real determinants (see risolvi).
template <typename Numero>
Esito risolviPasso(Dialogo& dialogo, Numero* a, Numero* b, Numero* x, int n, Numero* determinants,
                   PrimaRiga* prima_riga, int* scala, std::chrono::milliseconds ritardo) {
  Avanzamento progress;
  bool lungo = n >= (kReale<Numero> ? kOrdineLungo : kOrdineLungoEsatto);
  Avanzamento* followed = lungo ? &progress : nullptr;
  std::optional<MostraAvanzamento> shown;
  if (lungo) shown.emplace(progress, ritardo);
  if constexpr (kReale<Numero>) {
    return risolvi(dialogo, a, b, x, n, determinants, memoriaDisponibile, followed, scala,
                   prima_riga);
  } else {
    return risolvi(dialogo, a, b, x, n, determinants, followed);
  }
}

// What the real solver hands back to -p: its first-row minors, in an array
// of the pass. The exact mode works its minors out afterwards.
struct MinoriPasso {
  std::unique_ptr<double[]> storage;
  PrimaRiga record;
};

// Room for them, n + n * n reals; false when it cannot be had.
bool riservaMinori(Piattaforma& platform, int n, MinoriPasso* minors) {
  auto size = static_cast<std::size_t>(n);
  if (size <= SIZE_MAX / (size + 1)) minors->storage = platform.riserva(size * (size + 1));
  if (!minors->storage) return false;
  minors->record = {minors->storage.get(), minors->storage.get() + size};
  return true;
}

// -p's working: the real solve's from the minors it handed back, the exact
// one's worked out from its solution.
template <typename Numero>
Svolgimento<Numero> svolgiPasso(const Numero* a, const Numero* b, const Numero* x, int n,
                                Esito outcome, const Numero* determinants,
                                const PrimaRiga& prima_riga) {
  if constexpr (kReale<Numero>) {
    return svolgi(a, b, x, n, outcome, determinants, prima_riga);
  } else {
    return svolgi(a, b, x, n, outcome, determinants);
  }
}

// Whether the real solver's verdict rests on a D that may be rounding noise
// (see dubbio): a zero, or one too small.
bool inDubbio(const double* a, int n, Esito outcome, double d, int scala) {
  bool decided = outcome == Esito::unaSoluzione || outcome == Esito::infiniteSoluzioni ||
                 outcome == Esito::nessunaSoluzione;
  return decided && dubbio(a, n, d, scala);
}

// The system drawn before it is solved; with the working, as its Cramer
// matrices are.
void disegna(Dialogo& dialogo, const double* a, const double* b, int n, bool steps) {
  dialogo.disegna(a, b, n, steps);
}
void disegna(Dialogo& dialogo, const Razionale* a, const Razionale* b, int n, bool) {
  dialogo.disegna(a, b, n);
}

// The entry of a pass and its drawing by `draw`: column by column, or with
// `righe` an equation per line, where on a terminal the rows the user asks
// for are typed again and the system drawn again, until an empty line.
// `testi`, when present, receives the values as typed. Returns
// Seguito::prossimo, or errore after a stage failed.
template <typename Voce, typename Disegno>
Seguito inserisci(Piattaforma& platform, Dialogo& dialogo, bool righe, Voce* a, Voce* b, int n,
                  Testi* testi, Disegno draw, const char** stage) {
  if (!righe) {
    *stage = "prendiMatrice";
    if (prendiMatrice(dialogo, a, n, testi) != Inserimento::letti) {
      return uscitaErrore(platform, dialogo, "prendiMatrice");
    }
    *stage = "prendiNoti";
    if (prendiNoti(dialogo, b, n, testi) != Inserimento::letti) {
      return uscitaErrore(platform, dialogo, "prendiNoti");
    }
    *stage = "stampa";
    draw();
    return Seguito::prossimo;
  }
  std::vector<std::string> rows;
  *stage = "prendiRighe";
  if (prendiRighe(dialogo, a, b, n, &rows) != Inserimento::letti) {
    return uscitaErrore(platform, dialogo, "prendiRighe");
  }
  *stage = "stampa";
  draw();
  // A file or a pipe has no second thoughts, and nobody would see the
  // question: nor where the dialogue is silent.
  if (dialogo.parla() && platform.interattiva()) {
    for (int i; (i = chiediCorrezione(dialogo, n)) >= 0;) {
      *stage = "prendiRighe";
      if (correggiRiga(dialogo, a, b, n, i, &rows) != Inserimento::letti) {
        return uscitaErrore(platform, dialogo, "prendiRighe");
      }
      *stage = "stampa";
      draw();
    }
  }
  if (testi != nullptr) {
    char lettera = '\0';
    if constexpr (std::is_same_v<Voce, VoceParametrica>) lettera = a[0].lettera;
    aggiungiEquazioni(rows, n, testi, lettera);
  }
  return Seguito::prossimo;
}

// Whether every entry of A and b is finite.
bool finiti(const double* a, const double* b, int n) {
  auto size = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < size * size; ++i) {
    if (!std::isfinite(a[i])) return false;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (!std::isfinite(b[i])) return false;
  }
  return true;
}

// The discussion of a zero D, from the exact values: the exact mode's own,
// the real mode's as typed.
template <typename Numero>
void discutiPasso(const Numero* a, const Numero* b, int n, const Testi& typed,
                  Svolgimento<Numero>* working) {
  auto size = static_cast<std::size_t>(n);
  std::vector<Razionale> exact_a;
  std::vector<Razionale> exact_b;
  if constexpr (kReale<Numero>) {
    if (!valoriEsatti(typed, a, b, n, &exact_a, &exact_b)) return;
  } else {
    exact_a.assign(a, a + size * size);
    exact_b.assign(b, b + size);
  }
  Discussione discussion = discuti(exact_a.data(), exact_b.data(), n);
  discutiSvolgimento(*working, std::move(discussion), std::move(exact_a), std::move(exact_b), n);
}

// Solves the pass's system into its result: the solver's outcome, in the
// real mode a D in doubt decided from the values as typed, and where `steps`
// asks for it the working, the discussion of a zero D and the check's values.
// An array of the working that cannot be had is said to `dialogo`, as the
// solver says its own, and both end as senzaMemoria.
template <typename Numero>
Risultato<Numero> risolviSistema(Piattaforma& platform, Dialogo& dialogo, Numero* a, Numero* b,
                                 Numero* x, int n, bool steps, const Testi& typed,
                                 std::chrono::milliseconds ritardo, SceltaMetodo metodo) {
  constexpr bool reali = kReale<Numero>;
  Risultato<Numero> result;
  result.n = n;
  result.a = a;
  result.b = b;
  result.x = x;
  result.scritti = &typed;
  result.esito = Esito::senzaMemoria;
  // The real solver always hands D back, for the test of its zero.
  std::vector<Numero> determinants(steps || reali ? static_cast<std::size_t>(n) + 1 : 0);
  Numero* wanted = steps || reali ? determinants.data() : nullptr;
  MinoriPasso minors;
  if constexpr (reali) {
    if (steps && !riservaMinori(platform, n, &minors)) {
      dialogo.memoriaInsufficiente();
      return result;
    }
    // A value typed beyond the reals' range gives no meaningful result: the
    // working and --json say so rather than show one.
    if (steps && !finiti(a, b, n)) {
      result.esito = Esito::valoreFuoriIntervallo;
      return result;
    }
  }
  int scala = 0;
  Esito outcome = risolviPasso(dialogo, a, b, x, n, wanted, steps ? &minors.record : nullptr,
                               &scala, ritardo);
  if constexpr (reali) {
    if (inDubbio(a, n, outcome, determinants[0], scala)) {
      outcome = decidi(typed, a, b, n, outcome, determinants[0], scala, &minors.record.rango_a,
                       &minors.record.rango_ab);
      if (outcome != Esito::unaSoluzione) determinants[0] = 0;
    }
  }
  result.esito = outcome;
  // No working where there is none to show: no memory, or determinants that
  // reals cannot hold even scaled or tell from zero, which the closing
  // message says.
  const Esito e = result.esito;
  if (!steps || e == Esito::senzaMemoria || e == Esito::fuoriIntervallo ||
      e == Esito::quasiSingolare) {
    return result;
  }
  result.svolgimento = svolgiPasso(a, b, x, n, outcome, wanted, minors.record);
  if (e == Esito::infiniteSoluzioni || e == Esito::nessunaSoluzione) {
    discutiPasso(a, b, n, typed, &*result.svolgimento);
  }
  applicaMetodo(result.svolgimento->passi, a, b, n, metodo);
  if (e == Esito::unaSoluzione) {
    result.equazioni = valoriEquazioni(a, x, n);
    result.svolgimento->verifica = passiVerifica(a, b, x, result.equazioni.data(), n);
  }
  return result;
}

// A numeric pass of dimension n, written by `writer`; `stage` follows the
// stage that is running. `typed` keeps the lines of the real mode's entries
// (of every entry where the working is shown), its room kept from pass to
// pass.
template <typename Numero>
Seguito passo(Piattaforma& platform, Dialogo& dialogo, int n, const Opzioni& options, Testi& typed,
              Scrittore& writer, const char** stage) {
  constexpr bool reali = kReale<Numero>;
  bool steps = writer.svolto();
  Arrays<Numero> arrays = riservaArrays<Numero>(platform, n);
  Numero* a = arrays.a.get();
  Numero* b = arrays.b.get();
  // The lines typed, kept so that a D in doubt can be decided exactly.
  typed.svuota();
  if (Seguito status = inserisci(
          platform, dialogo, options.righe, a, b, n, reali || steps ? &typed : nullptr,
          [&] { disegna(dialogo, a, b, n, steps); }, stage);
      status != Seguito::prossimo) {
    return status;
  }
  *stage = "risolvi";
  Risultato<Numero> result = risolviSistema(platform, dialogo, a, b, arrays.x.get(), n, steps,
                                            typed, options.ritardoAvanzamento, options.metodo);
  if (result.esito == Esito::senzaMemoria) return uscitaErrore(platform, dialogo, "risolvi");
  *stage = "stampa";
  writer.risultato(result);
  return Seguito::prossimo;
}

// A pass of a system with a parameter: its entries polynomials in the
// letter of -k, drawn as typed, then discussed exactly.
Seguito passoParametrico(Piattaforma& platform, Dialogo& dialogo, int n, const Opzioni& options,
                         Scrittore& writer, const char** stage) {
  const auto size = static_cast<std::size_t>(n);
  const char letter = options.parametro;
  std::vector<VoceParametrica> a(size * size, VoceParametrica{letter, {}});
  std::vector<VoceParametrica> b(size, VoceParametrica{letter, {}});
  Testi typed;
  std::vector<Polinomio> pa, pb;
  // The system drawn from the values read, as typed again after a mend.
  auto draw = [&]() {
    std::vector<std::string> ta, tb;
    pa.clear();
    pb.clear();
    for (const VoceParametrica& v : a) {
      pa.push_back(v.valore);
      ta.push_back(testoPolinomio(v.valore, letter));
    }
    for (const VoceParametrica& v : b) {
      pb.push_back(v.valore);
      tb.push_back(testoPolinomio(v.valore, letter));
    }
    dialogo.disegna(ta.data(), tb.data(), n);
  };
  if (Seguito status = inserisci(platform, dialogo, options.righe, a.data(), b.data(), n, &typed,
                                 draw, stage);
      status != Seguito::prossimo) {
    return status;
  }
  *stage = "risolvi";
  if (int degree = gradoPossibile(pa.data(), pb.data(), n); degree > kGradoMassimo) {
    writer.gradoEccessivo(n, letter, degree);
    return Seguito::prossimo;
  }
  DiscussioneParametrica discussion = discutiParametro(pa.data(), pb.data(), n, letter);
  std::vector<Svolgimento<Razionale>> worked;
  if (writer.svolto()) worked = svoltiCasi(discussion, n);
  // Each critical system's determinants by the method too.
  for (std::size_t c = 0; c < worked.size(); ++c) {
    const CasoCritico& critical = discussion.casi[c];
    applicaMetodo(worked[c].passi, critical.a.data(), critical.b.data(), n, options.metodo);
  }
  *stage = "stampa";
  writer.parametrico(discussion, typed, pa.data(), pb.data(), n, letter, worked, options.metodo);
  return Seguito::prossimo;
}

// Runs `pass`, which follows in its argument the stage that is running.
// Memory that runs out anywhere in it, big numbers' included, ends it as the
// solver's own shortage does. A failed pass is handed to `writer` too.
template <typename Passo>
Seguito protetto(Piattaforma& platform, Dialogo& dialogo, int n, Scrittore& writer, Passo pass) {
  const char* stage = "prendiMatrice";
  Seguito status;
  try {
    status = pass(&stage);
  } catch (const std::bad_alloc&) {
    // On a line of its own: the shortage may come in the middle of one.
    dialogo.scrivi("\n");
    dialogo.memoriaInsufficiente();
    status = uscitaErrore(platform, dialogo, stage);
  }
  if (status != Seguito::prossimo) writer.errore(n, stage);
  return status;
}

// The refusal of a dimension beyond what `option` takes.
std::string oltreMassimo(const char* option, int most) {
  return std::string("Dimensione inserita non valida: con ") + option +
         " la dimensione massima \x8a " + std::to_string(most) + ".\n";
}

// The dialogue itself, said by `dialogo`, each pass's outcome written by `writer`.
int dialogoSu(Piattaforma& platform, Dialogo& dialogo, const Opzioni& options, Scrittore& writer) {
  Testi typed;
  for (;;) {
    dialogo.chiedi("Inserisci la dimensione del sistema lineare da risolvere, "
                   "altrimenti inserisci 0 per uscire dal programma: ");
    int n;
    attendi(Attesa::dimensione);
    if (!prendi(&n)) {
      dialogo.rifiuta("\nHai inserito un valore non valido\n\n");
      continue;
    }
    if (n == 0) return 0;
    if (n < 0) {
      dialogo.rifiuta("Dimensione inserita non valida.\n");
      continue;
    }
    if (options.righe && n > kIncogniteRigaMassime) {
      dialogo.rifiuta(oltreMassimo("-r", kIncogniteRigaMassime));
      continue;
    }
    if (options.parametro != 0 && n > kParametroMassimo) {
      dialogo.rifiuta(oltreMassimo("-k", kParametroMassimo));
      continue;
    }
    Seguito status = protetto(platform, dialogo, n, writer, [&](const char** stage) {
      if (options.parametro != 0) {
        return passoParametrico(platform, dialogo, n, options, writer, stage);
      }
      if (options.esatto) {
        return passo<Razionale>(platform, dialogo, n, options, typed, writer, stage);
      }
      return passo<double>(platform, dialogo, n, options, typed, writer, stage);
    });
    if (status == Seguito::errore) return 1;
  }
}

}  // namespace

std::vector<Svolgimento<Razionale>> svoltiCasi(const DiscussioneParametrica& discussion, int n) {
  std::vector<Svolgimento<Razionale>> worked;
  std::vector<Razionale> zero(static_cast<std::size_t>(n) + 1, Razionale(0));
  for (const CasoCritico& c : discussion.casi) {
    const Discussione& w = c.discussione;
    Esito outcome = w.rango_a == w.rango_ab ? Esito::infiniteSoluzioni : Esito::nessunaSoluzione;
    Svolgimento<Razionale> working =
        svolgi(c.a.data(), c.b.data(), nullptr, n, outcome, zero.data());
    discutiSvolgimento(working, w, c.a, c.b, n);
    worked.push_back(std::move(working));
  }
  return worked;
}

ArraysEsatti riservaEsatti(Piattaforma& platform, int n) {
  Arrays<Razionale> arrays = riservaArrays<Razionale>(platform, n);
  return {std::move(arrays.a), std::move(arrays.b), std::move(arrays.x)};
}

Risultato<Razionale> risolviSvolto(Piattaforma& platform, Dialogo& dialogo, Razionale* a,
                                   Razionale* b, Razionale* x, int n, const Testi& scritti,
                                   SceltaMetodo metodo) {
  return risolviSistema(platform, dialogo, a, b, x, n, true, scritti,
                        std::chrono::milliseconds::max(), metodo);
}

int dialogo(Piattaforma& platform, const Opzioni& options) {
  if (!options.json) {
    // √ goes out where the text is converted: with --utf8, and on a terminal
    // (a console window), which shows the characters whatever is asked.
    const bool converted = options.utf8 || platform.interattiva();
    DialogoTesto text;
    return dialogoSu(
        platform, text, options,
        *scrittoreDialogo(options.passi, converted ? Radice::simbolo : Radice::lettere));
  }
  // The objects alone go out: a script answers no prompt and presses no key.
  DialogoMuto silent;
  return dialogoSu(platform, silent, options, *scrittoreJson(std::cout, silent));
}
