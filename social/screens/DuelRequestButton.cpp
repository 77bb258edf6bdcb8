/*
 * Switches the challenge button between its normal and pending state through one function, so that
 * whether it can be pressed and which label it shows change together; a part that is not assigned
 * is skipped.
 */
#include "social/screens/DuelRequestButton.h"

#include "common/HfnText.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"

ENGINE_TYPE(Corvane::Scripts::UI::Teams::FriendlyDuel::DuelRequestButton, engine::Behaviour);

namespace Corvane::Scripts::UI::Teams::FriendlyDuel {

void DuelRequestButton::OnDuelRequested() { SetState(false); }
void DuelRequestButton::OnRequestCanceled() { SetState(true); }

void DuelRequestButton::SetState(bool normal) {
  if (_button) _button->SetInteractable(normal);
  if (_buttonName) _buttonName->SetFromLocId(normal ? _requestDuelKey : _duelRequestPendingKey);
}

}  // namespace Corvane::Scripts::UI::Teams::FriendlyDuel
