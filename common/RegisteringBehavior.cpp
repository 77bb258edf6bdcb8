#include "common/RegisteringBehavior.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::Util::RegisteringBehavior, engine::Behaviour);

namespace Corvane::Util {

void RegisteringBehavior::Start() {
  _start = StartRoutine();
  StartCoroutine(_start);
}

engine::Routine RegisteringBehavior::StartRoutine() {
  engine::Routine init = Init();
  // After a disable cut it short, the start goes on here: the initialisation
  // is awaited again until it has really ended.
  if (init)
    while (!init.done()) co_await init;
  const State old = _startupState;
  _startupState = State::Running;
  if (old == State::PreEnable) OnSelfEnabled();
}

void RegisteringBehavior::OnEnable() {
  if (_startupState == State::Running) {
    OnSelfEnabled();
    return;
  }
  _startupState = State::PreEnable;
  // Disabling stops routines here; a start that was cut short goes on.
  if (_start && !_start.done()) StartCoroutine(_start);
}

void RegisteringBehavior::OnDisable() {
  if (_startupState == State::Running) OnSelfDisabled();
}

}  // namespace Corvane::Util
