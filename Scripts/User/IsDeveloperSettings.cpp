/*
 * Styles a name on a text in two steps: GetDisplayName picks the words, then the two flags pick
 * the gradient. ShowStyledName is the static way in, which looks up the settings asset at each
 * call and hands over to SetDisplayNameOnText.
 */
#include "Scripts/User/IsDeveloperSettings.h"

#include "app/Localization.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextColorGradient.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::IsDeveloperSettings, engine::DataAsset);

namespace Corvane {

namespace {
// True for "" as well as for spaces and tabs alone, since neither has a character outside the
// list; " Al" is not blank and is shown with its leading space.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

std::string IsDeveloperSettings::GetDisplayName(const std::string& displayName) const {
  return Blank(displayName) ? Localization::GetLocalizedString("guest") : displayName;
}

void IsDeveloperSettings::ShowStyledName(engine::TextGraphic& text, const std::string& displayName,
                                         bool isDeveloper, bool isBetaUser) {
  // Without the asset a blank name stays blank, as the "guest" text comes only from
  // GetDisplayName.
  if (engine::Ref<IsDeveloperSettings> styling = DynamicRef<>::FindByType<IsDeveloperSettings>())
    styling->SetDisplayNameOnText(text, displayName, isDeveloper, isBetaUser);
  else
    text.SetText(displayName);
}

void IsDeveloperSettings::SetDisplayNameOnText(engine::TextGraphic& text, const std::string& displayName,
                                               bool isDeveloper, bool isBetaUser) const {
  text.SetText(GetDisplayName(displayName));
  if (isDeveloper) {
    ApplyGradient(text, _developerGradient);
  } else if (isBetaUser) {
    ApplyGradient(text, _betaUserGradient);
  } else {
    // Switched off explicitly, since the same text may have shown a developer's name before.
    text.SetEnableVertexGradient(false);
  }
}

void IsDeveloperSettings::ApplyGradient(engine::TextGraphic& text,
                                        const engine::Ref<engine::TextColorGradient>& gradient) {
  text.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  text.SetColorGradientPreset(gradient);
  text.SetEnableVertexGradient(true);
}

}  // namespace Corvane
