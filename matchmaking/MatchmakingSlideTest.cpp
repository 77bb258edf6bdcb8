/*
 * Builds panels on a test stage, lets a MatchmakingSlide start, and checks which panels are in or
 * out before and after ShowAfterRewards. Panel gives each one a shown and a hidden anchor, so a
 * snap can be read from its position as well as from IsShowing.
 */
#include "matchmaking/MatchmakingSlide.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/SlideUI.h"

namespace Corvane {
namespace {

engine::Ref<SlideUI> Panel(const char* name, bool shown) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  engine::Ref<SlideUI> panel = g->AddComponent<SlideUI>();
  panel->_showPosition = engine::GameObject::Create("Shown")->AddComponent<engine::RectTransform>();
  panel->_hidePosition = engine::GameObject::Create("Hidden")->AddComponent<engine::RectTransform>();
  // The test later compares a panel's y with this -500 to prove that it reached the hidden anchor
  // at once.
  panel->_hidePosition->SetAnchoredPosition({0, -500});
  if (shown) panel->Show(true, false);
  return panel;
}

TEST(MatchmakingSlideTest, ItStartsWithItsSearchPanelsOutAndSlidesThePlayPanelsInAfterTheRewards) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("MatchmakingSlide");
  // Kept inactive while the fields are filled: if Start ran earlier, HideOnCreation could find
  // null panels, skip them and hide nothing.
  object->SetActive(false);
  engine::Ref<MatchmakingSlide> slide = object->AddComponent<MatchmakingSlide>();
  // All nine start shown, so hiding the first four is a real change and the other five show that
  // they were left alone.
  for (auto [field, name] :
       std::initializer_list<std::pair<engine::Ref<SlideUI> MatchmakingSlide::*, const char*>>{
           {&MatchmakingSlide::_loading, "Loading"},
           {&MatchmakingSlide::_tips, "Tips"},
           {&MatchmakingSlide::_backButton, "Back"},
           {&MatchmakingSlide::_matchmakingTitle, "Title"},
           {&MatchmakingSlide::_deckSelect, "Decks"},
           {&MatchmakingSlide::_playButton, "Play"},
           {&MatchmakingSlide::_topMenu, "Top"},
           {&MatchmakingSlide::_gameModeSelect, "Modes"},
           {&MatchmakingSlide::_events, "Events"}})
    (*slide).*field = Panel(name, true);
  // This one starts hidden, so finding it shown later proves that ShowAfterRewards reached it
  // through SetHUDRefs.
  engine::Ref<engine::GameObject> bottom(&Panel("BottomHUD", false)->gameObject());
  slide->SetHUDRefs({}, bottom);
  ASSERT_TRUE(slide->_bottomHUD);
  EXPECT_FALSE(slide->_bottomHUD->IsShowing());
  object->SetActive(true);
  // HideOnCreation waits a frame after Start, so several frames are run before the panels are
  // checked.
  stage.Frames(3);
  for (const auto& panel : {slide->_loading, slide->_tips, slide->_backButton, slide->_matchmakingTitle}) {
    SCOPED_TRACE(panel->gameObject().name());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->anchoredPosition().y, -500) << "snapped out";
  }
  EXPECT_TRUE(slide->_deckSelect->IsShowing()) << "the others are left as they are";

  slide->ShowAfterRewards();
  for (const auto& panel : {slide->_deckSelect, slide->_playButton, slide->_topMenu, slide->_gameModeSelect,
                            slide->_bottomHUD, slide->_events}) {
    SCOPED_TRACE(panel->gameObject().name());
    // No frame runs after ShowAfterRewards, so IsShowing has to be true as soon as a slide begins,
    // not when it ends.
    EXPECT_TRUE(panel->IsShowing());
  }
  EXPECT_FALSE(slide->_tips->IsShowing());

  EXPECT_TRUE(slide->WayriderColliderEnabled());
  slide->SetWayriderColliderEnabled(false);
  EXPECT_FALSE(slide->WayriderColliderEnabled()) << "without a hero view the flag is only stored";
}

}  // namespace
}  // namespace Corvane
