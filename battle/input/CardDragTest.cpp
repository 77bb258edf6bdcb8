/*
 * Drives the card drags through begin, move and release against a recording host and fake rows,
 * then compares the requests in the host's trace with the expected text. Table builds a fresh
 * controller, context and castable card with id 7 for each case, and the local player is id 1. The
 * cases cover rows with and without room, replacement, spell targets, hand selection, mana
 * messages and cancelled drags. A last test checks the input switches of a card by role.
 */
#include "battle/input/CardDrag.h"

#include <gtest/gtest.h>

#include "battle/input/InputTestSupport.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

// A pawn row: opens the slot nearest the card's x (slots at 0, 1, 2, ...).
struct FakeRow final : IPlayRow {
  int32_t count = 0, limit = 5;
  // Starts with no slot open, the value a full row keeps and a creature request then carries as
  // 2147483647.
  int32_t open = NoOpenSlot;
  bool LimitMet() const override { return count >= limit; }
  int32_t EmptySlotIndex() const override { return open; }
  void CardOverGround(BoardPoint p) override {
    if (LimitMet()) return;
    // Rounds x to the nearest slot and limits it to the end of the row. With two pawns, x 2 gives
    // slot 2; with none, x 1 is limited to slot 0.
    open = std::clamp(static_cast<int32_t>(p.x + 0.5f), 0, count);
  }
  void CardNoLongerOverGround() override { open = NoOpenSlot; }
};

struct Table {
  Host host;
  // Declared after host because it is constructed from it.
  Battle::BattleUIController controller{host};
  FakeRow pawns, artifacts;
  CardDragContext context;
  InputCard card;
  float now = 10;
  Table() {
    // Smaller than the pawn limit of 5, so two artifacts already fill the row.
    artifacts.limit = 2;
    context.Controller = &controller;
    context.PawnRow = &pawns;
    context.ArtifactRow = &artifacts;
    context.LocalPlayerLivingID = 1;
    context.Now = [this] { return now; };
    card.LivingID = 7;
    card.CanBeCast = true;
    // The time is static and survives from test to test. Set this far back, the first message at
    // time 10 is 110 past it and well over the duration.
    CardDrag::LastErrorShownTime = -100;
  }
  // Only x varies, since the fake row looks at nothing else.
  static DragPointer Over(float x, bool inHand = false, std::optional<PointerHit> hit = std::nullopt) {
    return DragPointer{BoardPoint{x, 0, 0}, inHand, hit};
  }
};

// Owner 1 is the local player, whose pawns can be replaced; the tests use 2 for the opponent.
PointerHit Pawn(int32_t id, int32_t owner) { return {id, owner, PointerHit::Kind::Pawn}; }

// Each path is played as moves and its last point is used again for the release. Whatever the
// outcome, no mark, board message or controller drag may remain.
TEST(CardDragTest, CreatureReleasesByRowAndPointer) {
  struct Case {
    const char* name;
    int32_t pawnsOnRow;
    bool canReplace;
    std::vector<DragPointer> path;  // the last point is the release
    std::vector<std::string> trace;
    bool backInHand;
  } cases[] = {
      {"upward swipe onto a row with room",
       2,
       false,
       {Table::Over(0, true), Table::Over(2)},
       {"creature 7 slot 2 replace -1"},
       false},
      {"released over the hand", 2, false, {Table::Over(2), Table::Over(0, true)}, {}, true},
      {"full row without replacement", 5, false, {Table::Over(2, false, Pawn(12, 1))}, {}, true},
      {"full row, own pawn marked",
       5,
       true,
       {Table::Over(2, false, Pawn(12, 1))},
       {"creature 7 slot 2147483647 replace 12"},
       false},
      {"full row, opponent's pawn not marked", 5, true, {Table::Over(2, false, Pawn(30, 2))}, {}, true},
      {"full row, mark cleared over empty space",
       5,
       true,
       {Table::Over(2, false, Pawn(12, 1)), Table::Over(2)},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.pawns.count = c.pawnsOnRow;
    t.context.CanReplacePawnsOnFullBoard = c.canReplace;
    CreatureDrag drag(t.context, t.card);
    ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
    for (const DragPointer& p : c.path) drag.OnDrag(p);
    // The release repeats a point already seen as a move, so the target or slot comes from that
    // move.
    drag.OnEndDrag(c.path.back());
    EXPECT_EQ(t.host.Trace, c.trace);
    EXPECT_EQ(t.card.InHandPlace, c.backInHand);
    EXPECT_FALSE(t.controller.IsDragging());
    EXPECT_TRUE(t.context.MarkedTargets.empty());
    EXPECT_EQ(t.context.BoardMessage, "");
  }
}

// Follows one drag object through two drags on a full row, to show that neither the message nor
// the chosen pawn carries over.
TEST(CardDragTest, ReplacementMessagesAndTargetsDoNotOutliveTheDrag) {
  Table t;
  t.pawns.count = 5;
  t.context.CanReplacePawnsOnFullBoard = true;
  CreatureDrag drag(t.context, t.card);
  ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
  EXPECT_EQ(t.context.BoardMessage, "replacePawnWarning");
  drag.OnDrag(Table::Over(1, false, Pawn(11, 1)));
  EXPECT_EQ(t.context.BoardMessage, "replaceTarget");
  EXPECT_EQ(t.context.MarkedTargets, std::vector<int32_t>{11});
  // Pointing at the opponent's pawn keeps the previous mark.
  drag.OnDrag(Table::Over(1, false, Pawn(30, 2)));
  EXPECT_EQ(t.context.MarkedTargets, std::vector<int32_t>{11});
  // Pawn 11 is still marked here, yet releasing over the hand wins over the mark and nothing is
  // sent.
  drag.OnEndDrag(Table::Over(1, true));
  EXPECT_TRUE(t.card.InHandPlace);
  // The second drag does not reuse the first's target.
  t.card.InHandPlace = true;
  ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
  // Nothing was pointed at in this drag, so the full row has no target and the card goes back
  // without a request.
  drag.OnEndDrag(Table::Over(1));
  EXPECT_TRUE(t.host.Trace.empty());
}

// The row is empty, so x 1 is limited to slot 0 in the request. The slot stays open and the card
// stays out of the hand until the rejection arrives.
TEST(CardDragTest, RejectedPlaySpringsBackAndClosesTheSlot) {
  Table t;
  CreatureDrag drag(t.context, t.card);
  ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
  drag.OnDrag(Table::Over(1));
  drag.OnEndDrag(Table::Over(1));
  ASSERT_EQ(t.host.Trace, std::vector<std::string>{"creature 7 slot 0 replace -1"});
  EXPECT_FALSE(t.card.InHandPlace);
  drag.PlayCardRejectedAction(false);
  EXPECT_TRUE(t.card.InHandPlace);
  EXPECT_EQ(t.pawns.open, NoOpenSlot);
}

// Only id 30 is targetable. A targeted spell needs it under the pointer at release, while an
// untargeted one only has to leave the hand.
TEST(CardDragTest, SpellTargets) {
  struct Case {
    const char* name;
    bool needsTarget;
    DragPointer release;
    std::vector<std::string> trace;
  } cases[] = {
      {"valid target", true, Table::Over(0, false, Pawn(30, 2)), {"spell 7 target 30"}},
      {"not in TargetableObjects", true, Table::Over(0, false, Pawn(31, 2)), {}},
      {"empty space", true, Table::Over(0), {}},
      {"untargeted over the board", false, Table::Over(0), {"spell 7 target none"}},
      {"untargeted over the hand", false, Table::Over(0, true), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.card.CardType = InputCard::Type::Sorcery;
    t.card.NeedsTarget = c.needsTarget;
    t.card.TargetableObjects = {30};
    SorceryDrag drag(t.context, t.card);
    ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
    // The reticle belongs to targeted spells alone, so it must stay hidden for the others from the
    // start.
    EXPECT_EQ(drag.ReticleView().Shown(), c.needsTarget);
    drag.OnDrag(c.release);
    drag.OnEndDrag(c.release);
    EXPECT_EQ(t.host.Trace, c.trace);
    // A card is back in its place exactly when no request went out.
    EXPECT_EQ(t.card.InHandPlace, c.trace.empty());
    EXPECT_FALSE(drag.ReticleView().Shown());
    EXPECT_TRUE(drag.HighlightedTargets().empty());
  }
}

// The row holds 2 of 2 artifacts. With replacement allowed, a matching definition or a missing
// target sends -1, and a marked artifact sends its own id 40. Without replacement even a matching
// definition sends nothing.
TEST(CardDragTest, ArtifactOnAFullRow) {
  struct Case {
    bool sameDefinition, canReplace;
    std::optional<PointerHit> over;
    std::vector<std::string> trace;
  } cases[] = {
      {true, true, std::nullopt, {"artifact 7 replace -1"}},
      {true, false, std::nullopt, {}},
      {false, true, PointerHit{40, 1, PointerHit::Kind::Artifact}, {"artifact 7 replace 40"}},
      {false, true, std::nullopt, {"artifact 7 replace -1"}},
  };
  for (const Case& c : cases) {
    Table t;
    t.artifacts.count = 2;
    t.card.CardType = InputCard::Type::Artifact;
    t.card.ArtifactID = "lantern";
    t.context.CanReplacePawnsOnFullBoard = c.canReplace;
    // Captures the case by reference, which holds because the drag ends within the same loop pass.
    t.context.HasArtifactOfDefinition = [&](const std::string& id) {
      return c.sameDefinition && id == "lantern";
    };
    ArtifactDrag drag(t.context, t.card);
    ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
    drag.OnDrag(Table::Over(0, false, c.over));
    drag.OnEndDrag(Table::Over(0, false, c.over));
    EXPECT_EQ(t.host.Trace, c.trace);
  }
}

// A trick released off the hand becomes selected and one released over it does not, and neither
// sends a request. Artifact and spell drags refuse to begin in this mode.
TEST(CardDragTest, HandSelectionSelectsInsteadOfPlaying) {
  for (bool inHand : {false, true}) {
    Table t;
    t.card.HandSelectMode = true;
    TrickDrag drag(t.context, t.card);
    ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
    drag.OnEndDrag(Table::Over(0, inHand));
    EXPECT_EQ(t.card.Selected, !inHand);
    EXPECT_TRUE(t.host.Trace.empty());
  }
  Table t;
  t.card.HandSelectMode = true;
  ArtifactDrag artifact(t.context, t.card);
  SorceryDrag spell(t.context, t.card);
  EXPECT_FALSE(artifact.OnBeginDrag(Table::Over(0, true)));
  EXPECT_FALSE(spell.OnBeginDrag(Table::Over(0, true)));
}

// Each later attempt is silent for a different reason, so the counts at the end prove all the
// conditions at once.
TEST(CardDragTest, NotEnoughManaIsShownOncePerDuration) {
  Table t;
  t.card.CanBeCast = false;
  t.card.ManaCost = 3;
  t.context.LocalAvailableMana = 1;
  CreatureDrag drag(t.context, t.card);
  EXPECT_FALSE(drag.OnBeginDrag(Table::Over(0, true)));
  drag.CheckFailedDrag();
  // At 11 only 1 of the 2 duration units has passed since the message at 10.
  t.now += 1;
  drag.CheckFailedDrag();
  EXPECT_EQ(t.context.Banners, std::vector<std::string>{"notEnoughMana"});
  // At 13 the wait is over, so from here the silence comes from the turn, then the showing banner,
  // then mana that equals the cost of 3.
  t.now += 2;
  t.host.LocalIsCurrent = false;
  drag.CheckFailedDrag();
  t.host.LocalIsCurrent = true;
  t.context.BannerShowing = true;
  drag.CheckFailedDrag();
  t.context.BannerShowing = false;
  t.context.LocalAvailableMana = 3;
  drag.CheckFailedDrag();
  EXPECT_EQ(t.context.Banners.size(), 1u);
  EXPECT_EQ(t.context.VoiceEvents, std::vector<std::string>{"orlo_vox_match_needMoreMana_001"});
}

TEST(CardDragTest, HostileDragsSendNothing) {
  Table t;
  CreatureDrag drag(t.context, t.card);
  // A release and a move with no drag, then a drag in the opponent's defence.
  drag.OnEndDrag(Table::Over(2));
  drag.OnDrag(Table::Over(2));
  // The card itself is castable, so it is the controller that refuses the drag in this phase.
  t.host.Phase = MainStatePhase::Init;
  EXPECT_FALSE(drag.OnBeginDrag(Table::Over(0, true)));
  // The card is destroyed during the drag: it cancels itself.
  t.host.Phase = MainStatePhase::Main;
  ASSERT_TRUE(drag.OnBeginDrag(Table::Over(0, true)));
  t.card.Destroyed = true;
  // The move notices the destroyed card and ends the drag as a cancel, which makes the release
  // below a no-op.
  drag.OnDrag(Table::Over(2));
  EXPECT_FALSE(drag.DoingDrag);
  drag.OnEndDrag(Table::Over(2));
  EXPECT_TRUE(t.host.Trace.empty());
  EXPECT_FALSE(t.controller.IsDragging());
}

// Button, hover and drag are switched on before each role is applied, so a role that failed to
// turn one off would show up.
TEST(CardInputBehaviourTest, RolesSetTheFourSwitches) {
  struct Case {
    const char* role;
    void (*apply)(CardInputBehaviour&);
    bool button, collider, hover, drag;
  } cases[] = {
      {"Disable", [](CardInputBehaviour& c) { c.Disable(); }, false, false, false, false},
      {"BeSelectionSource", [](CardInputBehaviour& c) { c.BeSelectionSource(); }, false, true, false, false},
      {"BeButton", [](CardInputBehaviour& c) { c.BeButton(); }, true, true, false, false},
      {"BeTarget", [](CardInputBehaviour& c) { c.BeTarget(); }, false, true, false, false},
      {"local hand, own turn", [](CardInputBehaviour& c) { c.BeInLocalPlayerHand(true); }, false, true, true,
       true},
      {"local hand, other turn", [](CardInputBehaviour& c) { c.BeInLocalPlayerHand(false); }, false, true,
       true, false},
      {"other hand", [](CardInputBehaviour& c) { c.BeInOtherPlayerHand(); }, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    CardInputBehaviour input;
    input.BeButton();
    input.EnableDrag(true);
    input.EnableHover(true);
    c.apply(input);
    EXPECT_EQ(input.ButtonOn(), c.button);
    EXPECT_EQ(input.ColliderOn(), c.collider);
    EXPECT_EQ(input.HoverOn(), c.hover);
    EXPECT_EQ(input.DragOn(), c.drag);
  }
  // A card without a drag part is never draggable.
  CardInputBehaviour noDrag(true, true, false);
  noDrag.BeInLocalPlayerHand(true);
  EXPECT_FALSE(noDrag.DragOn());
}

}  // namespace
}  // namespace Corvane
