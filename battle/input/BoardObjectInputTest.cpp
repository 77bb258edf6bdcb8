/*
 * Drives pawn gestures from simulated screen drags through to the requests recorded by the host.
 * Boxes in a test scene carry the tags and pointer inputs, while the slide and the defence drag
 * are built by the test and attached by raw pointer. Those gestures share one controller, so its
 * drag rules apply here as well.
 */
#include "battle/input/BoardObjectInput.h"

#include <gtest/gtest.h>

#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PawnDefendDrag.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/UiTestSupport.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

class PawnRoad : public ::testing::Test, public Corvane::Test::BoardScene {
 protected:
  // The id and owner given to the box must match those of the InputPawn, since nothing else ties
  // the scene object to it.
  engine::Ref<PawnPointerInput> PawnAt(const std::string& name, int32_t id, int32_t owner, float x) {
    return Box(name, {x, 0, 0}, {1, 1, 1}, std::make_pair(id, owner))->AddComponent<PawnPointerInput>();
  }

  Host host;
  Battle::BattleUIController controller{host};
  InputSide local{1, {}, {}, {}, -1, -1}, remote{2, {}, {}, {}, -1, -1};
};

TEST_F(PawnRoad, AnUpwardSwipeOnThePawnMarksItAsAttacker) {
  auto pawn = std::make_shared<InputPawn>();
  pawn->LivingID = 10;
  pawn->OwnerLivingID = 1;
  pawn->CanAttack = true;
  local.PawnGround.push_back(pawn);
  PawnAttackSlide slide(controller, local, pawn, {});
  auto input = PawnAt("Pawn", 10, 1, 0);
  input->Slide = &slide;
  // A swipe short of the swipe delta (projected at the press depth) does not
  // attack; a longer one does.
  Drag(Screen(0, 0), {Screen(0, 0.5f), Screen(0, 1.0f)});
  EXPECT_FALSE(pawn->SelectedToAttack);
  // The first swipe covers 1.0 upward and this one 1.4, so the swipe delta has to lie between the
  // two.
  Drag(Screen(0, 0), {Screen(0, 0.7f), Screen(0, 1.4f)});
  EXPECT_TRUE(pawn->SelectedToAttack);
  // A single request shows that the short swipe sent nothing.
  ASSERT_EQ(host.Sent.size(), 1u);
  EXPECT_EQ(host.Sent[0].at("PawnLivingID"), 10);
  EXPECT_EQ(host.Sent[0].at("IsAttacking"), true);
  EXPECT_FALSE(controller.IsDragging());
}

TEST_F(PawnRoad, ADragFromTheDefenderOntoTheAttackerBlocks) {
  // In Defense the controller admits a drag only when the local player is not current, so both
  // settings are needed for the block to start.
  host.Phase = MainStatePhase::Defense;
  host.LocalIsCurrent = false;
  auto attacker = std::make_shared<InputPawn>();
  attacker->LivingID = 20;
  attacker->OwnerLivingID = 2;
  remote.PawnGround.push_back(attacker);
  remote.AttackingPawns = {20};
  auto defender = std::make_shared<InputPawn>();
  defender->LivingID = 10;
  defender->OwnerLivingID = 1;
  defender->AttackingPawns = {20};
  local.PawnGround.push_back(defender);
  PawnDefendDrag block(controller, local, remote, defender);
  // This pawn's input has no gesture attached and ignores events; the box is there to be hit at x
  // 3.
  PawnAt("Attacker", 20, 2, 3);
  auto input = PawnAt("Defender", 10, 1, -3);
  input->Defend = &block;
  // Released over empty board first: nothing; then over the attacker.
  Drag(Screen(-3, 0), {Screen(-1, 0), Screen(0, 2)});
  EXPECT_TRUE(host.Sent.empty());
  Drag(Screen(-3, 0), {Screen(0, 0), Screen(3, 0)});
  ASSERT_EQ(host.Sent.size(), 1u);
  EXPECT_EQ(host.Sent[0].at("AttackerID"), 20);
  EXPECT_EQ(host.Sent[0].at("DefenderID"), 10);
  // Keyed by the defender, with the attacker as the value.
  EXPECT_EQ(local.PendingDefenders.at(10), 20);
}

}  // namespace
}  // namespace Corvane
