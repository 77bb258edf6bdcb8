#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The player's wallet and level, the reply of the gateway's "player"
// operation (no envelope). Read in any case; a missing level progress stays
// absent.
struct UserData {
  std::string DisplayName;
  std::string UniqueName;
  std::string ExternalPlayerId;
  int32_t PlayerXp = 0;  // the wallet value of XP
  int32_t PlayerLevel = 0;
  std::optional<float> PlayerLevelProgress;  // within the current level
  bool IsMaxLevel = false;
  int32_t WinStreakCurrent = 0;
  int32_t WinStreakLongest = 0;
  int32_t CurrencyCoins = 0;  // gold
  int32_t CurrencyGems = 0;
  int32_t WRBucks = 0;  // hero currency
  bool IsDeveloper = false;
  bool IsBetaUser = false;
};
BOOST_DESCRIBE_STRUCT(UserData, (),
                      (DisplayName, UniqueName, ExternalPlayerId, PlayerXp, PlayerLevel, PlayerLevelProgress,
                       IsMaxLevel, WinStreakCurrent, WinStreakLongest, CurrencyCoins, CurrencyGems, WRBucks,
                       IsDeveloper, IsBetaUser))
CORVANE_JSON(UserData, CamelCase | CaseInsensitive, (IsMaxLevel, Name("maxLevel")),
             (WRBucks, Name("wrBucks")), (IsDeveloper, Name("developer")), (IsBetaUser, Name("betaUser")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::UserData);
