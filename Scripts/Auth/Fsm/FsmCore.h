#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "Scripts/Auth/Fsm/FsmResources.h"
#include "Scripts/Auth/Fsm/FsmState.h"
#include "Scripts/Auth/Fsm/FsmStateFactory.h"
#include "Scripts/Auth/Fsm/IAuthSignalReceiver.h"
#include "engine/Behaviour.h"

namespace Corvane::Auth::Fsm {

// The state half of the machine: the current state, the state queued to
// become current, and the one entry routine. Main thread only.
class FsmCore : public engine::Behaviour, public IAuthSignalReceiver {
 public:
  FsmCore();

  // Makes T the first state, once: it is current without being entered and
  // without context.
  template <class T>
  void Init() {
    if (_factory) return;
    _factory = std::make_unique<FsmStateFactory>();
    _resources->InitFSM(this, _factory.get());
    auto first = _factory->Generate<T>();
    first->Init(_resources);
    _current = first;
  }

  void Queue(std::shared_ptr<FsmState> state) override;
  engine::RoutineHandle StartRoutine(engine::Routine routine) override;
  virtual void TryProceed();

  const std::shared_ptr<FsmState>& Current() const { return _current; }
  const std::shared_ptr<FsmResources>& Resources() const { return _resources; }

 protected:
  // Starts the entry routine of the current state unless one runs.
  void Enter();
  engine::Routine EnterRoutine();

  std::unique_ptr<FsmStateFactory> _factory;
  std::shared_ptr<FsmResources> _resources;
  std::shared_ptr<FsmState> _current;
  std::shared_ptr<FsmState> _next;
  // A transition or an entry routine is running. Set before the routine is
  // started and cleared by the routine itself, so a routine that ends inside
  // its own start leaves them right.
  bool _transitioning = false;
  bool _entering = false;
};

BOOST_DESCRIBE_STRUCT(FsmCore, (engine::Behaviour), ())

}  // namespace Corvane::Auth::Fsm
