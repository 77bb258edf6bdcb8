/*
 * Waits in a routine until the application has its intent, then shows one picture and hides the
 * other according to the destination scene.
 */
#include "ui/SetLoadScreenBackground.h"

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(Corvane::SetLoadScreenBackground, engine::Behaviour);

namespace Corvane {

namespace {

void ShowLoadScreenImage(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

}  // namespace

void SetLoadScreenBackground::Start() { StartCoroutine(Choose()); }

engine::Routine SetLoadScreenBackground::Choose() {
  auto intentKnown = engine::Until([] {
    const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    return app && static_cast<bool>(app->Intent);
  });
  co_await intentKnown;
  // A shared picture needs its own branch: on the way to battle the two calls at the end would
  // show it and then hide it again.
  if (ImageToMainMenu && ImageToMainMenu == ImageToBattleScene) {
    ShowLoadScreenImage(ImageToMainMenu, true);
    co_return;
  }
  // Fetched afresh after the wait; without an application the main-menu picture is chosen.
  const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  const bool toBattle = app && app->Intent.SceneName() == _battleSceneName;
  ShowLoadScreenImage(ImageToBattleScene, toBattle);
  ShowLoadScreenImage(ImageToMainMenu, !toBattle);
}

}  // namespace Corvane
