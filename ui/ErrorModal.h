#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/ErrorInfo.h"
#include "app/IAppRunRoutineOnStart.h"
#include "app/Log.h"
#include "engine/Behaviour.h"

namespace Corvane {

// Raises errors to the player one at a time. Stand-in until the dialogs
// land: it queues the descriptors and shows the first by keeping it as the
// current one; the player's close is CloseCurrent().
class ErrorModal : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  // Registers the log callback and starts capturing the engine's log, in one step.
  engine::Routine AfterAppStart() override;

  // Turns exceptions and assertions written to the log into Unicorn errors
  // with the key "exceptionError".
  void LogCallback(Tolvar::Log::Level level, const std::string& tag, const std::string& message);

  // A handler consumes a descriptor by returning true.
  using Handler = std::function<bool(const ErrorInfo&)>;
  void AddHandler(Handler handler) { _handlers.push_back(std::move(handler)); }

  // Offers the descriptor to the handlers; unless one consumes it, queues it
  // (on the main thread; raised on any other thread it is dropped).
  void RaiseError(ErrorInfo info);

  // The descriptor shown, or nullptr.
  const ErrorInfo* Current() const { return _queue.empty() ? nullptr : &_queue.front(); }
  std::size_t QueuedCount() const { return _queue.size(); }
  // The player closed the shown error: runs its close action, takes it off
  // the queue with every following one similar to the last taken off.
  void CloseCurrent();

 protected:
  void OnDestroy() override;

 private:
  std::vector<Handler> _handlers;
  std::deque<ErrorInfo> _queue;
  bool _registered = false;
};

BOOST_DESCRIBE_STRUCT(ErrorModal, (engine::Behaviour), ())

}  // namespace Corvane
