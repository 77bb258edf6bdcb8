#pragma once

#include "engine/Event.h"
#include "engine/routine/Enumerator.h"

namespace engine {

// A background engine operation (scene load or unload, asset clean-up).
// Routines can await it (co_await op): they resume in the routine pass of
// the frame it completes.
class AsyncOperation : public KeepWaiting {
 public:
  bool keepWaiting() override { return !isDone_; }

  bool isDone() const { return isDone_; }
  // 0 until the operation completes, then 1.
  float progress() const { return progress_; }
  bool allowSceneActivation = true;
  int32_t priority = 0;

  // Raised once, when the operation completes.
  Event<AsyncOperation&> completed;

  // Engine side: marks the operation done and raises `completed`.
  void Complete();
  void SetProgress(float p) { progress_ = p; }

 private:
  bool isDone_ = false;
  float progress_ = 0.0f;
};

}  // namespace engine
