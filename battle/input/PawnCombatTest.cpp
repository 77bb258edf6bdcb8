/*
 * Plays pointer, tap and key input against small hand-built boards and checks two results: the
 * messages a recording host collects, and the state left on the pawns and their sides. Attack
 * slides are driven directly with positions and times, the board handler through a clock the test
 * moves, and defence drags by the id of the pawn under the pointer. Each board owns its host,
 * controller, sides and gesture objects, so a test or looped case that builds a new one starts
 * with nothing sent and no drag open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "battle/input/BattleUIController.h"
#include "battle/input/BoardInputHandler.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PawnDefendDrag.h"
#include "engine/input/InputDriver.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

// Expected and actual bodies are compared as strings, so the keys here must stand in the order in
// which Sent() copies them. Toggle(10, true) gives
// {"PlayerLivingID":1,"PawnLivingID":10,"IsAttacking":true}.
std::string Toggle(int pawn, bool on) {
  return R"({"PlayerLivingID":1,"PawnLivingID":)" + std::to_string(pawn) + R"(,"IsAttacking":)" +
         (on ? "true" : "false") + "}";
}

// The local side (player 1) with pawns 10, 11, 12 and one slide each.
struct Board {
  // Members are built in declaration order and destroyed in reverse: the controller needs the
  // host, and the slides keep references to the controller and the local side, so the slides come
  // after all three.
  Host host;
  Battle::BattleUIController controller{host};
  InputSide local{1, {}, {}, {}, -1, -1};
  std::vector<std::unique_ptr<PawnAttackSlide>> slides;
  PawnSlideTuning tuning;

  explicit Board(std::vector<bool> canAttack = {true, true, true}) {
    for (size_t i = 0; i < canAttack.size(); ++i) {
      auto pawn = std::make_shared<InputPawn>();
      // Ids follow the index, 10 for index 0 and 12 for index 2. TapBoard finds a pawn's slide by
      // subtracting 10 again, so the two must change together.
      pawn->LivingID = 10 + static_cast<int32_t>(i);
      pawn->OwnerLivingID = 1;
      pawn->CanAttack = canAttack[i];
      // A single legendary pawn lets the tests tell the two counts apart: with pawns 10 and 12
      // attacking, the reported numbers are 2 and 1.
      pawn->Legendary = i == 0;
      local.PawnGround.push_back(pawn);
      slides.push_back(std::make_unique<PawnAttackSlide>(controller, local, pawn, tuning));
    }
  }
  PawnAttackSlide& Slide(int i) { return *slides[static_cast<size_t>(i)]; }
  InputPawn& Pawn(int i) { return *local.PawnGround[static_cast<size_t>(i)]; }
  // Messages sent, in order, by their JSON body without the frame header.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& m : host.Sent) {
      const auto& o = m;
      boost::json::object body;
      // Copies these keys alone, in this order, so other fields of a message do not matter to the
      // comparison. A key the message lacks is left out and not written as null.
      for (const char* key : {"PlayerLivingID", "PawnLivingID", "IsAttacking", "AttackerID", "DefenderID"})
        if (o.contains(key)) body[key] = o.at(key);
      out.push_back(boost::json::serialize(body));
    }
    return out;
  }
};

// The limit is exclusive: with a PawnSwipeDelta of 1.0 a swipe of exactly 1.0 does not attack,
// while 1.01 does. The release comes after a full second, well past the 0.2 seconds of a click, so
// distance alone decides.
TEST(PawnAttackSlideTest, SwipeAttacksOnlyPastTheSwipeDelta) {
  struct Case {
    float forward;
    bool attacks;
  } cases[] = {{1.01f, true}, {1.0f, false}, {0.5f, false}, {-1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward);
    Board board;
    board.Slide(0).OnPointerDown(0, 0, 0);
    board.Slide(0).OnPointerMove(0, c.forward);
    board.Slide(0).OnPointerUp(0, c.forward, 1.0f);
    EXPECT_EQ(board.Pawn(0).SelectedToAttack, c.attacks);
    EXPECT_EQ(board.Sent(),
              c.attacks ? std::vector<std::string>{Toggle(10, true)} : std::vector<std::string>{});
    // Springs to where its state says.
    EXPECT_FLOAT_EQ(board.Pawn(0).SpringTargetZ, c.attacks ? board.Slide(0).AttackZ() : 0.0f);
    if (c.attacks) {
      EXPECT_EQ(board.local.ReportedAttackers, 1);
      EXPECT_EQ(board.local.ReportedLegendaryAttackers, 1);
    }
    // The release must give the drag back to the controller whether or not the pawn attacks.
    EXPECT_FALSE(board.controller.IsDragging());
  }
}

// Press and release share one point, so only the time differs: 0.1 seconds is within
// MaxClickToAttackTime (0.2) and 0.5 is not. The pawn is made an attacker through the model, which
// sends nothing, so the sole message expected is the withdrawal.
TEST(PawnAttackSlideTest, QuickTapKeepsAnAttackerAndASlowPressWithdrawsIt) {
  for (bool quick : {true, false}) {
    SCOPED_TRACE(quick);
    Board board;
    board.local.ToggleAttack(board.Pawn(0));
    board.Slide(0).SnapBack();
    // A z of 1 is the attack position, home 0 plus AttackVerticalOffset 1, where the attacking
    // pawn stands.
    board.Slide(0).OnPointerDown(0, 1, 0);
    board.Slide(0).OnPointerUp(0, 1, quick ? 0.1f : 0.5f);
    EXPECT_EQ(board.Pawn(0).SelectedToAttack, quick);
    EXPECT_EQ(board.Sent(), quick ? std::vector<std::string>{} : std::vector<std::string>{Toggle(10, false)});
  }
}

// With home at 0 the forward bound is 0 + 1 + 1.5 = 2.5, the backward bound -1.5 and the sideways
// bounds 0.5 either way. A move of 9 lies outside all of them, so each reading shows a bound.
TEST(PawnAttackSlideTest, TheSlideIsClampedAroundHome) {
  Board board;
  board.Slide(0).OnPointerDown(0, 0, 0);
  board.Slide(0).OnPointerMove(9, 9);
  EXPECT_FLOAT_EQ(board.Slide(0).DragX(), board.tuning.SlideOffsetX);
  EXPECT_FLOAT_EQ(board.Slide(0).DragZ(), board.Slide(0).AttackZ() + board.tuning.SlideOffsetY);
  board.Slide(0).OnPointerMove(-9, -9);
  EXPECT_FLOAT_EQ(board.Slide(0).DragX(), -board.tuning.SlideOffsetX);
  EXPECT_FLOAT_EQ(board.Slide(0).DragZ(), -board.tuning.SlideOffsetY);
}

TEST(PawnAttackSlideTest, HostileAndCancelledInputSendsNothing) {
  Board board;
  // A release with no press, a press on a destroyed pawn.
  board.Slide(0).OnPointerUp(0, 5, 1);
  board.Pawn(1).Destroyed = true;
  board.Slide(1).OnPointerDown(0, 0, 0);
  EXPECT_FALSE(board.Slide(1).Pressed());
  // A slide cancelled by another drag never toggles.
  board.Slide(0).OnPointerDown(0, 0, 0);
  // Three units is far past the swipe delta, so this slide would toggle if the next press released
  // it instead of cancelling it.
  board.Slide(0).OnPointerMove(0, 3);
  board.Slide(2).OnPointerDown(0, 0, 0);
  EXPECT_FALSE(board.Slide(0).Pressed());
  EXPECT_FALSE(board.Pawn(0).SelectedToAttack);
  // Drags of the attacker during the opponent's defence are refused.
  board.host.Phase = MainStatePhase::Defense;
  // Slide 2 has been held since before the phase changed, so this release ends a press that began
  // under other rules. The one check below covers every step of the test.
  board.Slide(2).OnPointerUp(0, 0, 0.5f);
  EXPECT_TRUE(board.Sent().empty());
}

TEST(PawnAttackSlideTest, AnAttackerReleasedAfterTheTurnPassedSendsNothing) {
  // The model still says the pawn attacks and may attack (it was read in the
  // local turn); the opponent owns the turn now and the local side defends.
  Board board;
  board.local.ToggleAttack(board.Pawn(0));
  board.host.Phase = MainStatePhase::Defense;
  board.host.LocalIsCurrent = false;
  board.Slide(0).OnPointerDown(0, 0, 0);
  // Half a second is too long for a tap. In the local turn the same release withdraws the
  // attacker; here it must neither send nor change the pawn.
  board.Slide(0).OnPointerUp(0, 0, 0.5f);
  EXPECT_TRUE(board.Sent().empty());
  EXPECT_TRUE(board.Pawn(0).SelectedToAttack);
  EXPECT_FALSE(board.controller.IsDragging());
}

// A press and release at the same time last zero seconds and count as a quick tap, so the attacker
// is kept each time and the repeats add up to nothing.
TEST(PawnAttackSlideTest, ThousandTapsInOneFrameSendNothing) {
  Board board;
  board.local.ToggleAttack(board.Pawn(0));
  for (int i = 0; i < 1000; ++i) {
    board.Slide(0).OnPointerDown(0, 1, 0);
    board.Slide(0).OnPointerUp(0, 1, 0);
  }
  EXPECT_TRUE(board.Sent().empty());
  EXPECT_TRUE(board.Pawn(0).SelectedToAttack);
}

// Adds the tap and space handler on a clock that reads now, so time passes only when TapAfter
// moves it. The handler's callbacks capture this, so the board must stay where it was built.
struct TapBoard : Board {
  std::chrono::system_clock::time_point now{std::chrono::seconds(1000)};
  BoardInputHandler handler{
      host, &local, [this](const InputPawn& p) { return slides[static_cast<size_t>(p.LivingID - 10)].get(); },
      [this] { return now; }};
  using Board::Board;
  void TapAfter(double seconds) {
    // The cast is required: a duration in fractional seconds does not convert implicitly to the
    // clock's whole ticks.
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
    handler.OnBoardPointerDown();
  }
};

// Counted from the start, the taps fall at 1.0, 1.4, 1.6 and 1.8 seconds. The second completes a
// pair and sends pawns 10 and 12 to attack, passing over 11, which cannot. The third comes just
// 0.2 after it yet sends nothing; the fourth pairs with the third and withdraws both.
TEST(BoardInputHandlerTest, DoubleTapTogglesAttackAllAndAThirdTapStartsANewPair) {
  TapBoard board({true, false, true});
  board.TapAfter(1.0);
  board.TapAfter(0.4);
  EXPECT_EQ(board.Sent(), (std::vector<std::string>{Toggle(10, true), Toggle(12, true)}));
  EXPECT_EQ(board.local.ReportedAttackers, 2);
  EXPECT_EQ(board.local.ReportedLegendaryAttackers, 1);
  EXPECT_EQ(board.handler.LastAttackAllSoundCount, 2);
  board.TapAfter(0.2);
  EXPECT_EQ(board.Sent().size(), 2u);
  board.TapAfter(0.2);
  EXPECT_EQ(board.Sent(), (std::vector<std::string>{Toggle(10, true), Toggle(12, true), Toggle(10, false),
                                                    Toggle(12, false)}));
  EXPECT_EQ(board.local.ReportedAttackers, 0);
  EXPECT_TRUE(board.local.AttackingPawns.empty());
}

TEST(BoardInputHandlerTest, SpacePassesWhenEveryAblePawnAttacks) {
  struct Case {
    std::vector<bool> canAttack;
    bool tutorialCanUnattackAll;
    std::vector<std::string> trace;
  } cases[] = {
      {{false, false}, true, {"pass"}},
      {{true, false}, true, {"pass refresh", "send"}},
      // A restricted tutorial without attack-all: neither pass nor attack-all.
      {{false}, false, {}},
  };
  for (const Case& c : cases) {
    TapBoard board(c.canAttack);
    InputTutorial tutorial;
    // The case's flag enters inverted: false puts the tutorial in its restricted mode, while
    // CanAttackAll keeps its default.
    tutorial.InNueMode = !c.tutorialCanUnattackAll;
    board.handler.Tutorial = &tutorial;
    board.handler.OnSpaceDown();
    std::vector<std::string> kinds;
    // Shortens a trace line that begins with "send" to that word, so the cases fix the order of
    // events and not the message content.
    for (const auto& line : board.host.Trace) kinds.push_back(line.rfind("send", 0) == 0 ? "send" : line);
    EXPECT_EQ(kinds, c.trace);
  }
  // All three pawns can attack here, so space or the double tap would leave a trace if the handler
  // were enabled.
  TapBoard disabled;
  disabled.handler.IsDisabled = true;
  disabled.handler.OnSpaceDown();
  disabled.TapAfter(0.1);
  disabled.TapAfter(0.1);
  EXPECT_TRUE(disabled.host.Trace.empty());
}

// The only pawn already attacks, so space must not pass and the double tap must not withdraw it:
// the trace stays empty and the pawn stays selected.
TEST(BoardInputHandlerTest, ARestrictedTutorialFallsThroughToAttackAll) {
  TapBoard board({true});
  board.local.ToggleAttack(board.Pawn(0));
  InputTutorial tutorial;
  tutorial.InNueMode = true;
  tutorial.CanAttackAll = true;
  board.handler.Tutorial = &tutorial;
  board.handler.OnSpaceDown();
  board.TapAfter(0.1);
  board.TapAfter(0.1);
  EXPECT_EQ(board.host.Trace, std::vector<std::string>{});
  EXPECT_EQ(board.local.ReportedAttackers, 1);
  EXPECT_TRUE(board.Pawn(0).SelectedToAttack);
}

TEST(BoardInputHandlerTest, SpaceCountsOnlyOnTheFrameItGoesDown) {
  TapBoard board({false});
  auto& driver = engine::InputDriver::Main();
  // The driver is shared by the whole process, so it is reset before and after to keep key state
  // from leaking between tests.
  driver.Reset();
  driver.KeyDown(engine::KeyCode::Space);
  for (int frame = 0; frame < 3; ++frame) {
    // Three sampled frames with the key held must give one pass, so each frame is sampled before
    // the handler updates.
    driver.Sample();
    board.handler.Update();
  }
  driver.KeyUp(engine::KeyCode::Space);
  driver.Sample();
  board.handler.Update();
  driver.Reset();
  EXPECT_EQ(board.host.Trace, std::vector<std::string>{"pass"});
}

// The opponent's turn seen from the defending side: attackers 20 and 21 face local pawns 10 and
// 11, and each local pawn may block either. Phase and turn owner are both set, as a defence drag
// is refused when the local side owns the turn.
struct DefenceBoard {
  Host host;
  Battle::BattleUIController controller{host};
  InputSide local{1, {}, {}, {}, -1, -1}, remote{2, {}, {}, {}, -1, -1};
  std::vector<std::unique_ptr<PawnDefendDrag>> drags;
  int waits = 0;
  DefenceBoard() {
    host.Phase = MainStatePhase::Defense;
    host.LocalIsCurrent = false;
    for (int id : {20, 21}) {
      auto a = std::make_shared<InputPawn>();
      a->LivingID = id;
      a->OwnerLivingID = 2;
      a->SelectedToAttack = true;
      remote.PawnGround.push_back(a);
      remote.AttackingPawns.push_back(id);
    }
    for (int id : {10, 11}) {
      auto d = std::make_shared<InputPawn>();
      d->LivingID = id;
      d->OwnerLivingID = 1;
      // On a defender this list holds the attackers it may block, not attacks of its own.
      d->AttackingPawns = {20, 21};
      local.PawnGround.push_back(d);
      drags.push_back(std::make_unique<PawnDefendDrag>(controller, local, remote, d, [this] { ++waits; }));
    }
  }
};

TEST(PawnDefendDragTest, ABlockIsSentAndRecordedOnBothSides) {
  DefenceBoard b;
  b.drags[0]->OnBeginDrag();
  ASSERT_TRUE(b.drags[0]->IsDragging());
  b.drags[0]->OnDrag(20);
  EXPECT_TRUE(b.remote.PawnGround[0]->TargetMarked);
  // Off to empty space: the mark goes at once.
  b.drags[0]->OnDrag(std::nullopt);
  EXPECT_FALSE(b.remote.PawnGround[0]->TargetMarked);
  b.drags[0]->OnDrag(20);
  b.drags[0]->OnEndDrag(true, 20);
  EXPECT_EQ(b.host.SentLines().size(), 1u);
  EXPECT_NE(b.host.SentLines()[0].find(R"("AttackerID":20,"DefenderID":10)"), std::string::npos);
  EXPECT_EQ(b.local.PendingDefenders, (std::map<int32_t, int32_t>{{10, 20}}));
  EXPECT_EQ(b.remote.AttackingPawns, std::vector<int32_t>{21});
  EXPECT_FALSE(b.remote.PawnGround[0]->AttackSlideEnabled);
  EXPECT_FALSE(b.local.PawnGround[0]->DefendDragEnabled);
  EXPECT_EQ(b.local.PawnGround[1]->UndefendablePawnIDs, std::vector<int32_t>{20});
  EXPECT_EQ(b.waits, 1);
  EXPECT_FALSE(b.controller.IsDragging());
  // The other pawn may now block only the other attacker.
  b.drags[1]->UpdatePossibleTargets();
  // Pawn 11 still lists both 20 and 21 as attackers; the entry in UndefendablePawnIDs is what
  // removes 20.
  EXPECT_EQ(b.drags[1]->PossibleTargets(), std::vector<int32_t>{21});
}

// Pawn 10 is already pending against 21 when it is dropped on 20. The message goes out, but the
// pending pair, the attackers' list and the wait callback stay untouched; only the pawn's drag is
// switched off.
TEST(PawnDefendDragTest, ASecondAssignmentSendsButKeepsTheBookkeeping) {
  DefenceBoard b;
  b.local.PendingDefenders[10] = 21;
  b.drags[0]->OnBeginDrag();
  b.drags[0]->OnEndDrag(true, 20);
  EXPECT_EQ(b.host.SentLines().size(), 1u);
  EXPECT_EQ(b.local.PendingDefenders, (std::map<int32_t, int32_t>{{10, 21}}));
  EXPECT_EQ(b.remote.AttackingPawns, (std::vector<int32_t>{20, 21}));
  EXPECT_FALSE(b.local.PawnGround[0]->DefendDragEnabled);
  EXPECT_EQ(b.waits, 0);
}

TEST(PawnDefendDragTest, NoTargetsCancelAndMissesSendNothing) {
  DefenceBoard b;
  // Every attacker undefendable: no drag starts.
  b.local.PawnGround[0]->UndefendablePawnIDs = {20, 21};
  b.drags[0]->OnBeginDrag();
  EXPECT_FALSE(b.drags[0]->IsDragging());
  // Release over a non-target, then a forced cancel, then a release with no drag.
  b.drags[1]->OnBeginDrag();
  b.drags[1]->OnDrag(20);
  b.drags[1]->ForceDragCancel();
  EXPECT_FALSE(b.remote.PawnGround[0]->TargetMarked);
  EXPECT_FALSE(b.drags[1]->ReticleView().Shown());
  // The cancel has already ended the drag, so this release over a valid target is ignored.
  b.drags[1]->OnEndDrag(true, 20);
  b.drags[1]->OnBeginDrag();
  // No attacker has id 99, so the drag ends as a miss.
  b.drags[1]->OnEndDrag(true, 99);
  EXPECT_TRUE(b.host.SentLines().empty());
  // The attacker's own drags are refused in Defense.
  b.host.LocalIsCurrent = true;
  b.drags[1]->OnBeginDrag();
  EXPECT_FALSE(b.drags[1]->IsDragging());
}

}  // namespace
}  // namespace Corvane
