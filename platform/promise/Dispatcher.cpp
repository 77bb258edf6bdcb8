#include "platform/promise/Dispatcher.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"

namespace platform::promise {
namespace {

struct Hooks {
  std::mutex mu;
  std::shared_ptr<const Dispatcher> dispatcher;
  std::shared_ptr<const UnhandledRejectionHandler> unhandled;
};

Hooks& GetHooks() {
  static Hooks* hooks = new Hooks();  // outlives static destruction
  return *hooks;
}

std::shared_ptr<const Dispatcher> LoadDispatcher() {
  Hooks& h = GetHooks();
  std::lock_guard lock(h.mu);
  return h.dispatcher;
}

}  // namespace

void SetDispatcher(Dispatcher dispatcher) {
  Hooks& h = GetHooks();
  auto next = dispatcher ? std::make_shared<const Dispatcher>(std::move(dispatcher)) : nullptr;
  std::lock_guard lock(h.mu);
  h.dispatcher = std::move(next);
}

Dispatcher CurrentDispatcher() {
  auto d = LoadDispatcher();
  return d ? *d : Dispatcher{};
}

void Dispatch(Task task) {
  if (auto d = LoadDispatcher()) {
    (*d)(std::move(task));
  } else {
    task();
  }
}

void SetUnhandledRejectionHandler(UnhandledRejectionHandler handler) {
  Hooks& h = GetHooks();
  auto next = handler ? std::make_shared<const UnhandledRejectionHandler>(std::move(handler)) : nullptr;
  std::lock_guard lock(h.mu);
  h.unhandled = std::move(next);
}

void ReportUnhandledRejection(const std::exception_ptr& error) {
  std::shared_ptr<const UnhandledRejectionHandler> handler;
  {
    Hooks& h = GetHooks();
    std::lock_guard lock(h.mu);
    handler = h.unhandled;
  }
  if (handler) {
    (*handler)(error);
  } else {
    engine::Debug::LogException(error, engine::LogContext("Promise"));
  }
}

void DispatchQueue::Post(Task task) {
  {
    std::lock_guard lock(mu_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

bool DispatchQueue::WaitForTask(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

std::size_t DispatchQueue::RunPending(std::size_t maxTasks) {
  std::size_t ran = 0;
  while (ran < maxTasks) {
    Task task;
    {
      std::lock_guard lock(mu_);
      if (tasks_.empty()) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++ran;
  }
  return ran;
}

std::size_t DispatchQueue::size() const {
  std::lock_guard lock(mu_);
  return tasks_.size();
}

Dispatcher DispatchQueue::AsDispatcher() {
  return [this](Task task) { Post(std::move(task)); };
}

ScopedDispatcher::ScopedDispatcher(Dispatcher dispatcher) : previous_(CurrentDispatcher()) {
  SetDispatcher(std::move(dispatcher));
}

ScopedDispatcher::~ScopedDispatcher() { SetDispatcher(std::move(previous_)); }

}  // namespace platform::promise
