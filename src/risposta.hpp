// --json: what a pass holds, the worked solution's content included, as one
// JSON object per system, for scripts and for the page that typesets it.
#pragma once

#include <string>

#include <vector>

#include "input.hpp"
#include "metodo.hpp"
#include "parametro.hpp"
#include "razionale.hpp"
#include "risultato.hpp"

// The pass as one line of JSON, its line feed included (the README's
// options section shows its fields).
std::string rispostaJson(const Risultato<double>& pass);
std::string rispostaJson(const Risultato<Razionale>& pass);

// A system with a parameter `lettera` as one line of JSON: its entries as
// typed (`scritti`, the last n * n + n lines) and read, and its discussion,
// each critical value with its ranks (from `casi`, its working) and, when
// indeterminate, its general solution.
std::string rispostaJson(const DiscussioneParametrica& d, const Testi& scritti, const Polinomio* a,
                         const Polinomio* b, int n, char lettera,
                         const std::vector<Svolgimento<Razionale>>& casi, SceltaMetodo metodo = {});

// The line of a system with a parameter whose determinants may pass
// kGradoMassimo: it is not discussed.
std::string gradoEccessivoJson(int n, char lettera, int grado);

// The line of a pass of dimension n that stage `fase` ended: the input
// ended there, or else memory ran out.
std::string erroreJson(int n, const char* fase, bool input_finito);
