/*
 * Drives the artifact activation, the card drag and the hero power inputs against a recording
 * host, then checks what was sent and what state is left behind. The tables own the host and the
 * plain data the inputs work on, so a test changes a field or two, makes the pointer calls and
 * Tick steps in the order a player would cause them, and reads the result. Artifact messages are
 * read from Sent, while hero power requests are compared as text in Trace. Two tests also set up a
 * stage with game objects, to check how the inputs and the side view work together.
 */
#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/Hand.h"
#include "battle/board/Player.h"
#include "battle/input/ActivationDrag.h"
#include "battle/input/CardDrag.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/WayriderAuraDrag.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPlayer.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

// ActivationDrag keeps references to all three members, so the table must outlive the drag built
// on it. The values make the artifact usable in turn 4: LastTurnActivated starts at -1, and -1 <
// 4. With a durability of 2, one use leaves it switched on.
struct ArtifactTable {
  Host host;
  ActivationContext context;
  InputArtifact artifact;
  ArtifactTable() {
    context.GlobalTurnCount = 4;
    artifact.LivingID = 40;
    artifact.OwnerLivingID = 1;
    artifact.CanBeActivated = true;
    artifact.Health = 2;
  }
  // Frames of 0.05 s for the given time.
  static void Hold(ActivationDrag& drag, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.15 s gives 3 ticks even when
    // the float division lands just below 3.
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) drag.Tick(0.05f);
  }
};

TEST(ActivationDragTest, AHeldActivationSendsOnceAndLowersDurability) {
  ArtifactTable t;
  ActivationDrag drag(t.host, t.context, t.artifact);
  drag.OnPointerDown();
  ArtifactTable::Hold(drag, 0.2f);
  EXPECT_FALSE(drag.CounterShown());
  // The first 4 ticks reach 0.2 s, short of the 0.3 s threshold. These 3 pass it, and the 22 that
  // follow cover the whole 1 s countdown.
  ArtifactTable::Hold(drag, 0.15f);
  EXPECT_TRUE(drag.CounterShown());
  ArtifactTable::Hold(drag, 1.1f);
  drag.OnPointerUp();
  // Ticking on well past another full hold would bring out a second send.
  ArtifactTable::Hold(drag, 2.0f);
  ASSERT_EQ(t.host.SentLines().size(), 1u);
  EXPECT_EQ(t.host.Sent[0].at("ArtifactLivingID"), 40);
  // A held activation names no target; the field may be either absent or null.
  EXPECT_FALSE(t.host.Sent[0].contains("TargetLivingID") && !t.host.Sent[0].at("TargetLivingID").is_null());
  EXPECT_EQ(t.artifact.Health, 1);
  EXPECT_TRUE(t.artifact.ColliderOn);
  EXPECT_FALSE(drag.CounterShown());
}

// The side view's turn clean-up ends each artifact's activation through
// the input its board view points at: a hold under way sends nothing.
TEST(ActivationDragTest, TheSidesTurnCleanUpEndsAHoldUnderWay) {
  ::Corvane::Test::Stage stage;
  ArtifactTable t;
  ActivationDrag drag(t.host, t.context, t.artifact);
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto owner = std::make_shared<ClientPlayer>();
  side->BindToPlayer(owner);
  auto artifact = std::make_shared<ClientArtifact>();
  auto object = engine::GameObject::Create("Artifact");
  artifact->ArtifactBehavior = object->AddComponent<ArtifactBoardView>();
  object->AddComponent<ArtifactView>()->ActivationInput = &drag;
  owner->ArtifactGround.push_back(artifact);
  // One without an input is passed over.
  auto bare = std::make_shared<ClientArtifact>();
  bare->ArtifactBehavior = engine::GameObject::Create("Bare")->AddComponent<ArtifactBoardView>();
  // It goes to the front so that the clean-up meets it before the artifact with the input.
  // Stopping at it would leave the hold running and fail the test.
  owner->ArtifactGround.insert(owner->ArtifactGround.begin(), bare);

  drag.OnPointerDown();
  // Ten ticks use up the 0.3 s threshold and leave the 1 s countdown partly run, so the clean-up
  // hits a hold that would still send.
  ArtifactTable::Hold(drag, 0.5f);
  ASSERT_TRUE(drag.CounterShown());
  side->CleanupHandsAndPawns();
  EXPECT_FALSE(drag.CounterShown());
  // The rest of the countdown fits into these 2 s. Had the clean-up hidden only the counter, the
  // message would go out here.
  ArtifactTable::Hold(drag, 2.0f);
  drag.OnPointerUp();
  EXPECT_TRUE(t.host.SentLines().empty());
  EXPECT_EQ(t.artifact.Health, 2);
}

// A card drag takes touches off the local hero power until it ends, however
// it ends; a side view of the other player leaves its collider alone. Once
// the application has started, the side's start routine names the hand's
// side.
TEST(ActivationDragTest, ACardDragHoldsTheLocalHeroPowerOffUntilItEnds) {
  ::Corvane::Test::Stage stage;
  Host host;
  Battle::BattleUIController controller{host};
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto power = engine::GameObject::Create("HeroPower")->AddComponent<engine::BoxCollider>();
  side->WayriderAuraCollider = power;
  side->PlayerHand = engine::GameObject::Create("Hand")->AddComponent<Hand>();
  Corvane::Test::AddGameApp({});
  // Lets the side's start routine run; until then the hand has not been told its side.
  stage.Frames(5);
  EXPECT_EQ(side->PlayerHand->Player, side) << "the side's start routine names the hand's side";
  CardDragContext context;
  context.Controller = &controller;
  // This callback is the drag's only link to the side, so the collider checks below cover both the
  // drag's calls and the side's handling of them.
  context.HeroPowerInteraction = [&](bool on) { side->ToggleWayriderAuraInteraction(on); };
  InputCard card;
  card.LivingID = 7;
  card.CanBeCast = true;
  CardDrag drag(context, card);
  ASSERT_TRUE(drag.OnBeginDrag({}));
  EXPECT_FALSE(power->enabled());
  card.CanBeCast = false;  // no longer castable: the drag stops early
  drag.OnEndDrag(DragPointer{BoardPoint{}, false, std::nullopt});
  EXPECT_TRUE(power->enabled());
  card.CanBeCast = true;
  ASSERT_TRUE(drag.OnBeginDrag({}));
  // Second way out of a drag: a forced cancel, with the card still castable, must give the
  // collider back too.
  drag.ForceDragCancel();
  EXPECT_TRUE(power->enabled());

  side->BindToPlayer(std::make_shared<ClientPlayer>());  // no hub names it local
  // The collider is on at this point, so a switch-off that wrongly got through would show in the
  // next check.
  side->ToggleWayriderAuraInteraction(false);
  EXPECT_TRUE(power->enabled());
}

// Each case breaks one condition of a successful hold. 0.2 s is 4 ticks, below the 0.3 s
// threshold; 0.9 s passes the threshold but not the 1 s countdown after it. A last activation in
// turn 4 fails the test 4 < 4, and the defence phase is neither of the two main phases.
TEST(ActivationDragTest, ShortPressesReleasesAndUsedArtifactsSendNothing) {
  struct Case {
    const char* name;
    float hold;
    int lastTurnActivated;
    MainStatePhase phase;
  } cases[] = {
      {"shorter than the inspect threshold", 0.2f, -1, MainStatePhase::Main},
      {"released during the countdown", 0.9f, -1, MainStatePhase::Main},
      {"already activated this turn", 3.0f, 4, MainStatePhase::Main},
      {"opponent's defence", 3.0f, -1, MainStatePhase::Defense},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtifactTable t;
    t.artifact.LastTurnActivated = c.lastTurnActivated;
    t.host.Phase = c.phase;
    ActivationDrag drag(t.host, t.context, t.artifact);
    drag.OnPointerDown();
    ArtifactTable::Hold(drag, c.hold);
    drag.OnPointerUp();
    // Time runs on after the release, so a hold that the pointer-up failed to stop would still
    // send and lower the durability.
    ArtifactTable::Hold(drag, 3.0f);
    EXPECT_TRUE(t.host.SentLines().empty());
    EXPECT_EQ(t.artifact.Health, 2);
  }
}

// One point minus one gives 0, which is below 1, so collider and glow go off. The second press is
// then refused by the durability check in CanBeCast, and the count of sent messages stays at 1.
TEST(ActivationDragTest, TheLastDurabilityPointSwitchesTheArtifactOff) {
  ArtifactTable t;
  t.artifact.Health = 1;
  ActivationDrag drag(t.host, t.context, t.artifact);
  drag.OnPointerDown();
  ArtifactTable::Hold(drag, 2.0f);
  EXPECT_EQ(t.artifact.Health, 0);
  EXPECT_FALSE(t.artifact.ColliderOn);
  EXPECT_FALSE(t.artifact.GlowOn);
  // Pressed again: nothing, it is no longer usable.
  drag.OnPointerDown();
  ArtifactTable::Hold(drag, 2.0f);
  EXPECT_EQ(t.host.SentLines().size(), 1u);
}

// The list holds 30 and the artifact's own id 40. A drop on 30 sends, a drop on itself is refused
// although 40 is listed, 31 is refused because it is not listed, and a release over nothing has no
// target. The reticle must be gone after each of them.
TEST(ActivationDragTest, TargetedActivationNeedsATargetFromItsList) {
  struct Case {
    std::optional<PointerHit> release;
    bool sent;
  } cases[] = {
      {PointerHit{30, 2, PointerHit::Kind::Pawn}, true},
      {PointerHit{40, 1, PointerHit::Kind::Artifact}, false},  // itself
      {PointerHit{31, 2, PointerHit::Kind::Pawn}, false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    ArtifactTable t;
    t.artifact.Type = InputArtifact::Kind::Targetable;
    t.artifact.TargetableObjects = std::vector<int32_t>{30, 40};
    ActivationDrag drag(t.host, t.context, t.artifact);
    drag.OnBeginDrag();
    EXPECT_TRUE(drag.ReticleView().Shown());
    drag.OnDrag({BoardPoint{}, false, c.release});
    drag.OnEndDrag({BoardPoint{}, false, c.release});
    EXPECT_FALSE(drag.ReticleView().Shown());
    ASSERT_EQ(t.host.Sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(t.host.Sent[0].at("TargetLivingID"), 30);
    }
  }
}

// The controller is built from the host, so the host has to be declared before it. The auras take
// the controller, the power and the tuning from here, and each test builds its own table so that
// no played state carries over.
struct PowerTable {
  Host host;
  Battle::BattleUIController controller{host};
  InputHeroPower power;
  HeroPowerTuning tuning;
  PowerTable() {
    power.PlayerLivingID = 1;
    power.CanAuraBePlayed = true;
    power.TargetableObjects = {2, 30};
  }
  // A template, because the hold and the targeted aura are separate types; it needs nothing from
  // them but Tick.
  template <class A>
  void Hold(A& aura, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) aura.Tick(0.05f);
  }
};

// Details open for a short tap and also for a long press on a power that cannot be used. A usable
// power held past the tap opens none, whether it is released early or runs to the end. Only the
// full hold leaves a trace.
TEST(HeroPowerTest, PressAndHoldTapOpensDetailsAndHoldSendsOnce) {
  struct Case {
    const char* name;
    bool usable;
    float hold;
    int details;
    std::vector<std::string> trace;
  } cases[] = {
      {"tap", true, 0.1f, 1, {}},
      {"released during the countdown", true, 0.8f, 0, {}},
      {"held to the end", true, 1.5f, 0, {"aura PressAndHold"}},
      {"not usable, held long", false, 3.0f, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerTable t;
    t.power.CanAuraBePlayed = c.usable;
    PressAndHoldAura aura(t.controller, t.power, t.tuning);
    aura.OnPointerDown();
    t.Hold(aura, c.hold);
    aura.OnPointerUp();
    // The 2 s after the release show that neither a tap nor a broken-off countdown sends later.
    t.Hold(aura, 2.0f);
    EXPECT_EQ(t.power.DetailsOpened, c.details);
    EXPECT_EQ(t.host.Trace, c.trace);
    EXPECT_FALSE(aura.CounterShown());
    if (std::string(c.name) == "released during the countdown") {
      EXPECT_EQ(aura.CounterText(), "3");
    }
    // Once the request is out, the power's own collider is off and takes no further presses.
    if (!c.trace.empty()) {
      EXPECT_FALSE(t.power.SelfColliderOn);
    }
  }
}

TEST(HeroPowerTest, TargetedPowerDropsAndTheReleaseOpensNoDetails) {
  struct Case {
    std::optional<PointerHit> release;
    std::vector<std::string> trace;
  } cases[] = {
      {PointerHit{30, 2, PointerHit::Kind::Pawn}, {"aura TargetedSpell 30"}},
      {PointerHit{1, 1, PointerHit::Kind::Player}, {}},  // its own side
      {PointerHit{31, 2, PointerHit::Kind::Pawn}, {}},
      {std::nullopt, {}},
  };
  for (const Case& c : cases) {
    PowerTable t;
    // Its own side is put on the target list on purpose: the refusal in the second case then
    // cannot come from a missing entry.
    t.power.TargetableObjects.push_back(1);
    TargetedAura aura(t.controller, t.power, t.tuning);
    aura.OnPointerDown();
    aura.OnBeginDrag();
    aura.OnDrag({BoardPoint{}, false, c.release});
    // The pointer-up comes before the drag end, while the drag holds the controller.
    aura.OnPointerUp();
    aura.OnEndDrag({BoardPoint{}, false, c.release});
    EXPECT_EQ(t.power.DetailsOpened, 0);
    EXPECT_EQ(t.host.Trace, c.trace);
    // The icon stays hidden only when the power was used; a refused drop has to bring it back.
    EXPECT_EQ(t.power.IconShown, c.trace.empty());
    EXPECT_FALSE(t.controller.IsDragging());
  }
}

struct Row final : IPlayRow {
  int32_t count = 2;
  int32_t open = NoOpenSlot;
  bool LimitMet() const override { return count >= 5; }
  int32_t EmptySlotIndex() const override { return open; }
  void CardOverGround(BoardPoint) override {
    if (!LimitMet()) open = count;
  }
  void CardNoLongerOverGround() override { open = NoOpenSlot; }
};

// With 2 pawns the token asks for slot 2. With 5 no slot opens, so the drop must land on an own
// pawn, here 12, which is named as the one to replace; an opponent's pawn is refused. The widget
// case has room in the row, so its refusal comes from the widget alone.
TEST(HeroPowerTest, CreatureTokenDrops) {
  struct Case {
    const char* name;
    int32_t pawns;
    bool overWidget;
    std::optional<PointerHit> over;
    std::vector<std::string> trace;
  } cases[] = {
      {"over its widget", 2, true, std::nullopt, {}},
      {"row with room", 2, false, std::nullopt, {"aura SpawnCreature slot 2 replace none"}},
      {"full row, own pawn",
       5,
       false,
       PointerHit{12, 1, PointerHit::Kind::Pawn},
       {"aura SpawnCreature slot 2147483647 replace 12"}},
      {"full row, opponent's pawn", 5, false, PointerHit{30, 2, PointerHit::Kind::Pawn}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerTable t;
    Row row;
    row.count = c.pawns;
    SpawnCreatureAura aura(t.controller, t.power, t.tuning, row, 1.5f);
    aura.OnBeginDrag({});
    EXPECT_FLOAT_EQ(aura.TokenScale(), 1.5f);
    aura.OnDrag({BoardPoint{}, false, c.over}, c.overWidget);
    aura.OnEndDrag({BoardPoint{}, false, c.over}, c.overWidget);
    EXPECT_EQ(t.host.Trace, c.trace);
    EXPECT_EQ(t.power.WasAuraPlayed, !c.trace.empty());
    // The token grows to 1.5 during the drag and must shrink back when nothing was played.
    if (c.trace.empty()) {
      EXPECT_FLOAT_EQ(aura.TokenScale(), 1.0f);
    }
  }
}

TEST(HeroPowerTest, OpponentsTurnAndChoosingRefuseThePower) {
  PowerTable t;
  t.host.LocalIsCurrent = false;
  TargetedAura aura(t.controller, t.power, t.tuning);
  aura.OnBeginDrag();
  EXPECT_FALSE(aura.IsDragging());
  // The turn is given back first, so that the open choice is the only reason left to refuse the
  // hold.
  t.host.LocalIsCurrent = true;
  t.host.Choosing = true;
  PressAndHoldAura hold(t.controller, t.power, t.tuning);
  hold.OnPointerDown();
  // 3 s is twice the time that sends in the press and hold test.
  t.Hold(hold, 3.0f);
  hold.OnPointerUp();
  EXPECT_TRUE(t.host.SentLines().empty());
  EXPECT_TRUE(t.host.Trace.empty());
}

}  // namespace
}  // namespace Corvane
