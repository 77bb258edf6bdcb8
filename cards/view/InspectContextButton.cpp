#include "cards/view/InspectContextButton.h"

#include "cards/view/CardAnimationEvents.h"
#include "cards/view/CardFaceTexts.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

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

ENGINE_TYPE(Corvane::InspectContextButton, engine::Behaviour);
ENGINE_TYPE(Corvane::CardAnimationEvents, engine::Behaviour);
