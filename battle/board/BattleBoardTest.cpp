#include "battle/board/BattleBoard.h"

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/StageTestSupport.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/Player.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HubTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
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

// A pawn on its way opens one slot of its owner's row at a time and the
// pawns already there move to their new slots; a slot's effect stays with
// the row until it is destroyed.
TEST(BattleBoardTest, AnArrivingPawnOpensOneSlotOfItsSidesRowAndKeepsItsEffectThere) {
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  PawnLayout& row = *board.Side(true)->PawnGround;
  std::shared_ptr<ClientPawn> pawn = w.Pawn(50, w.Local(), false);
  row.AddPawnToGround(*pawn, 0);
  ASSERT_EQ(row.SlotCount(), 1);
  const std::optional<engine::Vector3> alone = row.HomePosition(*pawn);
  ASSERT_TRUE(alone);

  board.OpenPawnSlot(1);
  EXPECT_EQ(row.SlotCount(), 2);
  EXPECT_EQ(row.PawnCount(), 1);
  ASSERT_TRUE(row.HomePosition(*pawn));
  EXPECT_NE(*row.HomePosition(*pawn), *alone) << "the pawn moves to its slot of the wider row";
  EXPECT_EQ(pawn->FieldIndex, 0);
  EXPECT_EQ(board.Side(false)->PawnGround->SlotCount(), 0) << "the other side's row is untouched";
  board.OpenPawnSlot(1);
  EXPECT_EQ(row.SlotCount(), 2) << "one gap at a time";
  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  board.OpenPawnSlot(9);
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1) << "a player without a side is named";

  auto effect = [] { return engine::GameObject::Create("Arrival")->AddComponent<engine::ParticleSystem>(); };
  engine::Ref<engine::ParticleSystem> first = effect();
  board.AddPawnSlotEffect(1, 1, first);
  board.AddPawnSlotEffect(1, 1, {});
  EXPECT_EQ(row.GetVFXAtSlot(1), first);
  engine::Destroy(engine::Ref<engine::GameObject>(&first->gameObject()));
  w.Frames(2);
  engine::Ref<engine::ParticleSystem> second = effect();
  board.AddPawnSlotEffect(1, 1, second);
  EXPECT_EQ(row.GetVFXAtSlot(1), second) << "the destroyed effect was forgotten";
}

// The named points a graph's effects are placed at: each side's own and the
// other side's, from the player's view of the board.
TEST(BattleBoardTest, NamedScenePointsStandWhereEachSidesViewsAre) {
  using C = SharedConstants::BattleSceneComponents;
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  const engine::Vector3 bottom = board.Side(true)->PawnGround->transform().position();
  const engine::Vector3 top = board.Side(false)->PawnGround->transform().position();
  ASSERT_NE(bottom, top);
  struct Case {
    C component;
    int32_t player;
    std::optional<engine::Vector3> at;
  };
  const std::vector<Case> cases{
      {C::PlayerFieldCenter, 1, bottom},       {C::OpponentFieldCenter, 1, top},
      {C::PlayerFieldCenter, 2, top},          {C::OpponentFieldCenter, 2, bottom},
      {C::None, 1, engine::Vector3::zero()},   {C::ManaBar, 1, std::nullopt},
      {C::PlayerFieldCenter, 9, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(boost::describe::enum_to_string(c.component, "?")) + " of " +
                 std::to_string(c.player));
    EXPECT_EQ(board.BattleScenePosition(c.component, c.player), c.at);
  }
}

}  // namespace
}  // namespace Corvane
