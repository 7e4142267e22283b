// What an exercise's system is, and the names --tipo and the sheet's JSON
// give it.
#pragma once

#include <optional>
#include <string_view>

enum class Tipo { determinato, impossibile, indeterminato, misto, parametrico };

// The Tipo named `name` (determinato, impossibile, indeterminato, misto,
// parametrico); none for any other text.
std::optional<Tipo> tipoDi(std::string_view name);
std::string_view nomeTipo(Tipo tipo);
