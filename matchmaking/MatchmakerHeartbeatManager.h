#pragma once

#include <atomic>
#include <functional>

#include "engine/DataAsset.h"
#include "engine/routine/Routine.h"

namespace Corvane::Scripts::Matchmaking {

// The matchmaker link's heartbeat timer, a data asset. While Active, the
// routine calls its callback every _beatEvery seconds of real time; a wait
// that was running when the link closed ends on its own schedule and beats
// then only if the heartbeat is active again. Active is set from the
// socket's threads and read on the main thread.
class MatchmakerHeartbeatManager : public engine::DataAsset {
 public:
  std::atomic<bool> Active{false};
  float _beatEvery = 30.0f;  // seconds between heartbeats

  // Loops for ever; run it on the component that owns the link.
  engine::Routine InitializeHeartbeat(std::function<void()> callback);
};

}  // namespace Corvane::Scripts::Matchmaking
