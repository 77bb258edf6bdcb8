#pragma once

// Small helpers of the event screens' widgets.

#include <string>
#include <string_view>

#include "common/LocalizationSource.h"
#include "engine/GameObject.h"

namespace RunBasedEvents::EventWidgets {

// The text of a localization key.
inline std::string Localized(std::string_view key) {
  return Harrowfen::Localization::LocalizationSource::GetText(key);
}

// Shows or hides a part of a screen; a part the template lacks is left alone.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace RunBasedEvents::EventWidgets
