#include "svolgimento.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

#include "display.hpp"
#include "esatto.hpp"
#include "esito.hpp"
#include "formato.hpp"

namespace {

// A, or with k != kNessuna the Cramer matrix k: A with column k replaced by b.
template <typename Numero>
struct Matrice {
  const Numero* a;
  const Numero* b;
  std::size_t n;
  std::size_t k;

  const Numero& operator()(std::size_t i, std::size_t j) const {
    return j == k ? b[i] : a[i * n + j];
  }
};

template <typename Numero>
std::vector<Numero> primaRiga(const Matrice<Numero>& m) {
  std::vector<Numero> row;
  for (std::size_t c = 0; c < m.n; ++c) row.push_back(m(0, c));
  return row;
}

// An expansion of the floating solve: the first row as the solver used it
// (scaled as its row was), the minors it handed back, its determinant.
Sviluppo<double> sviluppoReale(const Matrice<double>& m, const double* minors, double value,
                               const PrimaRiga& prima_riga) {
  Sviluppo<double> expansion;
  expansion.voci = primaRiga(m);
  if (prima_riga.esponente_voci != 0) {
    for (double& entry : expansion.voci) entry = std::ldexp(entry, -prima_riga.esponente_voci);
  }
  if (m.n >= 2) expansion.minori.assign(minors, minors + m.n);
  expansion.valore = value;
  expansion.esponente_voci = prima_riga.esponente_voci;
  expansion.esponente_minori = prima_riga.esponente_minori;
  expansion.esponente = prima_riga.esponente_voci + prima_riga.esponente_minori;
  return expansion;
}

}  // namespace

Svolgimento<double> svolgi(const double* a, const double* b, int n, int esito,
                           const double* determinanti, const PrimaRiga& prima_riga) {
  auto size = static_cast<std::size_t>(n);
  Svolgimento<double> working;
  working.d = sviluppoReale(Matrice<double>{a, b, size, kNessuna}, prima_riga.a, determinanti[0],
                            prima_riga);
  working.rango_a = prima_riga.rango_a;
  working.rango_ab = prima_riga.rango_ab;
  if (esito != kRisolto) return working;
  for (std::size_t k = 0; k < size; ++k) {
    working.dk.push_back(sviluppoReale(Matrice<double>{a, b, size, k},
                                       size >= 2 ? prima_riga.cramer + k * size : nullptr,
                                       determinanti[k + 1], prima_riga));
  }
  return working;
}

Svolgimento<Razionale> svolgi(const Razionale* a, const Razionale* b, const Razionale* x, int n,
                              int esito, const Razionale* determinanti) {
  auto size = static_cast<std::size_t>(n);
  Svolgimento<Razionale> working;
  working.d.voci = primaRiga(Matrice<Razionale>{a, b, size, kNessuna});
  working.d.valore = determinanti[0];
  if (size >= 2) {
    // Minor c: rows 1 ... n-1 without column c.
    std::vector<Razionale> minor((size - 1) * (size - 1));
    for (std::size_t c = 0; c < size; ++c) {
      for (std::size_t r = 1, at = 0; r < size; ++r) {
        for (std::size_t j = 0; j < size; ++j) {
          if (j != c) minor[at++] = a[r * size + j];
        }
      }
      working.d.minori.push_back(determinante(minor.data(), n - 1));
    }
  }
  if (esito != kRisolto) {
    if (esito == kInfiniteSoluzioni || esito == kNessunaSoluzione) {
      ranghi(a, b, n, &working.rango_a, &working.rango_ab);
    }
    return working;
  }
  // The rows below the first, B, have A's first-row cofactors as a null
  // vector, and x solves B x = b's rows below the first; with D nonzero the
  // solutions of that reduced system are the line x + t * cofactors. Minor c
  // of Cramer matrix k (c != k) is, by Cramer's rule on the reduced system
  // without column c, M_c x_k - (-1)^(c+k) M_k x_c, M being A's minors; the
  // identity holds also where M_c is zero. It is formed over integers and
  // reduced once: the library's own reduction of every product is quadratic
  // in the length of the longer number.
  using boost::multiprecision::denominator;
  using boost::multiprecision::numerator;
  const std::vector<Razionale>& m = working.d.minori;
  for (std::size_t k = 0; k < size; ++k) {
    Sviluppo<Razionale> dk;
    dk.voci = primaRiga(Matrice<Razionale>{a, b, size, k});
    for (std::size_t c = 0; c < size && size >= 2; ++c) {
      if (c == k) {
        dk.minori.push_back(m[k]);
        continue;
      }
      Intero left = numerator(m[c]) * numerator(x[k]);
      Intero left_den = denominator(m[c]) * denominator(x[k]);
      Intero right = numerator(m[k]) * numerator(x[c]);
      Intero right_den = denominator(m[k]) * denominator(x[c]);
      if ((c + k) % 2 != 0) right = -right;
      dk.minori.push_back(
          frazioneRidotta(left * right_den - right * left_den, left_den * right_den));
    }
    dk.valore = determinanti[k + 1];
    working.dk.push_back(std::move(dk));
  }
  return working;
}

namespace {

// A value as an operand of a product or a quotient: in parentheses when it
// has a sign or a fraction bar, so that the line reads one way only.
std::string operando(const std::string& text) {
  bool bare = text.empty() || (text[0] != '-' && text.find('/') == std::string::npos);
  return bare ? text : "(" + text + ")";
}

template <typename Numero>
std::string operando(const Numero& value) {
  return operando(testo(value));
}

// A value of an expansion, times 2^esponente (always 0 for exact values).
std::string valore(double value, int esponente) { return testo(value, esponente); }
std::string valore(const Razionale& value, int) { return testo(value); }

// Between the terms of an expansion, from the second on: its sign.
const char* segno(std::size_t c) { return c % 2 == 0 ? " + " : " - "; }

// The entry-times-minor terms of an expansion, each minor as `minor(c)`
// writes it. The dot is code page 850's middle dot.
template <typename Numero, typename Minore>
std::string termini(const Sviluppo<Numero>& expansion, Minore minor) {
  std::string line;
  for (std::size_t c = 0; c < expansion.voci.size(); ++c) {
    if (c > 0) line += segno(c);
    line += operando(valore(expansion.voci[c], expansion.esponente_voci)) + "\xFA" + minor(c);
  }
  return line;
}

// "D = ...": the expansion of the determinant of m, named `name`. For n = 3
// each 2 x 2 minor is written as its own product difference first, the values
// on the next line; for n = 2 the minors are entries; beyond, values.
template <typename Numero>
void sviluppo(std::ostream& out, const std::string& name, const Sviluppo<Numero>& expansion,
              const Matrice<Numero>& m) {
  const std::string value = valore(expansion.valore, expansion.esponente);
  out << name << " = ";
  if (m.n == 1) {
    out << value << '\n';
    return;
  }
  std::string values = termini(expansion, [&](std::size_t c) {
    return operando(valore(expansion.minori[c], expansion.esponente_minori));
  });
  if (m.n != 3) {
    out << values << " = " << value << '\n';
    return;
  }
  std::string products = termini(expansion, [&](std::size_t c) {
    // The columns j < l left without c; the minor's own expansion along its
    // first row: m(1, j) m(2, l) - m(1, l) m(2, j).
    std::size_t j = c == 0 ? 1 : 0;
    std::size_t l = c == 2 ? 1 : 2;
    return "(" + operando(m(1, j)) + "\xFA" + operando(m(2, l)) + " - " + operando(m(1, l)) +
           "\xFA" + operando(m(2, j)) + ")";
  });
  std::string indent(name.size() + 1, ' ');
  out << products << '\n' << indent << "= " << values << '\n' << indent << "= " << value << '\n';
}

// The case the ranks name, as the textbook does: impossible, or
// indeterminate with infinity^(n - r) solutions, one per free unknown.
void caso(std::ostream& out, int rango_a, int rango_ab, int n) {
  if (rango_ab > rango_a) {
    out << "Il sistema \x8a impossibile: rango(A) < rango(A|b).\n";
    return;
  }
  int liberi = n - rango_a;
  out << "Il sistema \x8a indeterminato: infinito^" << liberi << " soluzioni, " << liberi
      << (liberi == 1 ? " incognita libera.\n" : " incognite libere.\n");
}

template <typename Numero>
void mostra(const Svolgimento<Numero>& working, const Numero* a, const Numero* b, const Numero* x,
            int n) {
  auto size = static_cast<std::size_t>(n);
  std::ostream& out = std::cout;
  out << '\n';
  if (size >= 2) out << "Determinanti sviluppati lungo la prima riga:\n";
  sviluppo(out, "D", working.d, Matrice<Numero>{a, b, size, kNessuna});
  if (working.dk.empty()) {
    out << "\nD = 0: la regola di Cramer non si applica.\n";
    if (working.rango_a >= 0) {
      out << "Per il teorema di Rouch\x82-Capelli decidono i ranghi:\n"
          << "rango(A) = " << working.rango_a << "\nrango(A|b) = " << working.rango_ab << '\n';
      caso(out, working.rango_a, working.rango_ab, n);
    }
    return;
  }
  out << "\nD \x8a diverso da 0: il sistema \x8a determinato, con una sola soluzione.\n";
  if (n > kDisegnoMassimo) {
    out << "\nLe matrici A0 ... A" << n - 1 << " non sono disegnate oltre la dimensione "
        << kDisegnoMassimo << ".\n";
  }
  std::vector<Numero> drawn(n <= kDisegnoMassimo ? size * size : 0);
  for (std::size_t k = 0; k < size; ++k) {
    Matrice<Numero> m{a, b, size, k};
    out << "\nA" << k << ": A con la colonna " << k << " sostituita dai termini noti\n";
    if (n <= kDisegnoMassimo) {
      for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) drawn[i * size + j] = m(i, j);
      }
      stampaMatrice(drawn.data(), n);
    }
    sviluppo(out, "D" + std::to_string(k), working.dk[k], m);
  }
  out << '\n';
  for (std::size_t k = 0; k < size; ++k) {
    const Sviluppo<Numero>& dk = working.dk[k];
    out << 'x' << k << " = D" << k << " / D = " << operando(valore(dk.valore, dk.esponente))
        << " / " << operando(valore(working.d.valore, working.d.esponente)) << " = " << testo(x[k])
        << '\n';
  }
}

// Row i of A times x, with its terms; the sum is taken from column 0 up.
template <typename Numero>
std::string sinistra(const Numero* a, const Numero* x, std::size_t n, std::size_t i,
                     Numero* value) {
  std::string terms;
  Numero sum{};
  for (std::size_t j = 0; j < n; ++j) {
    if (j > 0) terms += " + ";
    terms += operando(a[i * n + j]) + "\xFA" + operando(x[j]);
    sum = a[i * n + j] * x[j] + sum;
  }
  *value = sum;
  return terms;
}

const char* const kVerifica = "Verifica, con la soluzione sostituita nelle equazioni:\n";

}  // namespace

void stampaSvolgimento(const Svolgimento<double>& working, const double* a, const double* b,
                       const double* x, int n) {
  mostra(working, a, b, x, n);
}

void stampaSvolgimento(const Svolgimento<Razionale>& working, const Razionale* a,
                       const Razionale* b, const Razionale* x, int n) {
  mostra(working, a, b, x, n);
}

void stampaVerifica(const double* a, const double* b, const double* x, int n) {
  auto size = static_cast<std::size_t>(n);
  std::ostream& out = std::cout;
  out << kVerifica;
  for (std::size_t i = 0; i < size; ++i) {
    double value;
    out << sinistra(a, x, size, i, &value) << " = " << testo(value) << "; b(" << i
        << ") = " << testo(b[i]) << ", residuo " << testo(value - b[i]) << '\n';
  }
  out << std::endl;
}

void stampaVerifica(const Razionale* a, const Razionale* b, const Razionale* x, int n) {
  auto size = static_cast<std::size_t>(n);
  std::ostream& out = std::cout;
  out << kVerifica;
  bool all = true;
  for (std::size_t i = 0; i < size; ++i) {
    Razionale value;
    out << sinistra(a, x, size, i, &value) << " = " << testo(value);
    if (value == b[i]) {
      out << " = b(" << i << ")\n";
    } else {
      out << ", ma b(" << i << ") = " << testo(b[i]) << '\n';
      all = false;
    }
  }
  if (all) out << "Ogni equazione \x8A soddisfatta esattamente.\n";
  out << std::endl;
}
