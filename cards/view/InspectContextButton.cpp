/*
 * Wires the button's click to its action and shows its caption, which is looked up from the stored
 * key on each update.
 */
#include "cards/view/InspectContextButton.h"

#include "cards/view/CardAnimationEvents.h"
#include "cards/view/CardFaceTexts.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"

namespace Corvane {

void InspectContextButton::Awake() {
  if (engine::Ref<engine::Button> button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(this, &InspectContextButton::Click);
}

// The text is stored unresolved, so a later UpdateText can look it up again.
void InspectContextButton::SetText(std::string text) {
  _text = std::move(text);
  UpdateText();
}

void InspectContextButton::UpdateText() {
  if (Label) {
    Label->SetText(
        CardFaceTexts::ForDisplay(Harrowfen::Localization::LocalizationSource::GetText(_text), "", "button"));
  }
}

}  // namespace Corvane

// Registers both component types with the engine.
ENGINE_TYPE(Corvane::InspectContextButton, engine::Behaviour);
ENGINE_TYPE(Corvane::CardAnimationEvents, engine::Behaviour);
