#pragma once

// Small helpers of the store screens' widgets.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane::StoreWidgets {

// Shows or hides a part of a screen; a part the template lacks is left alone.
inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Writes a label; a label the template lacks is left alone.
inline void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace Corvane::StoreWidgets
