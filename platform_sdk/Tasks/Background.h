#pragma once

#include <chrono>
#include <functional>

#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk::Tasks {

// Threads of the SDK's background pool at most.
inline constexpr int kMaxBackgroundThreads = 32;

// Runs a blocking task on one of the SDK's background threads. A task never
// waits while fewer than kMaxBackgroundThreads threads are busy: it goes to an
// idle thread not already claimed by an earlier task, or to a new thread.
// Beyond the maximum, tasks queue in order for the next free thread.
void RunInBackground(std::function<void()> task);

// Waits (real time) until no task is queued or running; false when the
// time-out passed first. For hosts and tests that shut down.
bool WaitForIdle(std::chrono::milliseconds timeout);

// Resolves once the engine clock has moved on by seconds (a virtual clock in
// tests jumps there). The wait runs on a background thread.
platform::promise::Promise<void> Delay(double seconds);

}  // namespace Brennic::Platform::Sdk::Tasks
