#pragma once

// Small helpers of the team screens' widgets.

#include <string>
#include <string_view>

#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "ui/ScreenParts.h"

namespace Corvane::UI::Teams::TeamsWidgets {

// The text of a localization key.
inline std::string Text(std::string_view key) {
  return Harrowfen::Localization::LocalizationSource::GetText(key);
}

// Writes a label; a label the template lacks is left alone. What a player
// wrote is shown as written, never read as markup.
inline void Set(const engine::Ref<engine::TextGraphic>& text, const std::string& value,
                bool playerWritten = false) {
  if (!text) return;
  if (playerWritten) text->SetRichText(false);
  text->SetText(value);
}

using ::Corvane::ScreenParts::Show;

}  // namespace Corvane::UI::Teams::TeamsWidgets
