#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Scripts/Auth/Fsm/FsmCore.h"
#include "Scripts/Auth/Fsm/FsmSignal.h"

namespace Corvane::Auth::Fsm {

// The signal-driven account machine: a handler object per (state class,
// signal class) does the work of one transition. A signal is dispatched to
// the first handler found walking from the current state's class up to
// AccountState, matching the signal's exact class; a signal without one is
// dropped. One transition or one entry runs at a time; signals arriving
// meanwhile wait in a first-in, first-out queue and are taken one per
// finished routine, each in the state current when it is taken. A state
// queued by a handler is entered before any waiting signal.
//
// A handler whose work throws ends its transition: the error is logged and
// the machine goes on with the next state or signal, so it becomes idle
// again. A signal received before the start is dropped with a warning.
// Main thread only (the queue itself is thread-safe).
class AuthFsm : public FsmCore {
 public:
  class Handler;
  template <class TState, class TSignal>
  class TypedHandler;

  void Receive(std::shared_ptr<FsmSignal> signal) override;
  // Registers one T under its key; a second registration of a key is ignored.
  template <class T>
  void AddHandler() {
    auto handler = std::make_unique<T>();
    std::string key = handler->GetKey();
    HandlerMap.try_emplace(std::move(key), std::move(handler));
  }
  bool IsIdle() const;
  void TryProceed() override;

  std::unordered_map<std::string, std::unique_ptr<Handler>> HandlerMap;

 protected:
  void ReceiveInternal(std::shared_ptr<FsmSignal> signal);
  engine::Routine Transition(Handler* handler, std::shared_ptr<AccountState> state,
                             std::shared_ptr<FsmSignal> signal);

 private:
  std::shared_ptr<FsmSignal> PeekSignal() const;
  std::shared_ptr<FsmSignal> DequeueSignal();

  mutable std::mutex _queueMutex;
  std::deque<std::shared_ptr<FsmSignal>> _signalQueue;
};

// The work of one transition.
class AuthFsm::Handler {
 public:
  virtual ~Handler() = default;
  virtual std::string GetKey() const = 0;
  virtual engine::Routine Handle(std::shared_ptr<AccountState> state, std::shared_ptr<FsmSignal> signal) = 0;

  // "{state type}_{signal type}" of the full names.
  static std::string GetKey(std::string_view stateType, std::string_view signalType);
  static std::string GetKey(const AccountState& state, const FsmSignal& signal);
  // From the state's own class up to AccountState, each with the signal's class.
  static std::vector<std::string> GetKeyList(const AccountState& state, const FsmSignal& signal);
};

// A handler of TState and TSignal: Handle(signal) is its own work, with the
// state and signal of the dispatch in _state and _signal.
template <class TState, class TSignal>
class AuthFsm::TypedHandler : public AuthFsm::Handler {
 public:
  std::string GetKey() const override { return Handler::GetKey(TState::kTypeName, TSignal::kTypeName); }

  engine::Routine Handle(std::shared_ptr<AccountState> state, std::shared_ptr<FsmSignal> signal) override {
    TypedHandler* self = Switch();
    self->_state = std::dynamic_pointer_cast<TState>(state);
    if (!self->_state) {
      AuthLog::Warn("handler received a state of another type");
      co_return;
    }
    self->_signal = std::dynamic_pointer_cast<TSignal>(signal);
    engine::Routine work = self->Handle(self->_signal);
    co_await work;
  }
  virtual TypedHandler* Switch() { return this; }
  virtual engine::Routine Handle(std::shared_ptr<TSignal> signal) = 0;

  // The handler's own work and the free routines it runs use these.
  FsmResources& resources() const { return *_state->Resources(); }
  Account::AccountContext& context() const { return *_state->Context(); }

  void ProceedTo(std::shared_ptr<AccountState> state) {
    state->Init(_state->Resources());
    state->Init(_state->Context());
    _state->Resources()->Receiver->Queue(std::move(state));
  }
  template <class TNewState>
  std::shared_ptr<TNewState> GetState() {
    return _state->Resources()->Factory->template Generate<TNewState>();
  }
  template <class TNewState>
  void ProceedTo() {
    ProceedTo(GetState<TNewState>());
  }
  void ProceedAndSignal(std::shared_ptr<AccountState> state, std::shared_ptr<FsmSignal> signal) {
    IAuthSignalReceiver* receiver = _state->Resources()->Receiver;
    ProceedTo(std::move(state));
    receiver->Receive(std::move(signal));
  }
  template <class TNewState>
  void ProceedAndSignal(std::shared_ptr<FsmSignal> signal) {
    ProceedAndSignal(GetState<TNewState>(), std::move(signal));
  }

 protected:
  std::shared_ptr<TState> _state;
  std::shared_ptr<TSignal> _signal;
};

BOOST_DESCRIBE_STRUCT(AuthFsm, (FsmCore), ())

template <class T>
void FsmState::ProceedTo() {
  auto state = _resources->Factory->template Generate<T>();
  state->Init(_resources);
  _resources->Receiver->Queue(std::move(state));
}

}  // namespace Corvane::Auth::Fsm
