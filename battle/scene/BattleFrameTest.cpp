// The frame of the battle scene: the HUD the hub drives, the options dialog's
// concede and the arena's orientation sets.
#include <string>

#include <gtest/gtest.h>

#include "app/ResolutionMonitor.h"
#include "battle/link/HubTestSupport.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattlesceneOptionsModal.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using Orientation = ResolutionMonitor::Orientation;

// The hub shows its pass button, timer, banners and emotes through a HUD.
struct HudWorld {
  ::Corvane::Test::HubWorld w;
  engine::Ref<BattleHud> hud;
  // The object stays inactive while its components are added and linked, so the HUD wakes with its
  // hub, button and timer bar already in place.
  HudWorld() {
    w.TwoPlayers();
    auto object = engine::GameObject::Create("Hud");
    object->SetActive(false);
    hud = object->AddComponent<BattleHud>();
    hud->Hub = w.hub.get();
    hud->PhaseButton = object->AddComponent<PhaseButton>();
    hud->PhaseButton->ClientState = w.hub.get();
    hud->PhaseButton->ButtonText = object->AddComponent<engine::UiMeshText>();
    hud->TurnProgressBar = object->AddComponent<TurnProgressBar>();
    hud->TurnProgressBar->PhaseButton = hud->PhaseButton;
    hud->RemoteHero = engine::DataAsset::CreateInstance<WayriderInfo>();
    // Five entries, though the emote test expects index 3 to be refused: the accepted range is
    // narrower than this list.
    hud->RemoteHero->EmoteData.resize(5);
    object->SetActive(true);
    w.hub->Presentation().Set({.Board = &w.show,
                               .PassButton = hud.get(),
                               .Heroes = &w.show,
                               .Cards = &w.show,
                               .Banners = hud.get(),
                               .Scenes = &w.show});
  }
  // Hands all views back to the world's own show before the members go. The HUD handle is released
  // before the world, so the hub must not be left with a pointer to the HUD while it shuts down.
  ~HudWorld() { w.hub->Presentation().ShowAllThrough(w.show); }
};

TEST(BattleHudTest, TheHubsTimerRunsOnTheBarAndALocalTimeOutPassesOnce) {
  HudWorld h;
  // The local player has to be the active one in the main phase for this test, since the time-out
  // is meant to pass that player's turn.
  h.w.Local().IsActivePlayer = true;
  h.w.hub->SetMainPhase(SharedConstants::MainStatePhase::Main);
  h.hud->ActivateTurnTimer(true, 1.0f, 0.5f, 0.0f);
  EXPECT_TRUE(h.hud->TurnTimerRunning());
  // After 12 frames the timer may be urgent or already over. Both are accepted, so the test does
  // not hang on the exact length of a frame.
  h.w.Frames(12);
  EXPECT_TRUE(h.hud->TurnTimerUrgent() || !h.hud->TurnTimerRunning());
  h.w.Frames(20);
  EXPECT_FALSE(h.hud->TurnTimerRunning());
  // The hub ticks the timer during Frames and has already taken the report of its end, so asking
  // again by hand gives false.
  EXPECT_FALSE(h.hud->TickTurnTimer(0.05f)) << "reported once, to the hub's own tick";
  h.hud->SetPassButtonLabel(PassButtonLabel::EndDefense);
  EXPECT_EQ(h.hud->PhaseButton->ButtonText->text(), "endDefense");
  // Keep leaves the label as the previous call set it.
  h.hud->SetPassButtonLabel(PassButtonLabel::Keep);
  EXPECT_EQ(h.hud->PhaseButton->ButtonText->text(), "endDefense");
}

TEST(BattleHudTest, OpponentEmotesOutsideTheListAreIgnoredWithOneLine) {
  HudWorld h;
  struct Case {
    int32_t index;
    bool shown;
  };
  // The cases share one HUD. 0 and 2 are shown, after which the refused indexes must leave 2
  // standing and add exactly one warning each. INT32_MAX catches a range check that overflows.
  for (const Case& c :
       {Case{0, true}, Case{2, true}, Case{3, false}, Case{-1, false}, Case{INT32_MAX, false}}) {
    SCOPED_TRACE(c.index);
    const int32_t warnsBefore = h.w.LinesAt(Tolvar::Log::Level::Warn);
    h.w.RunToEnd("EmoteRequested", {{"EmoteIndex", c.index}});
    EXPECT_EQ(h.hud->OpponentEmote() == c.index, c.shown);
    EXPECT_EQ(h.w.LinesAt(Tolvar::Log::Level::Warn) - warnsBefore, c.shown ? 0 : 1);
  }
  // Index 1 would be accepted otherwise, so only the squelch can explain that the emote from the
  // loop, 2, is still the current one.
  h.hud->OpponentSquelched = true;
  h.w.RunToEnd("EmoteRequested", {{"EmoteIndex", 1}});
  EXPECT_EQ(h.hud->OpponentEmote(), 2) << "a squelched opponent shows nothing";
  h.hud->NoteGameId("0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(h.hud->GameId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(BattleHudTest, AHudDestroyedBeforeTheHubTakesItselfOffTheHubsViews) {
  HudWorld h;
  // A frame is run after the Destroy, and the handle is expected to test false from then on.
  engine::Destroy(engine::Ref<engine::Object>(&h.hud->gameObject()));
  h.w.Frames(1);
  ASSERT_FALSE(h.hud);
  const BattlePresentation::Views& views = h.w.hub->Presentation().Current();
  EXPECT_EQ(views.PassButton, nullptr);
  EXPECT_EQ(views.Banners, nullptr);
  EXPECT_EQ(views.Board, &h.w.show) << "the other views stay";
  // The raw view pointer is null now, yet the PassButton accessor still returns something that can
  // be called, so the hub needs no null check of its own.
  EXPECT_FALSE(h.w.hub->Presentation().PassButton().TurnTimerRunning()) << "an empty screen answers";
}

TEST(OptionsDialogTest, ConcedingRunsOnceAndTutorialsBeforeTheirTagsOnlyClose) {
  ::Corvane::Test::HubWorld w;
  auto make = [&](bool canQuit) {
    auto dialog = engine::GameObject::Create("Options")->AddComponent<BattlesceneOptionsModal>();
    dialog->State = w.hub.get();
    // The flag is captured by value because the callback outlives the call to make.
    dialog->CanQuitMatch = [canQuit] { return canQuit; };
    return dialog;
  };
  int closed = 0;
  auto tutorial = make(false);
  tutorial->DialogClosed.Add([&closed] { ++closed; });
  // With quitting not allowed, the press closes the dialog once and starts no concession.
  tutorial->PerformAction(true);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(tutorial->Conceding());

  auto options = make(true);
  int optionsClosed = 0;
  options->DialogClosed.Add([&optionsClosed] { ++optionsClosed; });
  options->PerformAction(false);
  EXPECT_FALSE(options->Conceding()) << "goBack false does nothing";
  // Two presses in a row, before any frame runs, must give one concession and one DialogClosed.
  options->PerformAction(true);
  options->PerformAction(true);
  w.Frames(3);
  EXPECT_TRUE(options->Conceding());
  EXPECT_EQ(optionsClosed, 1) << "the second press is ignored";

  EXPECT_FALSE(BattlesceneOptionsModal::Show(*options, w.hub.get(), {}, {})) << "no dialog stack";
}

TEST(ArenaReferencesTest, OrientationSetsSwitchTheirObjectsAndSharedOnesStayOn) {
  ::Corvane::Test::HubWorld w;
  auto monitor = engine::GameObject::Create("Monitor")->AddComponent<ResolutionMonitor>();
  auto shared = engine::GameObject::Create("Shared"), upright = engine::GameObject::Create("Upright"),
       wide = engine::GameObject::Create("Wide");
  auto arenaObject = engine::GameObject::Create("Arena");
  arenaObject->SetActive(false);
  auto arena = arenaObject->AddComponent<ArenaReferences>();
  // The shared object is in both lists on purpose: a switch that turned off everything in the old
  // list after enabling the new one would lose it.
  arena->_portrait._enableList = {shared, upright};
  arena->_landscape._enableList = {shared, wide};
  arena->_landscape.TurnOffDuringGameplayContainer = engine::GameObject::Create("Dressing");
  // The orientation is set before the arena follows the monitor, so following must apply the
  // current orientation at once and not wait for a change.
  monitor->SetCurrentOrientation(Orientation::Landscape);
  arena->FollowMonitor(monitor);
  EXPECT_TRUE(shared->activeSelf() && wide->activeSelf());
  EXPECT_FALSE(upright->activeSelf());
  arena->DisableArenaRefs(true);
  EXPECT_FALSE(arena->_landscape.TurnOffDuringGameplayContainer->activeSelf());

  monitor->SetCurrentOrientation(Orientation::Portrait);
  monitor->OnDimensionsChanged();
  EXPECT_TRUE(shared->activeSelf() && upright->activeSelf());
  EXPECT_FALSE(wide->activeSelf());
  arena->DisableArenaRefs(false);  // no container in portrait: nothing happens
  // Still off from the landscape call above: neither the switch to portrait nor the call with
  // false turns it on again.
  EXPECT_FALSE(arena->_landscape.TurnOffDuringGameplayContainer->activeSelf());
}

}  // namespace
}  // namespace Corvane
