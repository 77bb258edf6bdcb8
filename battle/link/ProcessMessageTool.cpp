/*
 * Plays one battle message to its end as a routine. The three-argument Process enters at depth 1;
 * the other one starts a timeout watchdog, awaits the messages nested in a graph message one by
 * one by calling itself at depth + 1, then awaits the message's own handler through RunHandler.
 * The watchdog runs on a separate host object, and its stop is tied to the lifetime of Process's
 * coroutine frame.
 */
#include "battle/link/ProcessMessageTool.h"

#include <boost/describe/enum_to_string.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// Stops the watchdog when the message's run ends, also when it is abandoned.
struct WatchdogStop {
  engine::Ref<engine::Behaviour> host;
  engine::RoutineHandle handle;
  ~WatchdogStop() {
    if (host && handle) host->StopCoroutine(handle);
  }
};

// Expects a message that Process has already checked, since the cast result is used without a
// test. The shared_ptr parameter sits in the coroutine frame and keeps the message alive across
// the wait.
engine::Routine RunHandler(std::shared_ptr<NetMessage> message, ClientStateBehaviour* state) {
  auto* client = dynamic_cast<IClientMessage*>(message.get());
  engine::Routine handler = client->ProcessMessageClient(*state);
  co_await handler;
}

}  // namespace

engine::Routine ProcessMessageTool::Process(std::shared_ptr<NetMessage> message, ClientStateBehaviour* state,
                                            std::string loggingTag) {
  return Process(std::move(message), state, std::move(loggingTag), 1);
}

engine::Routine ProcessMessageTool::Process(std::shared_ptr<NetMessage> message, ClientStateBehaviour* state,
                                            std::string loggingTag, int32_t depth) {
  if (!message || !dynamic_cast<IClientMessage*>(message.get())) co_return;
  // The application object's routines survive the battle scene; without one
  // the hub hosts the watchdog.
  engine::Ref<engine::Behaviour> host;
  if (engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
      app && app->isActiveAndEnabled()) {
    host = app;
  } else {
    host = engine::Ref<engine::Behaviour>(state);
  }
  // Started before the nested messages, so their running time counts towards this message's limit
  // too: three nested runs of 7 seconds each pass the 20. With no host the handle stays empty and
  // the destructor does nothing.
  WatchdogStop watchdog{
      host, host ? host->StartCoroutine(CheckForProcessTimeout(message)) : engine::RoutineHandle{}};

  if (auto* graph = dynamic_cast<GraphMessage*>(message.get()); graph && graph->SerializedTaskMessages) {
    for (std::shared_ptr<NetMessage>& nested : graph->DecodeSerializedTaskMessages(depth)) {
      // The tag is copied, not moved, because later nested messages and the wrapper below still
      // need it.
      engine::Routine inner = Process(std::move(nested), state, loggingTag, depth + 1);
      co_await inner;
    }
  }
  engine::Routine guarded =
      Utils::SafeCoroutineWrapper(loggingTag, [message, state] { return RunHandler(message, state); });
  co_await guarded;
}

engine::Routine ProcessMessageTool::CheckForProcessTimeout(std::shared_ptr<NetMessage> message) {
  co_await engine::Seconds{ProcessTimeoutSeconds};
  Tolvar::Log::Error("ProcessMessageTool",
                     "Allotted time exceeded for message.ID: " +
                         std::string(boost::describe::enum_to_string(message->ID, "?")) +
                         " message.Serialize: " + message->Serialize());
}

}  // namespace Corvane
