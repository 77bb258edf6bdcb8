#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/MetaGameEnums.h"
#include "common/Wayrider.h"
#include "engine/DataAsset.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// One card of a bot's deck, as its template's blackboard holds it: the card
// object's name and the variables "ID", "Rarity", "ManaCost" and "Color"
// (each may be missing).
struct BotDeckCard {
  std::string ObjectName;
  std::string Id;
  std::optional<SharedConstants::CardRarity> Rarity;
  std::optional<int32_t> ManaCost;
  std::optional<int32_t> Color;  // a bit set of SharedConstants::Color

  // The card of a template's blackboard; rarity and colour are read as
  // their enumerations or as 32-bit integers.
  static BotDeckCard FromBlackboard(const platform::graph::Blackboard& blackboard);
};

// An authoring asset describing one bot opponent of the server, and the SQL
// that puts it into the server's tables (bot_players, the player profile and
// deck rows, player_deck_inventories).
//
// Every text value goes into the SQL through SqlLiteral (quotes doubled,
// backslashes kept, NUL refused); texts in "-- " comments have their line
// breaks turned into blanks, so a name never ends a comment early. Exports
// that need the hero throw std::invalid_argument without one.
class BotPlayerData : public engine::DataAsset {
 public:
  static constexpr const char* BotPlayerTableName = "bot_players";
  static constexpr const char* DeckInventoryTableName = "player_deck_inventories";
  static constexpr const char* DeckIdColumnName = "deck_id";
  static constexpr const char* CardIdColumnName = "card_id";
  static constexpr const char* VariationTypeIdColumnName = "variation_type_id";
  static constexpr const char* PlayerIdColumnName = "player_id";
  static constexpr const char* ExternalPlayerIdColumnName = "external_player_id";
  static constexpr const char* WayriderIdColumnName = "wayrider_id";
  static constexpr const char* NameColumnName = "name";
  static constexpr const char* GameModeColumnName = "game_mode";
  static constexpr const char* ParameterColumnName = "parameters";
  static constexpr const char* BotPlayerDirectory = "Assets/Corvane/BotPlayers/";

  static const std::vector<SharedConstants::MatchType> BotMatchTypeSortOrder;
  static const std::vector<std::string> BotNameSortOrder;

  engine::Ref<WayriderInfo> Wayrider;  // the hero: its WayriderId and its asset name
  SharedConstants::MatchType MatchType = SharedConstants::MatchType::Default;
  std::string Id;  // must be a GUID
  std::string ExternalId;
  std::string DeckId;  // must be a GUID
  std::vector<BotDeckCard> Deck;
  std::map<SharedConstants::MatchType, std::string> MatchTypeStringOverrides = DefaultOverrides();

  // The localized text of a key (the key itself when there is none); the
  // game's localization unless set.
  std::function<std::string(const std::string& key)> Localize;

  // Empty message and true when valid; else the last failing check's message.
  bool IsValid(std::string& errorMessage) const;
  std::string GetDeckName() const;
  static std::string GetLocKey(const BotDeckCard& card);

  std::string ToPlayerProfileInsertString() const;
  std::string ToPlayerProfileCommentString() const;
  std::string ToDeckInsertString() const;
  std::string ToBotPlayerInsertString() const;
  std::string ToSqliteInsertString() const;
  // Sorts Deck in place (see the card order in the source).
  std::string ToDeckInventoryInsertString();

  static std::map<SharedConstants::MatchType, std::string> DefaultOverrides();

 private:
  const WayriderInfo& Hero() const;
  std::string HeroName() const;
  std::string CardName(const BotDeckCard& card) const;
  std::string BotPlayerValues() const;
};

BOOST_DESCRIBE_STRUCT(BotPlayerData, (engine::DataAsset), (Wayrider, MatchType, Id, ExternalId, DeckId))

}  // namespace Corvane
