#include "battle/board/BaseContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SharedConstants.h"
#include "app/StageTestSupport.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/CreaturePawn.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"

namespace Corvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(PawnContainerTest, DefaultGraphsAreKeyedByTheirTriggerType) {
  Corvane::Test::Stage stage;
  engine::Ref<PawnContainer> pawns = engine::GameObject::Create("Pawns")->AddComponent<PawnContainer>();
  struct Case {
    std::string_view type;
    engine::Ref<engine::Object> PawnContainer::*graph;
  };
  const std::vector<Case> cases = {
      {SharedConstants::OnPawnAttackBehaviour, &PawnContainer::OnPawnAttackGraph},
      {SharedConstants::OnPawnDefendBehaviour, &PawnContainer::OnPawnDefendGraph},
      {SharedConstants::OnSpawnBehaviour, &PawnContainer::OnPawnSpawnGraph},
      {SharedConstants::OnPawnDyingBehaviour, &PawnContainer::OnPawnDyingGraph},
      {SharedConstants::SpellwardBehaviour, &PawnContainer::SpellwardGraph},
      {SharedConstants::DebutBehaviour, &PawnContainer::DebutGraph}};
  for (const Case& c : cases) (*pawns).*c.graph = engine::GameObject::Create(std::string(c.type) + "Graph");
  engine::Routine start = pawns->AfterAppStart();
  while (start.MoveNext()) {
  }
  ASSERT_EQ(pawns->TypeToBT.size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    EXPECT_TRUE(pawns->TypeToBT.at(std::string(c.type)) == (*pawns).*c.graph);
  }
}

TEST(BaseContainerTest, BlankViewsAreCopiesOfTheirOwnClassAndMissingTemplatesMakeNothing) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> blank = engine::GameObject::Create("BlankArtifact");
  engine::Ref<ArtifactView> view = blank->AddComponent<ArtifactView>();
  engine::Ref<ArtifactContainer> artifacts =
      engine::GameObject::Create("Artifacts")->AddComponent<ArtifactContainer>();
  artifacts->_vanillaPrefab = view;
  engine::Ref<ArtifactView> made =
      artifacts->CreateVanillaArtifact({1, 2, 3}, engine::Quaternion::identity());
  ASSERT_TRUE(made);
  EXPECT_FALSE(made == view) << "a copy, not the blank view itself";
  EXPECT_EQ(made->transform().position(), (engine::Vector3{1, 2, 3}));

  // A pawn container whose blank view is an artifact makes no pawn.
  engine::Ref<PawnContainer> pawns = engine::GameObject::Create("Pawns")->AddComponent<PawnContainer>();
  pawns->_vanillaPrefab = view;
  engine::Ref<engine::GameObject> row = engine::GameObject::Create("Row");
  EXPECT_FALSE(pawns->CreateVanillaPawn({0, 0, 0}, engine::Quaternion::identity(), &row->transform()));
  pawns->_vanillaPrefab = {};
  EXPECT_FALSE(pawns->CreateVanillaPawn({0, 0, 0}, engine::Quaternion::identity(), &row->transform()));

  // Without the application's loader no template is found: the id is reported.
  EXPECT_FALSE(pawns->TryGet("StoneWarden"));
  EXPECT_FALSE(pawns->CreateObject("StoneWarden", row->transform()));
  EXPECT_EQ(row->name(), "Row") << "the parent keeps its name when nothing is made";
  EXPECT_TRUE(pawns->GetList().empty());
  EXPECT_THAT(stage.log().Texts(), Contains(HasSubstr("StoneWarden ID doesn't exist in the database.")));
}

}  // namespace
}  // namespace Corvane
