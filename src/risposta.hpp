// --json: what a pass holds, the worked solution's content included, as one
// JSON object per system, for scripts and for the page that typesets it.
#pragma once

#include <string>

#include "input.hpp"
#include "razionale.hpp"
#include "svolgimento.hpp"

// One pass, read and solved: `scritti` holds the lines accepted for its
// n * n coefficients and then its n known terms (the last such in it);
// `x` counts on outcome 0 only; `svolgimento` is null where -p shows none.
template <typename Numero>
struct Resoconto {
  int n = 0;
  const Numero* a = nullptr;
  const Numero* b = nullptr;
  const Numero* x = nullptr;
  const Testi* scritti = nullptr;
  int esito = 0;
  const Svolgimento<Numero>* svolgimento = nullptr;
};

// The pass as one line of JSON, its line feed included (the README's
// options section shows its fields).
std::string rispostaJson(const Resoconto<double>& pass);
std::string rispostaJson(const Resoconto<Razionale>& pass);

// The line of a pass of dimension n that stage `fase` ended: the input
// ended there, or else memory ran out.
std::string erroreJson(int n, const char* fase, bool input_finito);
