/*
 * Hands the configured scene to the application, as an overlay or as an intent; an overlay ignores
 * _addToBackStack, and without an application nothing happens.
 */
#include "ui/SceneButton.h"

#include "common/App.h"
#include "common/Intent.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(SceneButton, engine::Behaviour);

void SceneButton::ChangeScene() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return;
  if (_asOverlay)
    app->OpenOverlay(_scene);
  else
    app->StartScene(Tolvar::Intent(_scene), _addToBackStack, false);
}
