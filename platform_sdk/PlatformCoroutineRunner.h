#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "platform/promise/Promise.h"
#include "platform_sdk/PromiseTimer.h"

namespace Brennic::Platform::Sdk {

// The engine component that gives the facade's waits their time: each frame
// it advances its Timer by the frame's elapsed time. The facade puts one on
// the object "PlatformSDKObject", which survives scene loads; destroying the
// object stops every wait (and the loops built on them).
class PlatformCoroutineRunner : public engine::Behaviour {
 public:
  // Resolves once that much frame time has passed.
  platform::promise::Promise<void> WaitForSeconds(float seconds) { return Timer->WaitForSeconds(seconds); }

  std::shared_ptr<PromiseTimer> Timer = std::make_shared<PromiseTimer>();

 protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Brennic::Platform::Sdk
