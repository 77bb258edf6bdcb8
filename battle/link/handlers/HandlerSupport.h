#pragma once

#include <cstdint>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

// What several message handlers share.
namespace Corvane::Handlers {

// The id is the local player's.
inline bool IsLocal(const ClientStateBehaviour& state, int32_t playerId) {
  return state.LocalPlayer() && state.LocalPlayer()->LivingID() == playerId;
}

// Waits the seconds; none or fewer: no wait at all.
inline engine::Routine WaitSeconds(float seconds) {
  if (seconds > 0.0f) co_await engine::Seconds{seconds};
}

}  // namespace Corvane::Handlers
