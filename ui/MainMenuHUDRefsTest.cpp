/*
 * Checks two behaviours of the main-menu references by calling their entry points directly, with
 * no menu slide to drive them: the kicked-out message is used up by the first entry, and
 * ReferencesSet passes on shared objects and picks the HUD animator. Members a test leaves unset
 * also exercise the null guards.
 */
#include "ui/MainMenuHUDRefs.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "common/Intent.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "progression/events/EventRecapDialog.h"
#include "ui/HierarchyVisible.h"
#include "ui/StandardDialogs.h"
#include "ui/TopHUDRefs.h"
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
  // Counts the base class's enter event, which shows that the second entry really ran and that the
  // message was not missed merely because entering was skipped.
  int entered = 0;
  refs->OnEnterSceneEvent.Add([&entered] { ++entered; });
  // A drag that springs back runs exit and enter again.
  refs->OnEnterScene();
  refs->OnExitScene();
  refs->OnEnterScene();
  EXPECT_EQ(entered, 2);
  EXPECT_FALSE(app->Intent.Extras().ContainsKey(MainMenuHUDRefs::KickedOutExtra));
  // Only errors that name the dialog's object are counted, so unrelated errors in the log cannot
  // change the result.
  const auto errors = log.Messages(Tolvar::Log::Level::Error);
  EXPECT_EQ(
      std::count_if(errors.begin(), errors.end(),
                    [](const std::string& m) { return m.find("KickedOutDialog") != std::string::npos; }),
      1)
      << "one attempt to show the message (this test has no dialog stack to show it on)";
}

// The hub's shared objects reach the play panel, the HUD animator comes from
// the top HUD only when the island has none, and the battle button is the
// play panel's state.
TEST_F(MainMenuHUDRefsTest, ReferencesSetHandsThePlayPanelTheSharedObjectsAndFindsTheHudAnimator) {
  // Built once, before the loop: ReferencesSet finds this top HUD by itself in both passes, so
  // nothing hands it to the island.
  engine::Ref<engine::GameObject> top = engine::GameObject::Create("TopHUD");
  engine::Ref<UI::TopHUDRefs> topRefs = top->AddComponent<UI::TopHUDRefs>();
  topRefs->_mainAnimator = top->AddComponent<engine::Animator>();
  for (const bool ownAnimator : {false, true}) {
    SCOPED_TRACE(ownAnimator ? "own animator" : "none of its own");
    engine::Ref<engine::GameObject> island = engine::GameObject::Create("MainMenu");
    engine::Ref<MainMenuHUDRefs> refs = island->AddComponent<MainMenuHUDRefs>();
    // The island's object carries an animator in both passes, but HudAnimator is set in the second
    // alone. The first pass therefore proves that the field decides and not the component on the
    // object.
    engine::Ref<engine::Animator> own = island->AddComponent<engine::Animator>();
    if (ownAnimator) refs->HudAnimator = own;
    refs->_displayNameMenu = engine::GameObject::Create("PlayPanel")->AddComponent<ActivateDisplayNameMenu>();
    refs->DisplayNameLabel = engine::GameObject::Create("Name")->AddComponent<engine::UiMeshText>();
    refs->InputBlocker = {engine::GameObject::Create("Blocker")};
    refs->ReferencesSet();
    EXPECT_EQ(refs->HudAnimator, ownAnimator ? own : topRefs->_mainAnimator);
    EXPECT_FALSE(refs->RefsSet);
    EXPECT_TRUE(refs->_displayNameMenu->HasBeenInjected);
    EXPECT_EQ(refs->_displayNameMenu->DisplayNameLabel, refs->DisplayNameLabel);
    EXPECT_EQ(refs->_displayNameMenu->InputBlockers, refs->InputBlocker);
    // Switched on and then off, so the check does not depend on the state the panel starts in.
    refs->EnableBattleButton(true);
    EXPECT_TRUE(refs->_displayNameMenu->IsActive());
    refs->EnableBattleButton(false);
    EXPECT_FALSE(refs->_displayNameMenu->IsActive());
  }
}

}  // namespace
}  // namespace Corvane
