#pragma once

// Small helpers of the store screens' widgets.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "ui/ScreenParts.h"

namespace Corvane::StoreWidgets {

using ::Corvane::ScreenParts::Show;

// Writes a label; a label the template lacks is left alone.
inline void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace Corvane::StoreWidgets
