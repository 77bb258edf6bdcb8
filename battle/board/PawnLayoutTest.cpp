#include "battle/board/PawnLayout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/RowSize.h"
#include "battle/board/SpringFollow.h"
#include "battle/state/ClientPawn.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float s = 0.5f;   // default slot spacing
constexpr float sy = 0.5f;  // default portrait row distance
constexpr float F = 0.2f;   // field offset of these tables

TEST(RowSizeTest, LandscapeSlotTable) {
  RowSize row({s, sy}, F, false);
  const std::vector<std::vector<float>> xs = {
      {},
      {0},
      {-0.5f * s, 0.5f * s},
      {-s, 0, s},
      {-1.5f * s, -0.5f * s, 0.5f * s, 1.5f * s},
      {-2 * s, -s, 0, s, 2 * s},
      {-2.5f * s, -1.5f * s, -0.5f * s, 0.5f * s, 1.5f * s, 2.5f * s}};
  for (int n = 0; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const RowSize::Slots& slots = row.Landscape.PawnPositions(n);
    ASSERT_EQ(slots.size(), xs[static_cast<size_t>(n)].size());
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_FLOAT_EQ(slots[i].x, xs[static_cast<size_t>(n)][i]);
      EXPECT_FLOAT_EQ(slots[i].y, F);
    }
  }
}

TEST(RowSizeTest, PortraitSlotTableMirrorsForTheOpponent) {
  struct Slot {
    float x, y;
  };
  // y in units of the local side: 0, F (first row) or F - sy (second row).
  const float Y = F, B = F - sy;
  const std::vector<std::vector<Slot>> table = {
      {},
      {{0, 0}},
      {{-0.5f * s, 0}, {0.5f * s, 0}},
      {{-s, 0}, {0, 0}, {s, 0}},
      {{-0.5f * s, Y}, {0.5f * s, Y}, {-0.5f * s, B}, {0.5f * s, B}},
      {{-s, Y}, {0, Y}, {s, Y}, {-0.5f * s, B}, {0.5f * s, B}},
      {{-s, Y}, {0, Y}, {s, Y}, {-s, B}, {0, B}, {s, B}}};
  for (bool opponent : {false, true}) {
    RowSize row({s, sy}, F, opponent);
    const float sign = opponent ? -1.0f : 1.0f;
    for (int n = 0; n <= 6; ++n) {
      SCOPED_TRACE(testing::Message() << "opponent " << opponent << " n " << n);
      const RowSize::Slots& slots = row.Portrait.PawnPositions(n);
      ASSERT_EQ(slots.size(), table[static_cast<size_t>(n)].size());
      for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_FLOAT_EQ(slots[i].x, table[static_cast<size_t>(n)][i].x);
        EXPECT_FLOAT_EQ(slots[i].y, sign * table[static_cast<size_t>(n)][i].y);
      }
    }
  }
}

TEST(RowSizeTest, CountsOutsideTheTableHaveNoLayout) {
  ::Corvane::Test::Stage stage;
  RowSize row({s, sy}, F, false);
  EXPECT_TRUE(row.Landscape.PawnPositions(7).empty());
  EXPECT_TRUE(row.Portrait.PawnPositions(-1).empty());
}

// A local row in landscape with default tuning and n pawns added at the end.
class RowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _monitor = engine::GameObject::Create("Screen")->AddComponent<ResolutionMonitor>();
    _monitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
    _row = engine::GameObject::Create("Ground")->AddComponent<PlayerGround>();
    _row->SetUp(_monitor);
  }
  std::shared_ptr<ClientPawn> Add(int32_t slot) {
    auto pawn = std::make_shared<ClientPawn>();
    _pawns.push_back(pawn);
    _row->AddPawnToGround(*pawn, slot);
    return pawn;
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) Add(i);
  }

  ::Corvane::Test::Stage _stage;
  engine::Ref<ResolutionMonitor> _monitor;
  engine::Ref<PlayerGround> _row;
  std::vector<std::shared_ptr<ClientPawn>> _pawns;
};

TEST_F(RowFixture, AddPawnToGroundClampsItsSlotAndRenumbers) {
  const auto a = Add(0);
  const auto front = Add(-3);  // negative: the front
  const auto back = Add(99);   // past the count: the end
  ASSERT_EQ(_row->PawnCount(), 3);
  EXPECT_EQ(_row->PawnsOnTheBoard[0], front);
  EXPECT_EQ(_row->PawnsOnTheBoard[1], a);
  EXPECT_EQ(_row->PawnsOnTheBoard[2], back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(_row->PawnsOnTheBoard[static_cast<size_t>(i)]->FieldIndex, i);
  EXPECT_EQ(_row->SlotCount(), 3);
  EXPECT_EQ(_row->EmptySlotIndex(), PawnLayout::kNoSlot);
  EXPECT_EQ(*_row->HomePosition(*front), (Vector3{-s, 0, 0}));
  EXPECT_EQ(*_row->HomePosition(*back), (Vector3{s, 0, 0}));
}

TEST_F(RowFixture, ClosestSlotPrefersTheLowerIndexAndIsOffAtTheLimit) {
  Fill(2);  // slots at -0.25, 0.25
  EXPECT_EQ(_row->ClosestSlot({0, 0, 0}), 0);
  EXPECT_EQ(_row->ClosestSlot({1, 0, 0}), 1);
  Fill(3);
  ASSERT_TRUE(_row->PawnLimitMet());
  EXPECT_EQ(_row->ClosestSlot({0, 0, 0}), PawnLayout::kNoSlot);
}

TEST_F(RowFixture, GetBoardPositionOpensASlotAtTheEnd) {
  Fill(2);
  // n pawns, n slots: a slot is appended and returned.
  EXPECT_EQ(_row->GetBoardPosition(2, false), (Vector3{s, 0, 0}));
  EXPECT_EQ(_row->SlotCount(), 3);
  // n + 1 slots already open: slot n.
  EXPECT_EQ(_row->GetBoardPosition(2, false), (Vector3{s, 0, 0}));
  // n + 1 asked with n + 1 slots: slot n.
  EXPECT_EQ(_row->GetBoardPosition(3, false), (Vector3{s, 0, 0}));
  EXPECT_EQ(_row->SlotCount(), 3);
  // Far past the row: asserted, no slot geometry, the origin.
  EXPECT_EQ(_row->GetBoardPosition(40, false), Vector3::zero());
  const auto asserted = _stage.log().Messages(Tolvar::Log::Level::Assertion);
  ASSERT_EQ(asserted.size(), 1u);
  EXPECT_NE(asserted[0].find("Checking field index that doesn't exist"), std::string::npos);
}

TEST_F(RowFixture, ADraggedCardOpensAGapAndClosesIt) {
  Fill(2);
  _row->CardOverGround({-10, 0, 0});
  EXPECT_EQ(_row->SlotCount(), 3);
  EXPECT_EQ(_row->EmptySlotIndex(), 0);
  EXPECT_EQ(*_row->HomePosition(*_pawns[0]), (Vector3{0, 0, 0}));
  EXPECT_EQ(*_row->HomePosition(*_pawns[1]), (Vector3{s, 0, 0}));
  _row->CardNoLongerOverGround();
  EXPECT_EQ(_row->SlotCount(), 2);
  EXPECT_EQ(_row->EmptySlotIndex(), PawnLayout::kNoSlot);
  // No gap open: nothing to remove.
  _row->RemovePawnSlot();
  EXPECT_EQ(_row->SlotCount(), 2);
}

// Every pawn the server places stands on the board, past six too: no gap
// opens for a dragged card at the limits, and the slots of a longer row
// spread evenly over the six-slot row's width (in portrait, over both of its
// rows), each pawn at its own place and field index. Each pawn offered twice
// (as every spawned pawn is) is in the row once.
TEST_F(RowFixture, RowsPastSixPawnsSpreadEveryPawnOverTheRowsWidth) {
  Fill(5);
  _row->CardOverGround({0, 0, 0});  // at the standard limit: no gap
  EXPECT_EQ(_row->SlotCount(), 5);
  Add(5);  // the extended sixth
  ASSERT_TRUE(_row->ExtendedPawnLimitMet());
  _row->CardOverGround({0, 0, 0});  // at the extended limit: no gap either
  EXPECT_EQ(_row->SlotCount(), 6);
  EXPECT_EQ(_row->EmptySlotIndex(), PawnLayout::kNoSlot);
  const auto seventh = Add(2);
  _row->AddPawnToGround(*seventh, 2);
  ASSERT_EQ(_row->PawnCount(), 7);
  EXPECT_EQ(_row->PawnsOnTheBoard[2], seventh);
  EXPECT_EQ(seventh->FieldIndex, 2);
  _row->CardOverGround({0, 0, 0});  // past the limit: no gap
  EXPECT_EQ(_row->SlotCount(), 7);

  struct Case {
    const char* name;
    bool opponent;
    ResolutionMonitor::Orientation orientation;
    int pawns;
    std::vector<float> depths;  // each slot row's depth, front row first
  };
  const float B = -sy;  // the second portrait row at the default offset 0
  const std::vector<Case> cases{
      {"opponent, landscape, 10 pawns", true, ResolutionMonitor::Orientation::Landscape, 10, {0}},
      {"local, landscape, 8 pawns", false, ResolutionMonitor::Orientation::Landscape, 8, {0}},
      {"opponent, portrait, 9 pawns", true, ResolutionMonitor::Orientation::Portrait, 9, {0, sy}},
      {"local, portrait, 7 pawns", false, ResolutionMonitor::Orientation::Portrait, 7, {0, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _monitor->SetCurrentOrientation(c.orientation);
    engine::Ref<PawnLayout> row =
        c.opponent
            ? engine::Ref<PawnLayout>(engine::GameObject::Create("Opponent")->AddComponent<OpponentGround>())
            : engine::Ref<PawnLayout>(engine::GameObject::Create("Local")->AddComponent<PlayerGround>());
    row->SetUp(_monitor);
    std::vector<std::shared_ptr<ClientPawn>> pawns;
    for (int i = 0; i < c.pawns; ++i) {
      pawns.push_back(std::make_shared<ClientPawn>());
      pawns.back()->SetLivingID(100 + i);
      row->AddPawnToGround(*pawns.back(), i);
      row->AddPawnToGround(*pawns.back(), i);
    }
    ASSERT_EQ(row->PawnCount(), c.pawns);
    ASSERT_EQ(row->SlotCount(), c.pawns);
    const float half = c.orientation == ResolutionMonitor::Orientation::Portrait ? s : 2.5f * s;
    const std::size_t rows = c.depths.size();
    for (std::size_t r = 0; r < rows; ++r) {
      // The front row takes the odd pawn; each row runs from edge to edge.
      std::vector<float> xs;
      for (int i = 0; i < c.pawns; ++i) {
        const Vector3 home = *row->HomePosition(*pawns[static_cast<size_t>(i)]);
        EXPECT_EQ(pawns[static_cast<size_t>(i)]->FieldIndex, i);
        if (home.y == c.depths[r]) xs.push_back(home.x);
      }
      const std::size_t expected = static_cast<std::size_t>(c.pawns) / rows + (r < c.pawns % rows ? 1 : 0);
      ASSERT_EQ(xs.size(), expected) << "row " << r;
      EXPECT_FLOAT_EQ(xs.front(), -half);
      EXPECT_FLOAT_EQ(xs.back(), half);
      for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 2 * half / static_cast<float>(xs.size() - 1), 1e-5f);
    }
  }
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Warn), std::vector<std::string>{});
}

TEST_F(RowFixture, ADestroyedPawnLeavesItsSlot) {
  Fill(3);
  _pawns[1]->OnDestroyPawn(*_pawns[1], true);
  ASSERT_EQ(_row->PawnCount(), 2);
  EXPECT_EQ(_row->SlotCount(), 2);
  EXPECT_EQ(_row->PawnsOnTheBoard[1], _pawns[2]);
  EXPECT_EQ(_pawns[2]->FieldIndex, 1);
  EXPECT_EQ(*_row->HomePosition(*_pawns[2]), (Vector3{0.5f * s, 0, 0}));
}

// A pawn whose row was laid out again (another pawn came, one left) snaps
// back to its slot of now, not to the one it was first given.
TEST_F(RowFixture, APawnSnapsBackToTheSlotOfItsLastLayout) {
  const auto viewed = [this](int32_t slot) {
    auto pawn = std::make_shared<ClientPawn>();
    _pawns.push_back(pawn);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("PawnView");
    object->transform().SetParent(&_row->transform(), false);
    pawn->PawnBehavior = object->AddComponent<PawnBoardView>();
    engine::Ref<CreaturePawn> view = object->AddComponent<CreaturePawn>();
    view->SpringFollow = object->AddComponent<SpringFollow>();
    _row->AddPawnToGround(*pawn, slot);
    return view;
  };
  const engine::Ref<CreaturePawn> first = viewed(0);
  const engine::Ref<CreaturePawn> second = viewed(1);
  const auto thirdPawn = Add(2);
  _row->transform().SetPosition({1, 0, -3});
  _row->UpdatePawnPosition();
  for (const auto& [view, x] : {std::pair{first, -s}, {second, 0.0f}}) {
    view->SnapBack();
    EXPECT_EQ(view->SpringFollow->TargetPosition(), (Vector3{1 + x, 0, -3}));
  }
  // The first leaves: the second takes the front half-slot.
  _pawns[0]->OnDestroyPawn(*_pawns[0], true);
  second->SnapBack();
  EXPECT_EQ(second->SpringFollow->TargetPosition(), (Vector3{1 - 0.5f * s, 0, -3}));
}

TEST_F(RowFixture, PortraitRowsSplitAtFourPawns) {
  _monitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Portrait);
  Fill(3);
  for (const auto& p : _pawns) EXPECT_EQ(_row->HomePosition(*p)->y, 0.0f);
  Add(3);
  EXPECT_EQ(_row->HomePosition(*_pawns[0])->y, 0.0f);  // F = 0 by default
  EXPECT_EQ(_row->HomePosition(*_pawns[2])->y, -sy);
  EXPECT_EQ(_row->HomePosition(*_pawns[3])->y, -sy);
}

}  // namespace
}  // namespace Corvane
