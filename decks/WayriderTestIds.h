#pragma once

#include <string>

namespace Corvane::Test {

// Ids of heroes of the built-in roster, as decks and deck codes name them.
inline const std::string kRukan = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
inline const std::string kTarvik = "b4d2759b-5c76-49d9-b125-5edee17467a0";

}  // namespace Corvane::Test
