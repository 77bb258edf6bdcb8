/*
 * Turns a game mode asset into SQL text: one private helper builds the parenthesised values, and
 * the two public forms differ in how they spell the boolean and in whether the INSERT head is
 * included.
 */
#include "battle/link/GameModeData.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/SqlLiteral.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::GameModeData, engine::DataAsset);

namespace Corvane {

std::string GameModeData::Values(const char* deckRequired) const {
  // The null fallback makes a value without an enumerator detectable, so it throws instead of
  // putting an invented name in the row.
  const char* name = boost::describe::enum_to_string(MatchType, nullptr);
  if (!name) throw std::invalid_argument("GameModeData: match type " + std::to_string(static_cast<int>(MatchType)) +
                                         " has no name");
  return "(" + SqlLiteral(name, "MatchType") + ", " + SqlLiteral(DediGameMode::ToJson(JsonData), "JsonData") +
         ", '', " + deckRequired + ")";
}

std::string GameModeData::ToInsertString() const { return Values(DeckRequired ? "true" : "false"); }

std::string GameModeData::ToSqliteInsertString() const {
  return "INSERT INTO game_modes (name, config_data, script, deck_required) VALUES " + Values(DeckRequired ? "1" : "0");
}

}  // namespace Corvane
