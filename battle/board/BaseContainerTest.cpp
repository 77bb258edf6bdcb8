/*
 * Checks the containers on a staged scene. The first test follows the default graphs from the
 * container's fields through AfterAppStart and the application into the table found by interface.
 * The others need no application: they show that blank views are true copies of their own class,
 * that a template that cannot be found makes nothing and is reported, and that a copy takes on the
 * battle scene's visibility at the moment it is made.
 */
#include "battle/board/BaseContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/LandBehaviour.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "common/DynamicRef.h"
#include "common/GraphNames.h"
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
    // A pointer to member lets one table both fill the fields and check them afterwards.
    engine::Ref<engine::Object> PawnContainer::*graph;
  };
  const std::vector<Case> cases = {
      {SharedConstants::OnPawnAttackBehaviour, &PawnContainer::OnPawnAttackGraph},
      {SharedConstants::OnPawnDefendBehaviour, &PawnContainer::OnPawnDefendGraph},
      {SharedConstants::OnSpawnBehaviour, &PawnContainer::OnPawnSpawnGraph},
      {SharedConstants::OnPawnDyingBehaviour, &PawnContainer::OnPawnDyingGraph},
      {SharedConstants::SpellwardBehaviour, &PawnContainer::SpellwardGraph},
      {SharedConstants::DebutBehaviour, &PawnContainer::DebutGraph}};
  // Each field gets an object of its own, so a graph stored under the wrong key is noticed by
  // identity.
  for (const Case& c : cases) (*pawns).*c.graph = engine::GameObject::Create(std::string(c.type) + "Graph");
  engine::Routine start = pawns->AfterAppStart();
  // Stepped by hand to its end, since there is no application yet that could run it.
  while (start.MoveNext()) {
  }
  // Equal sizes rule out extra entries and two triggers under one key, which the lookups below
  // would not notice.
  ASSERT_EQ(pawns->TypeToBT.size(), cases.size());
  // The application hands the table to the battle state.
  engine::Ref<CorvaneApp> app =
      ::Corvane::Test::AddGameApp({}, [&](CorvaneApp& a) { a.PawnContainer = pawns; });
  // Asked for by interface, so the check goes through what the application registered and not
  // through pawns directly.
  const std::shared_ptr<IPawnDefaultGraphs> table = DynamicRef<>::FindShared<IPawnDefaultGraphs>();
  ASSERT_TRUE(table);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    EXPECT_TRUE(pawns->TypeToBT.at(std::string(c.type)) == (*pawns).*c.graph);
    EXPECT_EQ(table->DefaultGraph(c.type), ((*pawns).*c.graph).get());
  }
  EXPECT_EQ(table->DefaultGraph("IntroVOBehaviour"), std::nullopt) << "the heroes' default is not a pawn's";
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
  // The report comes from the assertion in CreateObject, which logs its text and lets the test go
  // on.
  EXPECT_THAT(stage.log().Texts(), Contains(HasSubstr("StoneWarden ID doesn't exist in the database.")));
}

TEST(BaseContainerTest, ViewsMadeWhileTheBattleSceneIsHiddenComeUpHiddenAndShowWithIt) {
  Corvane::Test::Stage stage;
  // A blank land view with a child and an inactive grandchild.
  engine::Ref<engine::GameObject> blank = engine::GameObject::Create("BlankLand");
  engine::Ref<LandBehaviour> land = blank->AddComponent<LandBehaviour>();
  engine::Ref<engine::GameObject> frame = engine::GameObject::Create("Frame");
  frame->transform().SetParent(&blank->transform(), false);
  engine::Ref<engine::GameObject> glow = engine::GameObject::Create("Glow");
  glow->transform().SetParent(&frame->transform(), false);
  // A walk that skipped inactive objects would leave this one on its own layer while the scene is
  // hidden, and the check for H, H, H would fail.
  glow->SetActive(false);
  // The root alone gets layer 4 and its children stay on 0. Showing the view again therefore has
  // to give each object its own layer back: the root's layer for the whole tree would read 4, 4, 4
  // and not 4, 0, 0.
  blank->SetLayer(4);
  engine::Ref<LandContainer> lands = engine::GameObject::Create("Lands")->AddComponent<LandContainer>();
  lands->_vanillaPrefab = land;
  engine::Ref<engine::GameObject> place = engine::GameObject::Create("LandPlacement");
  // Lists the layers of the whole view, inactive objects included, with the view's own object
  // first: here the land, its frame and its glow.
  const auto layers = [](const engine::Ref<LandBehaviour>& view) {
    std::vector<int32_t> out;
    for (const engine::Ref<engine::Transform>& t :
         view->gameObject().GetComponentsInChildren<engine::Transform>(true))
      out.push_back(t->gameObject().layer());
    return out;
  };
  constexpr int32_t H = BattleSceneUIEnabler::HiddenLayer;

  // With no registry, or a shown scene, a copy keeps its look.
  engine::Ref<LandBehaviour> plain =
      lands->CreateVanillaLand({0, 1, 0}, engine::Quaternion::identity(), &place->transform());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->transform().parent(), &place->transform());
  EXPECT_EQ(layers(plain), (std::vector<int32_t>{4, 0, 0}));

  engine::Ref<BattleSceneUIEnabler> registry =
      engine::GameObject::Create("Enabler")->AddComponent<BattleSceneUIEnabler>();
  // Hidden before the copy is made, so the copy has to pick the state up as it is created. The
  // earlier copy is not touched by this call, as the check on plain shows.
  registry->SetVisible(false);
  engine::Ref<LandBehaviour> hidden =
      lands->CreateVanillaLand({0, 1, 0}, engine::Quaternion::identity(), &place->transform());
  ASSERT_TRUE(hidden);
  EXPECT_EQ(layers(hidden), (std::vector<int32_t>{H, H, H})) << "the inactive grandchild too";
  EXPECT_EQ(layers(plain), (std::vector<int32_t>{4, 0, 0})) << "only the new copy";
  registry->SetVisible(true);
  EXPECT_EQ(layers(hidden), (std::vector<int32_t>{4, 0, 0})) << "shown as it was made";
  // The flag is static, so it is put back for later tests.
  BattleSceneUIEnabler::Visible() = true;
}

}  // namespace
}  // namespace Corvane
