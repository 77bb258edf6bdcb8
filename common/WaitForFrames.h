#pragma once

#include <cstdint>

#include "engine/routine/Enumerator.h"

// The pooled wait of one frame count. Awaiting it (through WaitFor::Frames or
// wait()) goes on in the n-th frame after the one in which it was first
// polled; n <= 0 goes on at the first poll. The countdown is kept per waiting
// routine by the scheduler, so any number of routines may wait on one object
// at overlapping times: each goes on n frames after its own first poll.
class WaitForFrames {
 public:
  explicit WaitForFrames(int32_t numberOfFrames)
      : _frameCount(numberOfFrames), _wait(engine::Frames{numberOfFrames}) {}

  int32_t frameCount() const { return _frameCount; }
  // What a routine awaits: co_await frames.wait();
  const engine::Yield& wait() const { return _wait; }

 private:
  int32_t _frameCount;
  engine::Yield _wait;
};
