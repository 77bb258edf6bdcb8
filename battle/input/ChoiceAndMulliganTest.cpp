/*
 * Drives the battle input classes without a server or a screen: a recording host keeps the
 * messages they send and counts the blocks they put on it, and the tests compare both with what
 * the player's actions should cause. The drag tests feed pointers over living ids, the mulligan
 * tests tap cards or containers on rows that share one host and one layout config, and the hover
 * tests move time by hand through ticks or time arguments. Where a table of cases sends messages,
 * each case gets a new host, so nothing sent in one case is counted in another.
 */
#include <gtest/gtest.h>

#include "battle/input/CardUserSelectionDrag.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/MulliganLayouts.h"
#include "battle/input/MulliganState.h"
#include "battle/input/WayriderHover.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;
using MT = SharedConstants::MulliganType;

// Builds the pointer for a drag or a release. Without an id it hits nothing, which is how the
// tables write a release over empty ground.
DragPointer Over(std::optional<int32_t> id, PointerHit::Kind kind = PointerHit::Kind::Pawn) {
  if (!id) return {BoardPoint{}, false, std::nullopt};
  return {BoardPoint{}, false, PointerHit{*id, 2, kind}};
}

// Reads the picks back out of the recorded messages, one inner list per message in sending order.
// The lookup with at throws if a message has no Targets, so a message of another kind fails the
// test instead of being skipped.
std::vector<std::vector<int32_t>> TargetsSent(const Host& host) {
  std::vector<std::vector<int32_t>> out;
  for (const auto& m : host.Sent) {
    std::vector<int32_t> ids;
    for (const auto& v : m.at("Targets").as_array()) ids.push_back(static_cast<int32_t>(v.as_int64()));
    out.push_back(ids);
  }
  return out;
}

// The releases of a case are played in order, and sent lists the messages they should have caused.
// Releasing over 30 twice gives {30} and {30}: the pick is not doubled, yet a message goes out for
// each release.
TEST(CardUserSelectionDragTest, EachValidReleaseSendsEveryTargetChosenSoFar) {
  struct Case {
    const char* name;
    std::vector<std::optional<int32_t>> releases;
    std::vector<std::vector<int32_t>> sent;
  } cases[] = {
      {"one target", {30}, {{30}}},
      {"two targets", {30, 31}, {{30}, {30, 31}}},
      {"the same target twice", {30, 30}, {{30}, {30}}},
      {"a miss, the source itself, a non-target", {std::nullopt, 5, 99}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    Battle::BattleUIController controller(host);
    CardOverlays overlays(host);
    overlays.ShowOverlay(CardOverlays::Spawn::BottomRight);
    // Has to follow ShowOverlay, which clears the list. The source's own id 5 is in it, so the
    // last case shows that the drag refuses its source by itself, while 99 is refused because the
    // list lacks it.
    overlays.SetValidOverlayTargets({30, 31, 5});
    CardUserSelectionDrag drag(controller, overlays, 5);
    drag.Enable();
    for (auto release : c.releases) {
      drag.OnBeginDrag();
      // The source is hit as a card and the other ids as pawns. Comparing an empty release with 5
      // is simply false, and Over then ignores the kind.
      drag.OnDrag(Over(release, release == 5 ? PointerHit::Kind::Card : PointerHit::Kind::Pawn));
      drag.OnEndDrag(Over(release, release == 5 ? PointerHit::Kind::Card : PointerHit::Kind::Pawn));
    }
    EXPECT_EQ(TargetsSent(host), c.sent);
    // The drag stays the current one, so the pass button stays blocked,
    // until the overlays go and the drag is disabled.
    overlays.HideAllOverlays();
    drag.Disable();
    EXPECT_FALSE(controller.IsDragging());
    // The host counts the blocks, so 0 means that those put on and those lifted balance out.
    EXPECT_EQ(host.DraggingBlocks, 0);
  }
}

TEST(CardUserSelectionDragTest, LightsFollowThePointerAndAnEndedChoiceSendsNothing) {
  Host host;
  Battle::BattleUIController controller(host);
  CardOverlays overlays(host);
  // The list is set without showing an overlay; a target's validity depends on the list alone.
  overlays.SetValidOverlayTargets({30, 31});
  CardUserSelectionDrag drag(controller, overlays, 5);
  drag.Enable();
  drag.OnBeginDrag();
  drag.OnDrag(Over(30));
  EXPECT_EQ(drag.LitTarget(), 30);
  drag.OnDrag(Over(31));
  EXPECT_EQ(drag.LitTarget(), 31);
  // Over empty ground the light goes out, but the drag goes on and lights 31 again when the
  // pointer returns.
  drag.OnDrag(Over(std::nullopt));
  EXPECT_EQ(drag.LitTarget(), std::nullopt);
  drag.OnDrag(Over(31));
  EXPECT_EQ(drag.LitTarget(), 31);
  // A forced cancel carries no pointer data: it takes the targeting line away and sends nothing,
  // even though 31 was lit.
  drag.ForceDragCancel();
  EXPECT_FALSE(drag.ReticleView().Shown());
  // Answered after the server timed the choice out.
  drag.Disable();
  // With the drag disabled both calls return early, so a release over 30, still in the list,
  // leaves Sent empty.
  drag.OnBeginDrag();
  drag.OnEndDrag(Over(30));
  EXPECT_TRUE(host.Sent.empty());
}

TEST(CardUserSelectionDragTest, HidingTheOverlaysLiftsTheirPassButtonBlock) {
  Host host;
  CardOverlays overlays(host);
  overlays.ShowOverlay(CardOverlays::Spawn::TopCenter);
  // The block comes from showing the overlay alone; no drag has begun.
  EXPECT_EQ(host.DraggingBlocks, 1);
  overlays.HideAllOverlays();
  EXPECT_EQ(host.DraggingBlocks, 0);
  EXPECT_FALSE(overlays.OverlayShown());
}

// A mulligan's parts wired together. Members are built from top to bottom, and the later ones take
// the host, the config and the addresses of the two states, so the order of declaration matters.
// The 3 is the number of containers on offer.
struct Mulligan {
  Host host;
  MulliganCardLayoutTweaker config;
  CardClickMulliganState cardClick{host, config};
  ContainerClickMulliganState containers{host, config, 3};
  MulliganControl control{host, config, &cardClick, &containers};
};

// Seconds are cut, not rounded: 59.5 reads 0:59 and 125.4 reads 2:05. A negative time reads 0:00.
// The background comes on only below a full minute, so 59.5 has it and 60 does not.
TEST(MulliganControlTest, TimerTexts) {
  struct Case {
    float left;
    const char* text;
    bool shown;
  } cases[] = {{59, "0:59", true}, {59.5f, "0:59", true}, {125.4f, "2:05", false}, {-1, "0:00", true},
               {0, "0:00", true},  {90, "1:30", false},   {60, "1:00", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Mulligan m;
    m.control.ActivateMulliganTimer(c.left, MT::PickFrom3Containers);
    EXPECT_EQ(m.control.TimerText(), c.text);
    EXPECT_EQ(m.control.TimerBackgroundShown(), c.shown);
  }
}

// The type decides what the end of the timer does. The first three types send the marked card,
// while PickFrom3Containers, None and Draw3 send nothing. Of those that send, only
// RejectNGetNRandomCards also puts the card's look back to the default.
TEST(MulliganControlTest, TimeOutByMulliganType) {
  struct Case {
    MT type;
    bool sendsInput;
    bool rowReset;  // the card views go back to their normal look
  } cases[] = {
      {MT::PickOutOf6, true, false},
      {MT::PickOutOf6Symmetric, true, false},
      {MT::RejectNGetNRandomCards, true, true},
      {MT::PickFrom3Containers, false, false},
      {MT::None, false, false},
      {MT::Draw3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Mulligan m;
    m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, 2, false, false);
    m.cardClick.Selected(2);
    m.host.Trace.clear();
    // Marking a card on a keep row already sends a message, so the record is emptied here;
    // otherwise the count after the time-out would include it.
    m.host.Sent.clear();
    m.control.ActivateMulliganTimer(0.1f, c.type);
    // Ten ticks of 0.05 s make 0.5 s against a timer of 0.1 s. The ticks past the end show that
    // the time-out acts once, since a repeat would add a second message.
    for (int i = 0; i < 10; ++i) m.control.Tick(0.05f);
    EXPECT_FALSE(m.control.Running());
    EXPECT_TRUE(m.control.HeroClicksAllowed);
    ASSERT_EQ(m.host.Sent.size(), c.sendsInput ? 1u : 0u);
    if (c.sendsInput) {
      EXPECT_EQ(m.host.Sent[0].at("SelectedCardsLivingID"), boost::json::array{2});
      EXPECT_FALSE(m.cardClick.ShouldListenToUserInput);
      EXPECT_EQ(m.cardClick.LookOf(2),
                c.rowReset ? CardClickMulliganState::Look::Default : CardClickMulliganState::Look::Selected);
    }
  }
}

// Cards are grouped in the order given, in threes or fours, and cards that do not fill a group are
// left out: ten cards give two groups of four, with 9 and 10 in neither. Two cards are too few for
// a group, so no container is offered.
TEST(MulliganStateTest, ContainerGrouping) {
  struct Case {
    int cards;
    std::vector<std::vector<int32_t>> containers;
  } cases[] = {
      {9, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
      {12, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}},
      {10, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      // More groups than the three containers: the extra group is not offered.
      {16, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}},
      {2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Mulligan m;
    std::vector<int32_t> cards;
    for (int i = 1; i <= c.cards; ++i) cards.push_back(i);
    m.containers.ShowMulligan(cards, m.host.LocalID);
    EXPECT_EQ(m.containers.Containers(), c.containers);
    // The first container is selected from the opening, before a tap; without containers there is
    // no selection.
    EXPECT_EQ(m.containers.SelectedContainer(),
              c.containers.empty() ? std::nullopt : std::optional<int32_t>(0));
  }
}

TEST(MulliganStateTest, ContainerConfirmSendsTheSelectedContainersCards) {
  Mulligan m;
  m.containers.ShowMulligan({1, 2, 3, 4, 5, 6, 7, 8, 9}, m.host.LocalID + 1);
  EXPECT_FALSE(m.containers.TextShown) << "the opponent's choice";
  m.containers.ShowMulligan({1, 2, 3, 4, 5, 6, 7, 8, 9}, m.host.LocalID);
  // Two openings, the opponent's and the local one, leave a single block.
  EXPECT_EQ(m.host.MulliganBlocks, 1);
  EXPECT_TRUE(m.containers.TextShown);
  // Containers are chosen by index from 0, not by card id, so 2 stands for the cards 7, 8 and 9.
  // The 7 on the next line is refused although a card has that id, and the earlier choice stands.
  m.containers.Selected(2);
  m.containers.Selected(7);  // no such container
  // The call is a toggle: the first takes confirm, tint and text away and the second brings all
  // three back. The selected container survives both, as the message sent below shows.
  m.containers.OnMulliganHide();
  EXPECT_FALSE(m.containers.ConfirmShown || m.containers.TintShown || m.containers.TextShown);
  m.containers.OnMulliganHide();
  EXPECT_TRUE(m.containers.ConfirmShown && m.containers.TintShown && m.containers.TextShown);
  m.containers.OnMulliganConfirm();
  EXPECT_FALSE(m.containers.TextShown);
  ASSERT_EQ(m.host.Sent.size(), 1u);
  EXPECT_EQ(m.host.Sent[0].at("SelectedCardsLivingID"), boost::json::array({7, 8, 9}));
  // Confirming lifts the block that the opening put on.
  EXPECT_EQ(m.host.MulliganBlocks, 0);
  // Confirmed once: a second confirm has no container left to send.
  m.containers.OnMulliganConfirm();
  EXPECT_EQ(m.host.Sent.size(), 1u);
}

TEST(MulliganStateTest, RedrawAndKeepRows) {
  Mulligan m;
  // Redraw: confirm shown from the start; nothing marked sends an empty list.
  m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, -1, false, false);
  // The target count of -1, with the draft and hand selection flags off, is what makes this a
  // redraw.
  EXPECT_EQ(m.cardClick.PresentationHandler(), CardClickMulliganState::Presentation::SelectCardsToRedraw);
  EXPECT_TRUE(m.cardClick.ConfirmShown);
  m.cardClick.OnMulliganConfirm();
  // A double or triple tap on the confirm sends the mulligan once.
  m.cardClick.OnMulliganConfirm();
  m.cardClick.OnMulliganConfirm();
  ASSERT_EQ(m.host.Sent.size(), 1u);
  // With nothing marked the list is still present in the message, but empty.
  EXPECT_EQ(m.host.Sent[0].at("SelectedCardsLivingID"), boost::json::array());
  EXPECT_TRUE(m.host.Sent[0].contains("PlayerLivingID"));
  // Keep with a preselection and two targets.
  Mulligan k;
  // Card 3 is marked from the opening through the second argument and takes one of the two places.
  k.cardClick.ShowMulligan({1, 2, 3}, {3}, k.host.LocalID, 2, false, false);
  EXPECT_EQ(k.cardClick.LookOf(3), CardClickMulliganState::Look::Selected);
  EXPECT_EQ(k.cardClick.GetSelectedTargets(), std::vector<int32_t>{3});
  // A keep row sends its whole selection on each change, in the order of marking, hence {3, 1} and
  // not {1, 3}. With both places taken the unmarked card 2 is dimmed; unmarking 1 frees a place
  // and sends {3}.
  k.cardClick.Selected(1);
  EXPECT_EQ(k.host.Sent.back().at("SelectedCardsLivingID"), boost::json::array({3, 1}));
  EXPECT_TRUE(k.cardClick.Dimmed(2));
  k.cardClick.Selected(1);
  EXPECT_FALSE(k.cardClick.Dimmed(2));
  EXPECT_EQ(k.host.Sent.back().at("SelectedCardsLivingID"), boost::json::array{3});
  // Taps on cards not in the row or after the row stopped listening send nothing.
  const size_t before = k.host.Sent.size();
  // The selections above have already sent messages, so the ignored taps are measured against the
  // count taken just before them.
  k.cardClick.Selected(99);
  k.cardClick.ShouldListenToUserInput = false;
  for (int i = 0; i < 1000; ++i) k.cardClick.Selected(2);
  EXPECT_EQ(k.host.Sent.size(), before);
}

TEST(MulliganStateTest, DraftIsASingleChoice) {
  Mulligan m;
  m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, 1, true, false);
  EXPECT_TRUE(m.cardClick.TimeoutSubscribed());
  m.cardClick.Selected(1);
  // With a single choice a second tap replaces the first pick instead of being refused, and card 1
  // gets its default look back.
  m.cardClick.Selected(2);
  EXPECT_EQ(m.cardClick.GetSelectedTargets(), std::vector<int32_t>{2});
  EXPECT_EQ(m.cardClick.LookOf(1), CardClickMulliganState::Look::Default);
  EXPECT_TRUE(m.cardClick.ConfirmShown);
  // Tapping the picked card again unmarks it, and with nothing picked the confirm button goes
  // away.
  m.cardClick.Selected(2);
  EXPECT_FALSE(m.cardClick.ConfirmShown);
  m.cardClick.Selected(3);
  m.cardClick.OnMulliganConfirm();
  ASSERT_EQ(m.host.Sent.size(), 1u);
  // A draft answers under Targets, not SelectedCardsLivingID, and only on the confirm: the four
  // taps before it sent nothing.
  EXPECT_EQ(m.host.Sent[0].at("Targets"), boost::json::array{3});
  // A user time-out during a draft closes the row without sending.
  Mulligan t;
  t.cardClick.ShowMulligan({1, 2, 3}, {}, t.host.LocalID, 1, true, false);
  t.cardClick.Selected(1);
  t.cardClick.Timeout(true);
  EXPECT_FALSE(t.cardClick.ShouldListenToUserInput);
  EXPECT_TRUE(t.host.Sent.empty());
}

// The header and the instruction line each presentation opens with on the
// local player's row; the opponent's row shows neither; a hidden row hides
// its instruction area; the row's end takes both away.
TEST(MulliganStateTest, HeaderAndInstructionsByPresentation) {
  struct Case {
    const char* name;
    int32_t targets;
    bool draft, handSelection;
    const char* header;
    const char* instructions;  // none: the instruction line is hidden
  } cases[] = {
      {"keep", 2, false, false, "startingHandMulligan", "variableMulliganInstructions"},
      {"redraw", -1, false, false, "startingHandMulligan", "mulliganInstructions"},
      {"draft", 1, true, false, "draftHeader", "draftInstructions"},
      {"hand selection", 1, false, true, "selectCardHeader", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mulligan m;
    // The opponent's opening comes first on the same row, so the checks after the local one also
    // show that header and instructions are switched on by it.
    m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID + 1, c.targets, c.draft, c.handSelection);
    EXPECT_FALSE(m.cardClick.HeaderShown || m.cardClick.InstructionsShown) << "the opponent's row";
    m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, c.targets, c.draft, c.handSelection);
    EXPECT_TRUE(m.cardClick.HeaderShown);
    EXPECT_EQ(m.cardClick.HeaderKey, c.header);
    EXPECT_EQ(m.cardClick.InstructionsShown, c.instructions != nullptr);
    if (c.instructions) {
      EXPECT_EQ(m.cardClick.InstructionsKey, c.instructions);
      // The instruction line gets the target count as it was passed in: 2 for keep, -1 for redraw
      // and 1 for draft.
      EXPECT_EQ(m.cardClick.InstructionsArgument, c.targets);
    }
    m.cardClick.OnMulliganHide();
    EXPECT_FALSE(m.cardClick.InstructionAreaShown);
    m.cardClick.OnMulliganHide();
    EXPECT_TRUE(m.cardClick.InstructionAreaShown);
    m.cardClick.Cleanup(std::nullopt, false, false);
    EXPECT_FALSE(m.cardClick.HeaderShown || m.cardClick.InstructionsShown);
  }
}

// Only a draft and the container choice offer to hide the row: on the local
// player's row the button shows from the opening; a tap hides the row (tint
// and confirm off, the button offering to show it) and a second brings it
// back; the row's end takes the button away. A keep row opened after a draft
// on the same row shows none.
TEST(MulliganStateTest, TheHideButtonByPresentation) {
  struct Case {
    const char* name;
    int32_t targets;
    bool draft, handSelection, containers;
    bool hideShown;
  } cases[] = {
      {"keep", 2, false, false, false, false},
      {"redraw", -1, false, false, false, false},
      {"draft", 1, true, false, false, true},
      {"hand selection", 1, false, true, false, false},
      {"container choice", 0, false, false, true, true},
  };
  const std::vector<int32_t> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mulligan m;
    // Both states derive from MulliganState, so one set of checks serves the two. The cast gives
    // the arms of the conditional a common type; without it they would be unrelated references and
    // the line would not compile.
    MulliganState& row = c.containers ? static_cast<MulliganState&>(m.containers) : m.cardClick;
    // Opens the row the case is about, so that the opponent's opening and the local one differ
    // only in the player.
    const auto open = [&](int32_t player) {
      if (c.containers)
        m.containers.ShowMulligan(nine, player);
      else
        m.cardClick.ShowMulligan({1, 2, 3}, {}, player, c.targets, c.draft, c.handSelection);
    };
    open(m.host.LocalID + 1);
    EXPECT_FALSE(row.HideButtonShown) << "the opponent's row";
    open(m.host.LocalID);
    EXPECT_TRUE(row.TintShown);
    ASSERT_EQ(row.HideButtonShown, c.hideShown);
    if (c.hideShown) {
      // A draft shows its confirm button only with a card picked, so one is marked here for the
      // check after the second tap. The container row needs no tap, as its first container is
      // selected from the opening.
      if (!c.containers) m.cardClick.Selected(2);
      EXPECT_EQ(row.HideLabel, "hideMulligan");
      row.OnMulliganHide();
      EXPECT_TRUE(row.MulliganHidden);
      EXPECT_FALSE(row.TintShown || row.ConfirmShown);
      EXPECT_TRUE(row.HideButtonShown);
      EXPECT_EQ(row.HideLabel, "showMulligan");
      row.OnMulliganHide();
      EXPECT_FALSE(row.MulliganHidden);
      EXPECT_TRUE(row.TintShown && row.ConfirmShown && row.HideButtonShown);
      EXPECT_EQ(row.HideLabel, "hideMulligan");
    }
    if (c.containers)
      m.containers.Cleanup(false);
    else
      m.cardClick.Cleanup(std::nullopt, false, false);
    // Checked for the rows without a hide button as well, since their tint has to go at Cleanup
    // too.
    EXPECT_FALSE(row.HideButtonShown || row.TintShown);
  }
  Mulligan m;
  m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, 1, true, false);
  // Opened again with no Cleanup in between, so the opening itself has to take away the button the
  // draft left on.
  m.cardClick.ShowMulligan({1, 2, 3}, {}, m.host.LocalID, 2, false, false);
  EXPECT_FALSE(m.cardClick.HideButtonShown) << "a keep row after a draft";
}

TEST(MulliganStateTest, InstructionAndConfirmPositionsByCount) {
  Mulligan m;
  const auto& c = m.config;
  // Counts without a setting of their own borrow one: 5 uses the text position for four cards, 9
  // the one for ten, and 11 falls back to the one for three or fewer. In the same way the confirm
  // button for 8 cards uses the ten-card offset.
  const std::pair<int, MulliganPoint> text[] = {
      {3, c.TextFor3OrLessCards}, {4, c.TextFor4Cards},  {5, c.TextFor4Cards},       {6, c.TextFor6Cards},
      {7, c.TextFor7Cards},       {9, c.TextFor10Cards}, {11, c.TextFor3OrLessCards}};
  for (auto [n, at] : text) EXPECT_EQ(m.cardClick.MulliganTextPosition(n), at) << n;
  EXPECT_EQ(m.cardClick.MulliganConfirmButtonPosition(8), c.ConfirmButtonOffsetFor10Cards);
}

// Turns a slot table into row lengths by starting a new row whenever y changes: y values of 11,
// 11, 8, 8 give {2, 2}. The start value is a height that no slot in these tests has, so the first
// slot opens a row before back is called on the vector. An empty table gives no rows.
std::vector<int> RowSizes(const MulliganSlots& slots) {
  std::vector<int> rows;
  float last = 1e9f;
  for (const auto& p : slots) {
    if (p.y != last) rows.push_back(0);
    ++rows.back();
    last = p.y;
  }
  return rows;
}

TEST(MulliganLayoutTest, CardClickSlotTables) {
  MulliganCardLayoutTweaker config;
  // The offsets for 4, 6, 7 and 10 cards differ, so the first row's height tells which one was
  // added to the base of 10: four portrait cards start at 11, six at 12 and ten at 18. With a y
  // spacing of 3, the second row of four portrait cards lies at 8.
  config.MulliganSpacing = {2, 3};
  config.FieldYOffset = 10;
  config.FieldYOffsetFor4Cards = 1;
  config.FieldYOffsetFor6Cards = 2;
  config.FieldYOffsetFor7Cards = 4;
  config.FieldYOffsetFor10Cards = 8;
  struct Case {
    int n;
    std::vector<int> landscape, portrait;
    float portraitFirstY, portraitLastY;
  } cases[] = {
      {1, {1}, {1}, 10, 10},          {2, {2}, {2}, 10, 10},
      {3, {3}, {3}, 10, 10},          {4, {4}, {2, 2}, 11, 8},
      {5, {5}, {3, 2}, 11, 8},        {6, {3, 3}, {3, 3}, 12, 9},
      {7, {4, 3}, {3, 3, 1}, 14, 15}, {8, {4, 4}, {3, 3, 2}, 14, 8},
      {9, {5, 4}, {3, 3, 3}, 14, 8},  {10, {5, 5}, {3, 3, 3, 1}, 18, 9},
  };
  CardClickMulliganRowSize rows(config);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const MulliganSlots* land = rows.PawnPositions(c.n, false);
    const MulliganSlots* port = rows.PawnPositions(c.n, true);
    // An ASSERT, because a count without a table gives null and the lines below read through both
    // pointers.
    ASSERT_TRUE(land && port);
    EXPECT_EQ(land->size(), static_cast<size_t>(c.n));
    EXPECT_EQ(RowSizes(*land), c.landscape);
    EXPECT_EQ(RowSizes(*port), c.portrait);
    EXPECT_FLOAT_EQ(port->front().y, c.portraitFirstY);
    EXPECT_FLOAT_EQ(port->back().y, c.portraitLastY);
    // Built once: the same table comes back.
    EXPECT_EQ(rows.PawnPositions(c.n, false), land);
  }
  // The loop above covers 1 to 10 cards. Counts beyond either end give null, not the nearest
  // table.
  EXPECT_EQ(rows.PawnPositions(11, false), nullptr);
  EXPECT_EQ(rows.PawnPositions(-1, true), nullptr);
  // A tall portrait screen narrows the three-card row by 15 %.
  CardClickMulliganRowSize tall(config);
  // A second instance is used because rows has already built its three-card portrait table at full
  // width. With an x spacing of 2, the last slot moves in from 2 to 1.7.
  EXPECT_FLOAT_EQ(tall.PawnPositions(3, true, true)->back().x, 0.85f * 2);
  EXPECT_FLOAT_EQ(rows.PawnPositions(3, true)->back().x, 2);
}

TEST(MulliganLayoutTest, ContainerSlotsAndOutOfModelPlacements) {
  MulliganCardLayoutTweaker config;
  config.SpacingBetweenContainers = 1;
  config.BottomContainerYOffset = 2;
  auto nine = ContainerClickSlots(config, 3);
  ASSERT_TRUE(nine);
  ASSERT_EQ(nine->size(), 9u);
  // Slot 0: the right-most place of the highest row.
  EXPECT_EQ(nine->front(), (MulliganPoint{1, 5}));
  // The table ends at the left-most place of the lowest row.
  EXPECT_EQ(nine->back(), (MulliganPoint{-1, 1}));
  // Four cards in each of the three containers need 12 slots; five cards have no table, so the
  // result is empty.
  EXPECT_EQ(ContainerClickSlots(config, 4)->size(), 12u);
  EXPECT_FALSE(ContainerClickSlots(config, 5));

  MulliganCardLayout layout;
  EXPECT_TRUE(layout.AddCardToContainer(config, 100, 1, 2, 3, 3));
  // Index 1 in container 2, with three cards to a container, is slot 2 * 3 + 1 = 7.
  EXPECT_EQ(layout.Cards()[0].Slot, (*nine)[7]);
  EXPECT_FALSE(layout.AddCardToContainer(config, 101, 0, 3, 3, 3));  // no fourth container
  EXPECT_FALSE(layout.AddCardToContainer(config, 102, 4, 0, 3, 3));  // past the container
  EXPECT_FALSE(layout.AddCardToContainer(config, 103, 0, 0, 2, 3));  // no table for 2
  // The three refused cards left nothing behind; only card 100 is in the layout.
  EXPECT_EQ(layout.Cards().size(), 1u);

  CardClickMulliganRowSize rows(config);
  MulliganCardLayout row;
  EXPECT_TRUE(row.AddCardToCardClick(rows, 1, 0, 3, false));
  // Index 2 with one card in the row goes to the next place.
  EXPECT_TRUE(row.AddCardToCardClick(rows, 2, 2, 3, false));
  // Index 3 is past a row of three, and the next line asks for a row of 11, which has no table.
  // Both are refused and leave the two placed cards as they were.
  EXPECT_FALSE(row.AddCardToCardClick(rows, 3, 3, 3, false));
  EXPECT_FALSE(row.AddCardToCardClick(rows, 4, 0, 11, false));
  ASSERT_EQ(row.Cards().size(), 2u);
  EXPECT_EQ(row.Cards()[1].CardLivingID, 2);
  // Card 2 asked for index 2 but stands in slot 1, right after the first card, so the row has no
  // gap.
  EXPECT_EQ(row.Cards()[1].Slot, (*rows.PawnPositions(3, false))[1]);
}

TEST(WayriderHoverTest, EmotesAreThrottledAndIndicesChecked) {
  Host host;
  Battle::BattleUIController controller(host);
  WayriderHover hover(controller, 1.0f);
  // The emotes are reached by their position, 0 to 2. The first fields 5, 6 and 7 are not what
  // goes out: a click on position 1 sends EmoteIndex 1.
  hover.AssignCurrentEmotes({{5, "a", "hello", 2}, {6, "b", "wow", 2}, {7, "c", "oops", 2}});
  hover.OnPointerClick();
  EXPECT_TRUE(hover.IsShowing);
  hover.OnClickOutsideMenu();
  EXPECT_FALSE(hover.IsShowing);
  hover.OnPointerClick();
  hover.OnEmoteButtonClick(1);
  EXPECT_FALSE(hover.IsShowing);
  EXPECT_EQ(hover.BubbleText, "wow");
  // During the bubble and its cooldown nothing more is sent.
  for (int i = 0; i < 1000; ++i) hover.OnEmoteButtonClick(0);
  for (int i = 0; i < 50; ++i) hover.Tick(0.05f);  // 2.5 s: bubble over, cooldown running
  EXPECT_FALSE(hover.IsShowingEmoteBubble);
  hover.OnEmoteButtonClick(0);
  // Twenty more ticks bring the time to 3.5 s. The click at 2.5 s was refused and the next one
  // gets through, so Sent holds the indices 1 and 2 but no 0.
  for (int i = 0; i < 20; ++i) hover.Tick(0.05f);
  hover.OnEmoteButtonClick(2);
  ASSERT_EQ(host.Sent.size(), 2u);
  EXPECT_EQ(host.Sent[0].at("EmoteIndex"), 1);
  EXPECT_EQ(host.Sent[1].at("EmoteIndex"), 2);
  // The opponent's index outside 0..2 shows nothing.
  WayriderHover remote(controller, 1.0f);
  // One value just below the range, one just above and one far beyond it; each is refused without
  // a character event being recorded.
  for (int index : {-1, 3, 1 << 30}) EXPECT_FALSE(remote.ShowEmoteBubble(index));
  EXPECT_TRUE(remote.CharacterEvents.empty());
  // Index 2 is the upper edge and passes, though this hover was given nothing through
  // AssignCurrentEmotes.
  EXPECT_TRUE(remote.ShowEmoteBubble(2));
}

TEST(WayriderHoverTest, TheFirstPhaseAndRunningDragsRefuseTheAvatar) {
  Host host;
  // The same hover is used again after the phase changes to Main, so the phase has to be read at
  // the time of a click and not kept from construction.
  host.Phase = MainStatePhase::Init;
  Battle::BattleUIController controller(host);
  WayriderHover hover(controller, 1.0f);
  hover.OnPointerClick();
  EXPECT_FALSE(hover.IsShowing);
  host.Phase = MainStatePhase::Main;
  // A dragger that does nothing when cancelled, enough to occupy the controller.
  struct Nop final : Battle::IBattleDragger {
    void ForceDragCancel() override {}
  } drag;
  ASSERT_TRUE(controller.TryBeginDrag(drag));
  // Refused while the drag runs. The same click opens the details after EndDrag, which shows that
  // the drag was the reason.
  hover.OnInfoButtonClick();
  EXPECT_FALSE(hover.DetailsOpen);
  controller.EndDrag(drag);
  hover.OnInfoButtonClick();
  EXPECT_TRUE(hover.DetailsOpen);
  // Another drag closes it.
  ASSERT_TRUE(controller.TryBeginDrag(drag));
  // Nothing was called on the hover here; the start of the drag alone closed the details.
  EXPECT_FALSE(hover.DetailsOpen);
}

TEST(PawnHoverTest, SummoningSicknessIsShownOncePerDuration) {
  Host host;
  PawnHover hover(host, {}, 0);
  // A press at 1 followed by the click at 1.1 counts. The click at 2 has no new press before it
  // and does not.
  hover.OnPointerDown(1);
  EXPECT_TRUE(hover.OnPointerClick(1.1f, false));
  EXPECT_FALSE(hover.OnPointerClick(2, false));
  // Two drags with the same arguments end one second apart, and the second adds no banner while
  // the first one's duration runs.
  hover.OnEndDrag(2, true, false, true, true);
  hover.OnEndDrag(3, true, false, true, true);
  EXPECT_EQ(hover.Banners.size(), 1u);
  // With the turn no longer the local player's, the drag that ends at 9 adds no banner, and the
  // count stays at 1.
  host.LocalIsCurrent = false;
  hover.OnEndDrag(9, true, false, true, true);
  EXPECT_EQ(hover.Banners.size(), 1u);
}

}  // namespace
}  // namespace Corvane
