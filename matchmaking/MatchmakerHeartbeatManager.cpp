/*
 * Polls Active once a frame while idle, waits a full interval before each callback, and ends
 * itself once the asset behind its self reference is gone.
 */
#include "matchmaking/MatchmakerHeartbeatManager.h"

#include "engine/routine/Waits.h"

namespace Corvane::Scripts::Matchmaking {

engine::Routine MatchmakerHeartbeatManager::InitializeHeartbeat(std::function<void()> callback) {
  engine::Ref<MatchmakerHeartbeatManager> self(this);
  for (;;) {
    while (self && !self->Active) co_await engine::NextFrame{};
    if (!self) co_return;
    co_await engine::RealtimeSeconds{self->_beatEvery};
    if (self && self->Active && callback) callback();
  }
}

}  // namespace Corvane::Scripts::Matchmaking
