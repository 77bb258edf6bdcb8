#include "engine/ui/Button.h"

#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(engine::Button, engine::Selectable, engine::IPointerClickHandler, engine::ISubmitHandler);

namespace engine {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
  // The press shows for no frame: nothing is drawn in between.
  if (IsActive() && IsInteractable()) EvaluateAndTransition(true);
}

}  // namespace engine
