#pragma once

#include "engine/Event.h"

namespace Corvane {

struct UserData;

// The player's record as the main menu's player panel receives it, passed
// on to anything that keeps a copy (the team model reads the player's id and
// gold from it). Raised on the main thread.
class PlayerData {
 public:
  static inline engine::Event<const UserData&> OnReceivedUserData;
};

}  // namespace Corvane
