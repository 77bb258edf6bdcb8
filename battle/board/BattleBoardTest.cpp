#include "battle/board/BattleBoard.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/Player.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

// A board over a hub with no battle yet: calls naming players, pawns and
// cards the state does not hold are refused without harm.
TEST(BattleBoardTest, CallsForObjectsTheStateLacksAreRefusedWithoutHarm) {
  ::Corvane::Test::Stage stage;
  auto hub = engine::GameObject::Create("Hub")->AddComponent<ClientStateBehaviour>();
  BattleBoard board(*hub, {});
  stage.Frame();
  board.BindPlayer(9, true);
  EXPECT_FALSE(board.SideOf(9));
  board.AddCardToHand(9, 101);
  board.RemoveCardFromHand(9, 101);
  board.AddCardToDisplay(9, 101, 40, 2, true);
  board.RemovePawnSlot(9);
  EXPECT_EQ(board.Side(true)->PlayerHand->Count(), 0);
  EXPECT_EQ(board.BoardWorldPosition(9, 3, false), engine::Vector3::zero());
  EXPECT_EQ(board.PawnSlotPosition(9, 99, true, false), engine::Vector3::zero());
  EXPECT_FALSE(board.PawnSelectedToAttack(77));
  EXPECT_TRUE(board.UndefendablePawnIDs(77).empty());
  board.ToggleAttack(77);
  board.ArtifactDurability(78, 1, false);

  // A negative deck size reads 0 on the tooltip, with a warning.
  board.UpdateDeckCount(9, -4, 2, true, true);
  EXPECT_EQ(board.Side(true)->DeckTooltip->_deckCount->text(), "00");
  board.UpdateDeckCount(9, 7, 8, false, true);
  EXPECT_EQ(board.Side(false)->DeckTooltip->_deckCount->text(), "07");
  EXPECT_EQ(board.Side(true)->DeckTooltip->_deckCount->text(), "00") << "each side its own count";
  EXPECT_GE(stage.log().Messages(Tolvar::Log::Level::Warn).size(), 4u);
  EXPECT_TRUE(stage.log().Messages(Tolvar::Log::Level::Assertion).empty());
}

}  // namespace
}  // namespace Corvane
