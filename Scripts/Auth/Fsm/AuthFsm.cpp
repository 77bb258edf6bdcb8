#include "Scripts/Auth/Fsm/AuthFsm.h"

#include <stdexcept>

#include "common/Log.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::Auth::Fsm::FsmCore, engine::Behaviour);
ENGINE_TYPE(Corvane::Auth::Fsm::AuthFsm, Corvane::Auth::Fsm::FsmCore);

namespace Corvane::Auth::Fsm {

// ---- signals and states ----------------------------------------------------

const std::shared_ptr<FsmSignal>& FsmSignal::Empty() {
  static const std::shared_ptr<FsmSignal> empty = std::make_shared<NullSignal>();
  return empty;
}

bool FsmSignal::IsNullOrEmpty(const std::shared_ptr<FsmSignal>& signal) {
  return !signal || dynamic_cast<const NullSignal*>(signal.get()) != nullptr;
}

const std::shared_ptr<FsmState>& FsmState::Empty() {
  static const std::shared_ptr<FsmState> empty = std::make_shared<NullState>();
  return empty;
}

bool FsmState::IsNullOrEmpty(const std::shared_ptr<FsmState>& state) {
  return !state || dynamic_cast<const NullState*>(state.get()) != nullptr;
}

engine::RoutineHandle FsmState::StartRoutine(engine::Routine routine) {
  return _resources->Receiver->StartRoutine(std::move(routine));
}

engine::Routine NullState::Enter() { throw std::logic_error("the empty state is never entered"); }

engine::Routine AccountState::Enter() {
  AuthLog::Info("Entering state");
  co_return;
}

// ---- core ------------------------------------------------------------------

FsmCore::FsmCore() : _resources(std::make_shared<FsmResources>()), _next(FsmState::Empty()) {}

void FsmCore::Queue(std::shared_ptr<FsmState> state) {
  AuthLog::Info("Queuing cur => next");
  if (!FsmState::IsNullOrEmpty(_next)) AuthLog::Warn("Clobbering old next with new next!");
  _next = std::move(state);
}

engine::RoutineHandle FsmCore::StartRoutine(engine::Routine routine) {
  return StartCoroutine(std::move(routine));
}

void FsmCore::TryProceed() {
  AuthLog::Info("Checking if we should Proceed next");
  if (FsmState::IsNullOrEmpty(_next)) return;
  AuthLog::Info("Proceeding cur => next");
  _current = std::move(_next);
  _next = FsmState::Empty();
  Enter();
}

void FsmCore::Enter() {
  if (_entering) {
    AuthLog::Warn("Attempting to enter cur while already entering!");
    return;
  }
  _entering = true;
  StartRoutine(EnterRoutine());
}

engine::Routine FsmCore::EnterRoutine() {
  AuthLog::Info("Entering");
  try {
    engine::Routine entry = _current->Enter();
    co_await entry;
  } catch (...) {
    Tolvar::Log::Exception("Auth", std::current_exception());
  }
  _entering = false;
  TryProceed();
}

// ---- machine ---------------------------------------------------------------

std::shared_ptr<FsmSignal> AuthFsm::PeekSignal() const {
  std::lock_guard lock(_queueMutex);
  return _signalQueue.empty() ? nullptr : _signalQueue.front();
}

std::shared_ptr<FsmSignal> AuthFsm::DequeueSignal() {
  std::lock_guard lock(_queueMutex);
  if (_signalQueue.empty()) return nullptr;
  auto signal = std::move(_signalQueue.front());
  _signalQueue.pop_front();
  return signal;
}

void AuthFsm::Receive(std::shared_ptr<FsmSignal> signal) {
  if (!_current) {
    Tolvar::Log::Warn("Auth", "A signal sent before the account machine started is dropped");
    return;
  }
  const auto peek = PeekSignal();
  const bool waiting = peek && !FsmSignal::IsNullOrEmpty(peek);
  if (waiting || !FsmState::IsNullOrEmpty(_next) || _transitioning || _entering) {
    AuthLog::Info("Queueing signal");
    std::lock_guard lock(_queueMutex);
    _signalQueue.push_back(std::move(signal));
    return;
  }
  ReceiveInternal(std::move(signal));
}

void AuthFsm::ReceiveInternal(std::shared_ptr<FsmSignal> signal) {
  auto state = std::dynamic_pointer_cast<AccountState>(_current);
  Handler* handler = nullptr;
  if (state && signal) {
    for (const std::string& key : Handler::GetKeyList(*state, *signal)) {
      auto it = HandlerMap.find(key);
      if (it != HandlerMap.end()) {
        handler = it->second.get();
        break;
      }
    }
  }
  if (!handler) {
    AuthLog::Info("Couldn't find handler with key");
    TryProceed();
    return;
  }
  _transitioning = true;
  StartRoutine(Transition(handler, std::move(state), std::move(signal)));
}

engine::Routine AuthFsm::Transition(Handler* handler, std::shared_ptr<AccountState> state,
                                    std::shared_ptr<FsmSignal> signal) {
  AuthLog::Info("Transitioning from cur with handler");
  try {
    engine::Routine work = handler->Handle(std::move(state), std::move(signal));
    co_await work;
  } catch (...) {
    // The transition ends here; what it queued still happens, so the
    // machine does not stay busy for ever.
    Tolvar::Log::Exception("Auth", std::current_exception());
  }
  _transitioning = false;
  TryProceed();
}

void AuthFsm::TryProceed() {
  AuthLog::Info("Checking if we should Proceed");
  if (!FsmState::IsNullOrEmpty(_next)) {
    FsmCore::TryProceed();
    return;
  }
  auto signal = DequeueSignal();
  if (signal && !FsmSignal::IsNullOrEmpty(signal)) {
    AuthLog::Info("Proceeding cur nextSignal");
    ReceiveInternal(std::move(signal));
  }
}

bool AuthFsm::IsIdle() const {
  if (_entering || _transitioning || !FsmState::IsNullOrEmpty(_next)) return false;
  const auto peek = PeekSignal();
  return !peek || FsmSignal::IsNullOrEmpty(peek);
}

std::string AuthFsm::Handler::GetKey(std::string_view stateType, std::string_view signalType) {
  std::string key(stateType);
  key += '_';
  key += signalType;
  return key;
}

std::string AuthFsm::Handler::GetKey(const AccountState& state, const FsmSignal& signal) {
  return GetKey(state.TypeName(), signal.TypeName());
}

std::vector<std::string> AuthFsm::Handler::GetKeyList(const AccountState& state, const FsmSignal& signal) {
  std::vector<std::string_view> chain;
  state.AppendTypeChain(chain);
  std::vector<std::string> keys;
  keys.reserve(chain.size());
  for (std::string_view type : chain) keys.push_back(GetKey(type, signal.TypeName()));
  return keys;
}

}  // namespace Corvane::Auth::Fsm
