#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "client/CorvaneApp.h"
#include "common/PrefScriptableObject.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"

namespace Corvane::Test {

// The game's application object for tests of the folders above the
// application (dialogs, widgets, screens), which never include its header
// themselves: on a new root object "App", with a preference set of the given
// assets. `wire` sets its scene data before it awakes; it is active on return.
inline engine::Ref<CorvaneApp> AddGameApp(std::vector<engine::Ref<Tolvar::PrefScriptableObject>> prefAssets,
                                          const std::function<void(CorvaneApp&)>& wire = {}) {
  engine::Ref<engine::GameObject> appObject = engine::GameObject::Create("App");
  appObject->SetActive(false);
  engine::Ref<Tolvar::Preferences> prefs = appObject->AddComponent<Tolvar::Preferences>();
  prefs->Prefs = std::move(prefAssets);
  engine::Ref<CorvaneApp> app = appObject->AddComponent<CorvaneApp>();
  app->Preferences = prefs;
  if (wire) wire(*app);
  appObject->SetActive(true);
  return app;
}

}  // namespace Corvane::Test
