/*
 * Finds the UI preferences through the live application object, so callers get an empty reference
 * before one has woken.
 */
#include "common/AppUIPreferences.h"

#include "common/App.h"
#include "common/Preferences.h"
#include "common/UIPreferences.h"

namespace Corvane {

engine::Ref<UIPreferences> AppUIPreferences() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  return app && app->Preferences ? app->Preferences->GetPreference<UIPreferences>()
                                 : engine::Ref<UIPreferences>();
}

}  // namespace Corvane
