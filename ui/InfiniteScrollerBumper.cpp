/*
 * Moves a bumper row through its states, setting its height and calling the subclass's setup
 * hooks. A hook runs before the new state is stored, so State() still gives the previous one
 * inside it.
 */
#include "ui/InfiniteScrollerBumper.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::UI::InfiniteScrollerBumper, engine::Behaviour);

namespace Corvane::UI {

void InfiniteScrollerBumper::Awake() {
  _rectTransform = gameObject().GetComponent<engine::RectTransform>();
  _hasRect = true;
  if (_state != BumperState::Init) {
    const BumperState wanted = _state;
    // Starting again from Init makes the stored request pass the table: a stored Hidden is
    // applied, while a stored Shown is dropped and leaves Init.
    _state = BumperState::Init;
    SetState(wanted);
  }
}

void InfiniteScrollerBumper::SetHeight(float height) {
  if (_rectTransform)
    _rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void InfiniteScrollerBumper::SetState(BumperState value) {
  if (!_hasRect) {
    _state = value;
    return;
  }
  if (value == _state) return;
  switch (value) {
    case BumperState::Hidden:
      if (_state != BumperState::Init && _state != BumperState::Shown) return;
      SetHeight(0);
      SetupHidden();
      break;
    case BumperState::Shown:
      if (_state != BumperState::Hidden) return;
      SetHeight(static_cast<float>(_bumperHeight));
      SetupShown();
      break;
    case BumperState::DoWork:
      if (_state != BumperState::Shown) return;
      SetupDoWork();
      break;
    case BumperState::WorkComplete:
      if (_state != BumperState::DoWork) return;
      SetupWorkComplete();
      break;
    case BumperState::Init:
      return;
  }
  _state = value;
}

void InfiniteScrollerBumper::ResetState() {
  // Hidden is refused from DoWork and WorkComplete and ignored when already set, so going through
  // Init is what makes the reset work from each state.
  _state = BumperState::Init;
  SetState(BumperState::Hidden);
}

}  // namespace Corvane::UI
