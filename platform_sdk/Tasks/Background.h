#pragma once

#include <chrono>
#include <functional>

#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk::Tasks {

// SDK tasks running at once at most.
inline constexpr int kMaxBackgroundThreads = 32;

// Runs a blocking task on a worker of the process's executor. A task never
// waits while fewer than kMaxBackgroundThreads of the SDK's tasks run: it
// gets a worker of its own. Beyond the maximum, tasks queue in order for the
// next task to end. Once the executor has shut down, tasks still queued are
// dropped unrun and new ones are refused (logged); neither runs.
void RunInBackground(std::function<void()> task);

// Waits (real time) until no task is queued or running; false when the
// time-out passed first. For hosts and tests that shut down.
bool WaitForIdle(std::chrono::milliseconds timeout);

// Resolves once the engine clock has moved on by seconds (a virtual clock in
// tests jumps there). The wait runs on a background thread.
platform::promise::Promise<void> Delay(double seconds);

}  // namespace Brennic::Platform::Sdk::Tasks
