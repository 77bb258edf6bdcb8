#include "ui/ErrorModal.h"

#include "engine/Application.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ErrorModal, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

engine::Routine ErrorModal::AfterAppStart() {
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(this, &ErrorModal::LogCallback));
  Tolvar::Log::GrabEngineUncaughtLogsAndExceptions();
  _registered = true;
  co_return;
}

void ErrorModal::OnDestroy() {
  if (!_registered) return;
  Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, &ErrorModal::LogCallback));
  Tolvar::Log::StopGrabbingEngineLogsAndExceptions();
  _registered = false;
}

void ErrorModal::LogCallback(Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
  if (level <= Tolvar::Log::Level::Error) return;
  RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Unicorn, tag, "exceptionError", message));
}

void ErrorModal::RaiseError(ErrorInfo info) {
  for (const auto& handler : _handlers)
    if (handler(info)) return;
  if (!engine::Application::IsMainThread()) return;
  _queue.push_back(std::move(info));
}

void ErrorModal::CloseCurrent() {
  if (_queue.empty()) return;
  ErrorInfo closed = std::move(_queue.front());
  _queue.pop_front();
  const ErrorInfo* last = &closed;
  std::deque<ErrorInfo> dropped;
  while (!_queue.empty() && last->IsSimilar(_queue.front())) {
    dropped.push_back(std::move(_queue.front()));
    _queue.pop_front();
    last = &dropped.back();
  }
  if (closed.OnClose()) closed.OnClose()();
}

}  // namespace Corvane
