/*
 * Checks where cards and artifacts are placed: the grid's slot positions, the artifact row's two
 * places, and a revealed card whose index lies outside the grid. The grid test works on plain
 * numbers, while the other two build game objects and read the stage's log. Refused or misplaced
 * items must leave exactly the expected log entries, so the message counts matter as much as the
 * positions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/DisplayMultipleCardLayout.h"
#include "battle/board/LayoutSpacing.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MultipleCardGridTest, RowsFillFromTheTopAndTheLastSitsAtTheOffset) {
  const float sx = 1.5f, sy = 2.0f, o = 0.5f;
  struct Case {
    int n, columns;
    bool tall;
    // Expected positions in fill order, left to right and then down, ending with the lowest row at
    // the offset.
    std::vector<Vector2> slots;
  } cases[] = {
      {5, 2, false, {{-0.75f, o + 2 * sy}, {0.75f, o + 2 * sy}, {-0.75f, o + sy}, {0.75f, o + sy}, {0, o}}},
      {7,
       3,
       false,
       {{-sx, o + 2 * sy},
        {0, o + 2 * sy},
        {sx, o + 2 * sy},
        {-sx, o + sy},
        {0, o + sy},
        {sx, o + sy},
        {0, o}}},
      {3, 3, true, {{-0.85f * sx, o}, {0, o}, {0.85f * sx, o}}},
      {0, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    MultipleCardLayoutSpacing grid;
    grid.TallScreen = c.tall;
    grid.Setup({sx, sy}, o, c.columns);
    const auto slots = grid.Positions(c.n, false);
    // Stops the test on a size mismatch, so the loop below cannot index past the shorter list.
    ASSERT_EQ(slots.size(), c.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_FLOAT_EQ(slots[i].x, c.slots[i].x);
      EXPECT_FLOAT_EQ(slots[i].y, c.slots[i].y);
    }
  }
}

TEST(ArtifactRowTest, TwoSlotsInArrivalOrderAndTheSecondMovesUp) {
  ::Corvane::Test::Stage stage;
  auto row = engine::GameObject::Create("Artifacts")->AddComponent<PlayerArtifacts>();
  EXPECT_EQ(row->CenterOfArtifactBoard(), Vector3::zero());  // no slots: asserted
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
  auto slot0 = engine::GameObject::Create("Slot0");
  slot0->transform().SetPosition({-1, 0, 0});
  row->ArtifactTransforms = {&slot0->transform()};
  EXPECT_EQ(row->CenterOfArtifactBoard(), (Vector3{-1, 0, 0}));  // one slot: that slot
  auto slot1 = engine::GameObject::Create("Slot1");
  slot1->transform().SetPosition({3, 0, 0});
  row->ArtifactTransforms.push_back(&slot1->transform());
  // The midpoint of x -1 and x 3 is 1.
  EXPECT_EQ(row->CenterOfArtifactBoard(), (Vector3{1, 0, 0}));

  std::vector<std::shared_ptr<ClientArtifact>> artifacts;
  // Ids 40, 41 and 42 arrive in turn; the first two fill the row, so only 42 is refused.
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_shared<ClientArtifact>();
    a->SetLivingID(40 + i);
    artifacts.push_back(a);
    row->AddArtifactToGround(*a);
  }
  row->AddArtifactToGround(*artifacts[2]);         // offered again
  row->AddArtifactToGround(*artifacts[1]);         // one of the full row's own, offered again: no word
  ASSERT_EQ(row->ArtifactsOnTheBoard.size(), 2u);  // the third is turned away, said once
  // The whole list is compared, so a second warning for 42, or one for 41, would fail here.
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Warn),
            std::vector<std::string>{"The artifact row is full; artifact 42 gets no place"});
  EXPECT_EQ(row->ArtifactsOnTheBoard[1], artifacts[1]);
  // Raises the artifact's own event, to which the row subscribed when it took the artifact in.
  artifacts[0]->OnDestroyArtifact(*artifacts[0]);
  ASSERT_EQ(row->ArtifactsOnTheBoard.size(), 1u);
  EXPECT_EQ(row->ArtifactsOnTheBoard[0], artifacts[1]);  // moved up to slot 0
}

TEST(RevealedCardsTest, ACardPastTheGridKeepsItsPlaceAndIsStillListed) {
  ::Corvane::Test::Stage stage;
  auto display = engine::GameObject::Create("Display")->AddComponent<DisplayMultipleCardLayout>();
  display->SetLayout(2, true);
  auto first = std::make_shared<ClientCard>();
  auto firstView = engine::GameObject::Create("A")->AddComponent<CardBehaviour>();
  display->AddCard(first, firstView, 0, 2);
  EXPECT_EQ(firstView->transform().position(), (Vector3{-0.75f, 1.5f, 0}));
  auto stray = std::make_shared<ClientCard>();
  auto strayView = engine::GameObject::Create("B")->AddComponent<CardBehaviour>();
  strayView->transform().SetPosition({7, 7, 7});
  // Index 5 of 2 has no slot: the view stays at (7, 7, 7) and one warning is logged, but the card
  // still joins the list as its second entry.
  display->AddCard(stray, strayView, 5, 2);  // past the two slots
  ASSERT_EQ(display->CardsInSlots().size(), 2u);
  EXPECT_EQ(display->CardsInSlots()[1], stray);
  EXPECT_EQ(strayView->transform().position(), (Vector3{7, 7, 7}));
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Warn).size(), 1u);
}

}  // namespace
}  // namespace Corvane
