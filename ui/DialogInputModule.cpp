/*
 * Handles one input step in Process: the base module goes first, then submit, then the back key,
 * and at most one of the two keys is acted on. The back key goes to the top dialog while any
 * dialog is open and to the screen's cancel button otherwise. Enabling the module can also make
 * its event system the current one.
 */
#include "ui/DialogInputModule.h"

#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"

ENGINE_TYPE(Corvane::EventSystems::BaseInputModule, engine::StandaloneInputModule);
ENGINE_TYPE(Corvane::EventSystems::DialogInputModule, Corvane::EventSystems::BaseInputModule);

namespace Corvane::EventSystems {

void BaseInputModule::OnEnable() {
  StandaloneInputModule::OnEnable();
  if (_makeEventSystemActive)
    if (engine::EventSystem* es = eventSystem()) engine::EventSystem::SetCurrent(es);
}

bool DialogInputModule::ShouldSuppressEvents() const {
  engine::EventSystem* es = eventSystem();
  // Without an event system the module counts as unfocused, and ShouldIgnoreEventsOnNoFocus
  // decides alone.
  if (es && es->isFocused()) return false;
  return ShouldIgnoreEventsOnNoFocus();
}

bool DialogInputModule::DialogDismisses(const Tolvar::DialogStack::Dialog& dialog) {
  return dialog.BlockerDismisses || dialog.EscapeDismisses;
}

bool DialogInputModule::CancelButtonCanBePressedByPlayer() const {
  if (!_cancelButton || !_cancelButton->activeInHierarchy()) return false;
  engine::Ref<engine::Selectable> selectable = _cancelButton->GetComponent<engine::Selectable>();
  return !selectable || selectable->interactable();
}

engine::Ref<Tolvar::DialogStack> DialogInputModule::AppDialogStack() const {
  return DynamicRef<>::FindByType<Tolvar::DialogStack>();
}

void DialogInputModule::Process() {
  if (!eventSystem()) return;
  BaseInputModule::Process();
  // Event data already used by the base step means the input was taken, so neither key acts on it
  // again.
  if (baseEventData().used() || ShouldSuppressEvents()) return;
  if (input()->GetButtonDown(submitButton) && _okayButton) {
    engine::ExecuteEvents::Execute<engine::ISubmitHandler>(_okayButton.get(), GetBaseEventData(),
                                                           &engine::ExecuteEvents::submitHandler);
    return;
  }
  if (!input()->GetButtonDown(cancelButton)) return;
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (stack && stack->Count() > 0) {
    const auto state = MenuEnableState();
    // The comparison is exact: Close combined with Main matches neither value and refuses the key.
    if (state != SharedConstants::MenuState::All && state != SharedConstants::MenuState::Close) return;
    engine::Ref<Tolvar::DialogStack::Dialog> top = stack->TopDialog();
    if (top && DialogDismisses(*top)) top->Dismiss();
    // An open stack keeps the key even when nothing was closed, so it does not reach the cancel
    // button behind the dialogs.
    return;
  }
  if (CancelButtonCanBePressedByPlayer())
    engine::ExecuteEvents::Execute<engine::ISubmitHandler>(_cancelButton.get(), GetBaseEventData(),
                                                           &engine::ExecuteEvents::submitHandler);
}

}  // namespace Corvane::EventSystems
