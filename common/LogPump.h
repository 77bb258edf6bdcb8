#pragma once

#include "engine/Behaviour.h"

namespace Tolvar {

// The logger's place in the scene: it tells the logger which thread is the
// main thread when it wakes (and installs the log splitter), writes up to 50
// queued lines from other threads every frame, and writes up to 500 more when
// it is destroyed.
class LogPump : public engine::Behaviour {
 public:
  LogPump() = default;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Tolvar
