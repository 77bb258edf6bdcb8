#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/BattleEnums.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// Who takes the first turn.
enum class CoinFlipType : int32_t { Random = 0, Bot = 1, Player = 2 };
BOOST_DESCRIBE_ENUM(CoinFlipType, Random, Bot, Player)

// A battle server's game-mode configuration (a plain record, not a message).
struct DediGameMode {
  bool ShuffleDeck = true;
  std::optional<std::string> ScriptFile;
  SharedConstants::MulliganType MulliganType = SharedConstants::MulliganType::PickOutOf6;
  CoinFlipType CoinFlip = CoinFlipType::Random;
  bool IsNue = false;
  bool AwaitReadyToStart = false;
  bool UseTimers = true;
  int32_t PlayerStartingHealth = 25;
  int32_t BotStartingHealth = 25;
  int32_t PlayerStartingMana = 0;
  int32_t BotStartingMana = 0;
  bool AurasEnabled = true;
  std::vector<std::string> EnchantmentIds;

  // Throws platform::json::JsonError on a malformed text.
  static DediGameMode FromJson(std::string_view text);
  // Leaves out every field whose value is its type's default (false, 0, null,
  // an empty list), whatever the field's own default is.
  static std::string ToJson(const DediGameMode& mode);
  std::string ToString() const { return ToJson(*this); }

  // Modes by name; starts empty.
  static std::unordered_map<std::string, DediGameMode>& Registry();
};
BOOST_DESCRIBE_STRUCT(DediGameMode, (),
                      (ShuffleDeck, ScriptFile, MulliganType, CoinFlip, IsNue, AwaitReadyToStart, UseTimers,
                       PlayerStartingHealth, BotStartingHealth, PlayerStartingMana, BotStartingMana, AurasEnabled,
                       EnchantmentIds))
CORVANE_JSON(DediGameMode, AsIs, (MulliganType, AnyInteger), (CoinFlip, AnyInteger))

}  // namespace Corvane
