#pragma once

#include <memory>

#include "engine/Time.h"
#include "net/EnumeratingAsyncRequest.h"

namespace Corvane {

// A request that restarts its routines where they stopped when its owner
// stopped them (for instance by being disabled): each poll by a waiter
// restarts them once the keep-alive routine has missed two frames.
template <class T>
class ResumingAsyncRequest final : public EnumeratingAsyncRequest<T> {
  using Base = EnumeratingAsyncRequest<T>;

 public:
  static std::shared_ptr<Base> Start(std::shared_ptr<Tolvar::WebManager::IRoutineRunner> owner,
                                     typename Base::Producer routine) {
    auto request = std::make_shared<ResumingAsyncRequest>();
    request->_owner = std::move(owner);
    request->_wrapper = Base::InternalRoutine(request, std::move(routine));
    request->Resume();
    return request;
  }

  // Drops the routine of a request its owner gives up on before it ended
  // (the routine holds the request, so the two would keep each other alive).
  void Abandon() { _wrapper = engine::Routine(); }

  bool MoveNext() override {
    Resume();
    return this->IsExecuting;
  }

  void Resume() {
    if (!this->IsExecuting) {
      _wrapper = engine::Routine();  // frees the ended wrapper's frame
      return;
    }
    if (_lastTick + 2 < engine::Time::frameCount) {
      auto self = std::static_pointer_cast<ResumingAsyncRequest>(this->shared_from_this());
      _owner->StartRoutine(Tick(self));
      _owner->StartRoutine(ResumeWalk(_wrapper));
    }
  }

 private:
  static engine::Routine Tick(std::shared_ptr<ResumingAsyncRequest> self) {
    while (self->IsExecuting) {
      self->_lastTick = engine::Time::frameCount;
      co_await engine::NextFrame{};
    }
    self->_wrapper = engine::Routine();
  }

  // Restarts the innermost level first, then each enclosing one.
  static engine::Routine ResumeWalk(engine::EnumPtr toResume) {
    engine::Yield current = toResume->Current();
    if (const engine::EnumPtr* nested = engine::NestedOf(current)) {
      engine::Routine inner = ResumeWalk(*nested);
      co_await inner;
    }
    engine::Yield again = toResume->Current();
    co_await again;
    co_await toResume;
  }

  std::shared_ptr<Tolvar::WebManager::IRoutineRunner> _owner;
  engine::Routine _wrapper;
  int32_t _lastTick = -3;
};

}  // namespace Corvane
