/*
 * Checks the round trip between the battle state and the input side. A side is read from the
 * player, changed by a gesture or by hand, and applied back, and the player is then inspected.
 * Battle2 supplies a two-player hub world, so requests sent to the hub can be read back as well.
 */
#include "battle/input/BoardStateSync.h"

#include <gtest/gtest.h>

#include "battle/input/ClientStateInputHost.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {
namespace {

struct Battle2 {
  Corvane::Test::HubWorld w;
  Battle2() { w.TwoPlayers(); }
  std::shared_ptr<ClientPawn> Pawn(int32_t id, ClientPlayer& owner, bool ready) {
    return w.Pawn(id, owner, ready);
  }
};

// Pawn 10 is ready and pawn 11 is not, so only the first may attack and only its toggle is
// expected.
TEST(BoardStateSyncTest, ASwipeOnTheBattleStateMarksThePawnAndSendsTheToggle) {
  Battle2 b;
  b.w.hub->SetMainPhase(MainStatePhase::Main);
  b.w.Local().IsActivePlayer = true;
  b.w.Local().IsCurrentPlayer = true;
  b.Pawn(10, b.w.Local(), true);
  b.Pawn(11, b.w.Local(), false);
  InputSide side = ReadInputSide(b.w.Local(), b.w.hub->NetState());
  ASSERT_EQ(side.PawnGround.size(), 2u);
  EXPECT_TRUE(side.PawnGround[0]->CanAttack);
  EXPECT_FALSE(side.PawnGround[1]->CanAttack);

  ClientStateInputHost host(*b.w.hub);
  Battle::BattleUIController controller(host);
  PawnAttackSlide slide(controller, side, side.PawnGround[0], {});
  slide.OnPointerDown(0, 0, 0);
  slide.OnPointerMove(0, 2);
  slide.OnPointerUp(0, 2, 1);
  // The battle objects take the new mark from the side here, so this must follow the gesture.
  ApplyAttackers(b.w.Local(), side);
  EXPECT_EQ(b.w.Local().GetAttackingPawns(), std::vector<int32_t>{10});
  ASSERT_EQ(b.w.SentIds(), std::vector<std::string>{"ToggleAttacker"});
  EXPECT_EQ(b.w.Sent()[0].at("PawnLivingID"), 10);
}

TEST(BoardStateSyncTest, BlocksBecomePendingDefendersOfPawnsThatExist) {
  Battle2 b;
  auto defender = b.Pawn(10, b.w.Local(), false);
  auto attacker = b.Pawn(20, b.w.Remote(), true);
  InputSide side = ReadInputSide(b.w.Local(), b.w.hub->NetState());
  // The second pair names pawns the battle does not hold.
  side.PendingDefenders = {{10, 20}, {11, 999}};
  ApplyPendingDefenders(b.w.Local(), side, b.w.hub->NetState());
  ASSERT_EQ(b.w.Local().PendingDefenders.size(), 1u);
  EXPECT_EQ(b.w.Local().PendingDefenders.at(defender), attacker);
  // Reading the side again turns the stored pawn pointers back into the id pair 10, 20.
  EXPECT_EQ(ReadInputSide(b.w.Local(), b.w.hub->NetState()).PendingDefenders,
            (std::map<int32_t, int32_t>{{10, 20}}));
}

}  // namespace
}  // namespace Corvane
