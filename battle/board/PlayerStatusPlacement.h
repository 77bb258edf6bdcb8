#pragma once

#include <vector>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class Player;
class PlayerDataBinder;

// Places a copy of the side status template (its "ManaBar" with the gems,
// its "ManaText", its "DisplayName" and its "Health" text) on a side view:
// the mana bar at the side's mana anchor, the mana numbers at its middle
// anchor, the player's name at the portrait's edge and the health at its
// health frame, turned half a turn on the remote side so the gems
// run from the bottom marker toward the top one on both. The health text
// takes the side's class (PlayerHealthText or OpponentHealthText); the other
// binders on the health part (its sound) follow it. Returns
// the binders the side's binder is to bind, in that order; parts the
// template lacks are left out with a warning, and a missing template
// places nothing. Main thread only.
std::vector<engine::Ref<PlayerDataBinder>> PlacePlayerStatus(const engine::Ref<engine::GameObject>& status,
                                                             Player& side, bool local);

}  // namespace Corvane
