#pragma once

#include <cstdint>

namespace engine {

// Engine waits a routine can await. Each one is a small value: awaiting it
// costs no allocation, and its deadline is kept per waiting routine by the
// scheduler, so one value may be shared by any number of routines.

// Resumes in the next frame's routine pass, never in the current frame.
struct NextFrame {};

// Resumes after the render phase of the current frame, before deferred destroys.
struct EndOfFrame {};

// Resumes after the next fixed step's FixedUpdate.
struct FixedStep {};

// Scaled game time: resumes at the first routine pass whose Time::time is at
// least the time the wait began plus s (never while the time scale is 0).
// s = +infinity waits for ever; NaN is read as 0 (with an engine error line).
struct Seconds {
  float s = 0.0f;
};

// Real time since start-up: like Seconds, but runs at any time scale; the same
// reading of infinity and NaN.
struct RealtimeSeconds {
  float s = 0.0f;
};

// Frame counter: polled at once, goes on at the poll n frames later; n <= 0
// goes on at once. Any n is safe: the target frame is counted in 64 bits.
struct Frames {
  int32_t n = 0;
};

}  // namespace engine
