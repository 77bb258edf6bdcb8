#pragma once

#include <string>

#include "battle/link/DediGameMode.h"
#include "common/MetaGameEnums.h"
#include "engine/DataAsset.h"

namespace Corvane {

// Authoring asset of one game mode. Produces the rows of the server's content
// table of game modes; nothing in the client calls them.
class GameModeData : public engine::DataAsset {
 public:
  SharedConstants::MatchType MatchType = SharedConstants::MatchType::Default;
  bool DeckRequired = false;
  DediGameMode JsonData;

  // "('{name}', '{json}', '', true|false)"
  std::string ToInsertString() const;
  // "INSERT INTO game_modes (name, config_data, script, deck_required) VALUES ('{name}', '{json}', '', 1|0)"
  std::string ToSqliteInsertString() const;

  BOOST_DESCRIBE_CLASS(GameModeData, (engine::DataAsset), (MatchType, DeckRequired, JsonData), (), ())

 private:
  std::string Values(const char* deckRequired) const;
};

}  // namespace Corvane
