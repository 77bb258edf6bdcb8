#include "net/offline/WebManagerPreferences.h"

#include "common/App.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::WebManagerPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

engine::Ref<WebManagerPreferences> WebManagerPreferences::Prefs() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app || !app->Preferences) return {};
  return app->Preferences->GetPreference<WebManagerPreferences>();
}

}  // namespace Corvane
