// --json: what a pass holds, the worked solution's content included, as one
// JSON object per system, for scripts and for the page that typesets it.
#pragma once

#include <string>

#include "razionale.hpp"
#include "risultato.hpp"

// The pass as one line of JSON, its line feed included (the README's
// options section shows its fields).
std::string rispostaJson(const Risultato<double>& pass);
std::string rispostaJson(const Risultato<Razionale>& pass);

// The line of a pass of dimension n that stage `fase` ended: the input
// ended there, or else memory ran out.
std::string erroreJson(int n, const char* fase, bool input_finito);
