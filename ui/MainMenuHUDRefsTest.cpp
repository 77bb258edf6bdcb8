#include "ui/MainMenuHUDRefs.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/Intent.h"
#include "app/LogCaptureTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/HierarchyVisible.h"
#include "ui/StandardDialogs.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane {
namespace {

class MainMenuHUDRefsTest : public Corvane::Test::WidgetTest {};

TEST_F(MainMenuHUDRefsTest, TheKickedOutMessageShowsOnTheFirstEntryOnly) {
  Corvane::Test::LogCapture log(Corvane::Test::LogCapture::Logger::Keep);
  engine::Ref<CorvaneApp> app = StartApp();
  app->Intent = Tolvar::Intent("HUD");
  app->Intent.PutExtra(MainMenuHUDRefs::KickedOutExtra, true);
  engine::Ref<MainMenuHUDRefs> refs = engine::GameObject::Create("MainMenu")->AddComponent<MainMenuHUDRefs>();
  refs->_messageDialog = engine::GameObject::Create("KickedOutDialog")->AddComponent<InfoMessageDialog>();
  int entered = 0;
  refs->OnEnterSceneEvent.Add([&entered] { ++entered; });
  // A drag that springs back runs exit and enter again.
  refs->OnEnterScene();
  refs->OnExitScene();
  refs->OnEnterScene();
  EXPECT_EQ(entered, 2);
  EXPECT_FALSE(app->Intent.Extras().ContainsKey(MainMenuHUDRefs::KickedOutExtra));
  const auto errors = log.Messages(Tolvar::Log::Level::Error);
  EXPECT_EQ(
      std::count_if(errors.begin(), errors.end(),
                    [](const std::string& m) { return m.find("KickedOutDialog") != std::string::npos; }),
      1)
      << "one attempt to show the message (this test has no dialog stack to show it on)";
}

}  // namespace
}  // namespace Corvane
