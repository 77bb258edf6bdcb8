#pragma once

// The rest an unpaced frame loop takes between frames that have nothing to
// do (scripts/run --play runs its menus with --fps 0).
//
// After each frame of an unpaced run on the real clock, RestAfterFrame
// sleeps until the next frame can have something to do:
// - not at all while input is queued or a finger or button is held;
// - while every waiting routine waits on time alone (Seconds,
//   RealtimeSeconds, another routine): until the earliest deadline, at most
//   kLongestRest;
// - while some routine checks a condition every frame (a next-frame wait, a
//   frame count, a custom wait, end of frame, a fixed step): at most
//   kPollRest for kBusySpan after the last notification or input, so the
//   chain of frames a reply or a tap sets off runs at once; after that at
//   most kIdlePollRest (a frame of a 60 Hz run), so that a menu whose
//   routines only watch each frame runs as many frames as a paced one
//   would, not a thousand a second.
// Notify, from any thread, ends the rest at once: the work posted to the
// process's executor and the main thread's queue call it when a reply or a
// socket event has arrived, so no condition another thread makes true waits
// for the longer rests. Behaviours' Update calls and animations advance by
// the time that passed, as on any frame.
//
// Main thread, except Notify (any thread).

#include <chrono>

namespace engine {

class Engine;

class FrameWake {
 public:
  static constexpr std::chrono::microseconds kPollRest{1000};
  static constexpr std::chrono::microseconds kIdlePollRest{16667};
  static constexpr std::chrono::microseconds kBusySpan{100000};
  static constexpr std::chrono::microseconds kLongestRest{20000};

  static void Notify();
  static void RestAfterFrame(const Engine& engine);
  // The longest rest of a polled frame now: kPollRest within kBusySpan of
  // the last notification or input, else kIdlePollRest.
  static std::chrono::microseconds PolledRest();
  // Sleeps up to `rest`, less when notified (a notification before the call
  // counts); tests.
  static void Rest(std::chrono::microseconds rest);
};

}  // namespace engine
