/*
 * Checks the pass button against a two-player test hub, with real button, image and animator
 * components. ButtonWorld wires one button; the tests set the local player's flags and the hub's
 * phase, call the button directly, then read back caption, switch, colours, animator parameters
 * and sent messages. The table tests build a new world for each row, because the button remembers
 * its last press, its side and its first update.
 */
#include "battle/scene/PhaseButton.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/Note.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPawn.h"
#include "common/UIPreferences.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;
using Situation = PhaseButton::Situation;

// The parameter names must match the ANIMATION_KEY constants of PhaseButton. The single state has
// no transitions, so nothing consumes a trigger and a test can read it after the call that set it.
constexpr const char* kPassButtonController = R"({"parameters": [{"name": "Pulse", "type": "Bool"},
  {"name": "MoveOnScreen", "type": "Trigger"}, {"name": "MoveOffScreen", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";

// A pass button wired to a hub with two players, its slide and pulse
// animators, face, glow and caption.
struct ButtonWorld {
  // Declared first and so destroyed last: the button holds a plain pointer to this hub, which
  // stays valid while the other members go.
  Test::HubWorld w;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("PassButton");
  engine::Ref<PhaseButton> button;
  engine::Ref<UIPreferences> prefs = engine::DataAsset::CreateInstance<UIPreferences>();

  ButtonWorld() {
    w.TwoPlayers();
    // The object is inactive while it is wired and switched on at the end, when the preferences
    // are already in place for Awake to find.
    object->SetActive(false);
    button = object->AddComponent<PhaseButton>();
    button->ClientState = w.hub.get();
    auto controller = engine::RuntimeAnimatorController::Parse(kPassButtonController, "PassButton");
    button->Animator = object->AddComponent<engine::Animator>();
    button->Animator->SetRuntimeAnimatorController(controller);
    // One animator plays both roles, so the pulse and the slide triggers can be read from the same
    // place.
    button->PassTurnAnimator = button->Animator;
    button->Button = object->AddComponent<engine::Button>();
    button->ButtonImage = object->AddComponent<engine::Image>();
    auto glow = engine::GameObject::Create("Glow");
    button->ButtonGlowImage = glow->AddComponent<engine::Image>();
    button->ButtonText = engine::GameObject::Create("Caption")->AddComponent<engine::UiMeshText>();
    button->PlayerDeckOutVFX = engine::GameObject::Create("DeckOut");
    // The four colours all differ, so an image's colour tells which choice was made.
    prefs->DefaultPassButtonColor = {0.1f, 0.2f, 0.3f, 1};
    prefs->NoMovesPassButtonColor = {0.4f, 0.5f, 0.6f, 1};
    prefs->HurryUpPassButtonColor = {1, 0, 0, 1};
    prefs->DisabledPassButtonColor = {0.5f, 0.5f, 0.5f, 1};
    button->_uiPreferences = prefs;
    object->SetActive(true);
  }
  std::string Caption() const { return button->ButtonText->text(); }
  // Reads triggers as well as the Pulse bool; a trigger reads true while it is set and not yet
  // consumed.
  bool Trigger(const char* name) const { return button->Animator->GetBool(name); }
};

TEST(PhaseButtonTest, TheCaptionFollowsThePhaseTheDeckAndTheAttackers) {
  struct Case {
    Phase phase;
    bool attackers, deckEmpty, active, current;
    const char* caption;  // "(kept)": the caption stays as it was
  };
  // The second row has both attackers and an empty deck, to show that "attack" wins over
  // "EndGame". The two Defense rows differ in the active flag and the two SecondMain rows in the
  // current flag, since each phase looks at just one of them.
  const Case cases[] = {
      {Phase::Main, false, false, true, true, "pass"},
      {Phase::Main, true, true, true, true, "attack"},
      {Phase::Warmup, false, true, true, true, "EndGame"},
      {Phase::Defense, false, false, true, false, "endDefense"},
      {Phase::Defense, false, false, false, true, "(kept)"},
      {Phase::SecondMain, false, true, true, true, "EndGame"},
      {Phase::SecondMain, false, false, true, false, "endDefense"},
      {Phase::GameOver, false, false, true, true, "pass"},
      {Phase::TurnEnd, false, false, true, true, "(kept)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    ButtonWorld b;
    ClientPlayer& local = b.w.Local();
    if (c.attackers) local.AttackingPawns.insert(std::make_shared<ClientPawn>());
    local.DeckCount = c.deckEmpty ? 0 : 10;
    local.IsActivePlayer = c.active;
    local.IsCurrentPlayer = c.current;
    // The hub gets the same phase as the argument because UpdatePassButton takes its caption from
    // the argument but tests for game over on the hub.
    b.w.hub->SetMainPhase(c.phase);
    // A marker text that no key produces, so an untouched caption can be told from a rewritten
    // one.
    b.button->ButtonText->SetText("(kept)");
    b.button->UpdatePassButton(c.phase);
    EXPECT_EQ(b.Caption(), c.caption);
    // The deck-out effect follows the deck alone, so in the second row it shows although the
    // caption is "attack".
    EXPECT_EQ(b.button->PlayerDeckOutVFX->activeSelf(), c.deckEmpty);
  }
}

TEST(PhaseButtonTest, InteractableOnlyWhenNoBlockingReasonRemains) {
  ButtonWorld b;
  b.w.hub->SetMainPhase(Phase::Main);
  // Two reasons are set and lifted one by one: the button must stay off after the first is lifted
  // and come back only with the second.
  b.button->PreventInteraction(Situation::Dragging);
  b.button->PreventInteraction(Situation::Mulligan);
  b.button->AllowInteraction(Situation::Dragging);
  EXPECT_FALSE(b.button->Button->interactable()) << "the mulligan still blocks";
  b.button->AllowInteraction(Situation::Mulligan);
  EXPECT_TRUE(b.button->Button->interactable());
  EXPECT_TRUE(b.button->ButtonImage->raycastTarget());

  b.button->PreventInteraction(Situation::Tooltip);
  // The tooltip's block is lifted during Init, so the flag clears while the switch keeps the value
  // the block gave it.
  b.w.hub->SetMainPhase(Phase::Init);
  b.button->AllowInteraction(Situation::Tooltip);
  EXPECT_FALSE(b.button->SituationSet(Situation::Tooltip));
  EXPECT_FALSE(b.button->Button->interactable()) << "in Init the switch is not touched";
}

// The tutorial's own rules for a press: an inspection on rails swallows it;
// the override switches the button off after it; the tutorial's notes go.
TEST(PhaseButtonTest, ATutorialPressWaitsForItsInspectionAndHonoursTheOverride) {
  struct Case {
    const char* name;
    bool inspecting, offRails, override;
    bool sent, interactableAfter, notesCleared;
  };
  // Off rails, the press is sent although an inspection is open, and it ends by switching the
  // button off before the notes are reached, so they stay. On rails, the notes are cleared and the
  // button goes off only with the override.
  const Case cases[] = {
      {"inspecting on rails", true, false, false, false, true, false},
      {"inspecting off rails", true, true, false, true, false, false},
      {"on rails with the override", false, false, true, true, false, true},
      {"on rails", false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tutorial's flags are static and outlive the world, so the model is reset before each row
    // and again after it.
    GameplayNue::ResetModel();
    ButtonWorld b;
    b.w.hub->SetMainPhase(Phase::Main);
    GameplayNue& nue = b.w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
    GameplayNue::InNueMode = true;
    GameplayNue::OffRails = c.offRails;
    GameplayNue::PhaseButtonOverride = c.override;
    // An inspect note on the local player gives every row something to clear, and inspecting that
    // same target is what opens the inspection.
    Note hint;
    hint.Style = Note::StyleType::Inspect;
    hint.Type = Note::TargetType::NetObject;
    hint.Source = b.w.Local().LivingID();
    hint.Text = "look";
    hint.Component = Note::PointerLocation::None;
    nue.ProcessNote(hint);
    ASSERT_FALSE(nue.Pointers().empty());
    if (c.inspecting) nue.OnCardInspected(b.w.Local().LivingID());
    ASSERT_EQ(nue.IsInspecting(), c.inspecting);
    // Set directly, past the blocking flags, so that the value read after the press shows the
    // effect of the press alone.
    b.button->Button->SetInteractable(true);
    b.w.Local().IsActivePlayer = true;
    // Setting up the world and the tutorial may already have sent messages, so only growth from
    // here counts.
    const std::size_t before = b.w.Sent().size();

    b.button->OnPassPress();
    EXPECT_EQ(b.w.Sent().size() > before, c.sent);
    EXPECT_EQ(b.button->Button->interactable(), c.interactableAfter);
    EXPECT_EQ(nue.Pointers().empty(), c.notesCleared);
    GameplayNue::ResetModel();
  }
}

// A step is passed once: the press of a player who is not the active one
// (the button is off screen) sends nothing, and so does a press again before
// the phase, its server step or the turn moved on; the tap and the turn's
// time-out come through the same press.
TEST(PhaseButtonTest, AStepIsPassedOnceWhateverPressesIt) {
  struct Case {
    const char* name;
    bool active;
    void (*between)(::Corvane::Test::HubWorld&);  // what happens before the second press
    std::size_t sent;
  };
  // Every row presses twice. With step 7 at both presses the second matches the remembered key and
  // is dropped; after the change to step 8 the key differs although the phase is still Main, so
  // two passes are sent. For an inactive player both presses stop before anything is remembered.
  const Case cases[] = {
      {"off screen", false, nullptr, 0},
      {"pressed again at once", true, nullptr, 1},
      {"pressed again a frame later", true, [](::Corvane::Test::HubWorld& w) { w.Frames(1); }, 1},
      {"pressed again in the server's next step", true,
       [](::Corvane::Test::HubWorld& w) { w.hub->DoPhaseChange(Phase::Main, 8); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonWorld b;
    // The deck is empty: the press forecasts nothing and the phase stays.
    b.w.Local().DeckCount = 0;
    b.w.hub->DoPhaseChange(Phase::Main, 7);
    b.w.Local().IsActivePlayer = c.active;
    b.button->OnPassPress();
    if (c.between) c.between(b.w);
    b.button->OnPassPress();
    std::size_t passes = 0;
    // Counts pass requests by their ID, so other messages sent by the hub don't disturb the
    // result.
    for (const auto& sent : b.w.Sent()) passes += sent.at("ID").as_string() == "MoveToNextState" ? 1 : 0;
    EXPECT_EQ(passes, c.sent);
    EXPECT_EQ(b.button->PressesSent(), static_cast<int32_t>(c.sent));
  }
}

TEST(PhaseButtonTest, TheButtonSlidesOnlyWhenTheActiveSideChanges) {
  ButtonWorld b;
  b.w.hub->SetMainPhase(Phase::Main);
  b.w.Local().IsActivePlayer = true;
  b.button->UpdatePassButton(std::nullopt);
  EXPECT_TRUE(b.button->Active());
  EXPECT_TRUE(b.Trigger("MoveOnScreen"));
  // No transition consumes the trigger here, so it is cleared by hand; otherwise the next check
  // would see the first slide.
  b.button->Animator->ResetTrigger("MoveOnScreen");

  b.button->UpdatePassButton(std::nullopt);
  EXPECT_FALSE(b.Trigger("MoveOnScreen")) << "same side: no slide";

  // Active goes from true to false, which is the change that lets the second slide through.
  b.w.Local().IsActivePlayer = false;
  b.button->UpdatePassButton(std::nullopt);
  EXPECT_FALSE(b.button->Active());
  EXPECT_TRUE(b.Trigger("MoveOffScreen"));
  EXPECT_FALSE(b.Trigger("Pulse"));
}

TEST(PhaseButtonTest, ColourAndGlowFollowUrgencyOnlyForTheActiveLocalPlayer) {
  ButtonWorld b;
  auto bar = engine::GameObject::Create("Timer")->AddComponent<TurnProgressBar>();
  b.button->TurnProgressBar = bar;
  b.w.hub->SetMainPhase(Phase::Main);
  b.w.Local().IsActivePlayer = true;
  bar->AlreadyTriggeredUrgency = true;
  // The result doesn't depend on whether the player has moves: urgency gives HurryUp and a pulse
  // either way.
  b.button->UpdateButtonPulse(Phase::Main);
  EXPECT_EQ(b.button->ButtonImage->color(), b.prefs->HurryUpPassButtonColor);
  EXPECT_TRUE(b.button->ButtonGlowImage->gameObject().activeSelf());
  EXPECT_EQ(b.button->ButtonGlowImage->color(), b.prefs->HurryUpPassButtonColor);
  EXPECT_TRUE(b.Trigger("Pulse"));

  // The opponent's turn: only the pulse is written.
  b.button->ButtonImage->SetColor({0, 0, 0, 1});
  b.w.Local().IsActivePlayer = false;
  bar->AlreadyTriggeredUrgency = false;
  b.button->UpdateButtonPulse(Phase::Main);
  EXPECT_EQ(b.button->ButtonImage->color(), engine::Color(0, 0, 0, 1));
  EXPECT_FALSE(b.Trigger("Pulse"));

  // While the scene is hidden the face colour waits for the show.
  auto enabler = engine::GameObject::Create("Enabler")->AddComponent<BattleSceneUIEnabler>();
  enabler->_VisibilityRoots = {b.object};
  enabler->SetVisible(false);
  b.w.Local().IsActivePlayer = true;
  // Warmup without urgency asks for the Disabled colour whether or not there are moves. The hidden
  // image reads as fully transparent, and the new colour appears only once the scene is shown
  // again.
  b.button->UpdateButtonPulse(Phase::Warmup);
  EXPECT_EQ(b.button->ButtonImage->color(), engine::Color(0, 0, 0, 0));
  enabler->SetVisible(true);
  EXPECT_EQ(b.button->ButtonImage->color(), b.prefs->DisabledPassButtonColor);
}

}  // namespace
}  // namespace Corvane
