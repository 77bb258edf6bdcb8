/*
 * Awake makes the calling thread the logger's main one and installs the splitter; Update then
 * drains queued lines.
 */
#include "app/LogPump.h"

#include <thread>

#include "app/Log.h"
#include "app/LogSplitter.h"

namespace Tolvar {

void LogPump::Awake() {
  Log::Initialize(std::this_thread::get_id());
  LogSplitter::Init();
}

void LogPump::Update() { Log::ProcessQueue(); }

void LogPump::OnDestroy() { Log::OnDestroy(); }

}  // namespace Tolvar
