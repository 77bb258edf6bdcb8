/*
 * Extends the engine's button by letting the base class handle each event first and adding the
 * hover, cancel and text-colour reactions afterwards, so listeners meet a button that is already
 * up to date.
 */
#include "ui/ButtonExtended.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(ButtonExtended, engine::Button);

void ButtonExtended::OnPointerEnter(engine::PointerEventData& eventData) {
  engine::Button::OnPointerEnter(eventData);
  if (interactable()) OnButtonHover.Invoke();
}

void ButtonExtended::OnPointerUp(engine::PointerEventData& eventData) {
  engine::Button::OnPointerUp(eventData);
  engine::GameObject* under = eventData.pointerCurrentRaycast.gameObject.get();
  // Both ends are resolved to the object that handles clicks, so a release over a child such as
  // the label still counts as on the button. A release over nothing, or over another handler, is a
  // cancel.
  engine::GameObject* releasedOn =
      under ? engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(under) : nullptr;
  engine::GameObject* pressed =
      engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(&gameObject());
  if (!releasedOn || releasedOn != pressed) OnButtonCancel.Invoke();
}

void ButtonExtended::DoStateTransition(SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  if (ChangeTextColorOnDisable && TextColorOnDisableTarget)
    TextColorOnDisableTarget->SetColor(state == SelectionState::Disabled ? TextDisabledColor
                                                                         : TextDefaultColor);
}
