/*
 * Initialises the logger before installing the splitter, then drains queued lines on each update
 * and once more on destruction.
 */
#include "common/LogPump.h"

#include <thread>

#include "common/Log.h"
#include "common/LogSplitter.h"
#include "engine/TypeRegistration.h"

namespace Tolvar {

void LogPump::Awake() {
  Log::Initialize(std::this_thread::get_id());
  LogSplitter::Init();
}

void LogPump::Update() { Log::ProcessQueue(); }

void LogPump::OnDestroy() { Log::OnDestroy(); }

}  // namespace Tolvar

ENGINE_TYPE(Tolvar::LogPump, engine::Behaviour);
