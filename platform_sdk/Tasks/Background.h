#pragma once

#include <functional>

#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk::Tasks {

// Runs a blocking task on one of the SDK's background threads (a new one is
// started when none is idle).
void RunInBackground(std::function<void()> task);

// Resolves once the engine clock has moved on by seconds (a virtual clock in
// tests jumps there). The wait runs on a background thread.
platform::promise::Promise<void> Delay(double seconds);

}  // namespace Brennic::Platform::Sdk::Tasks
