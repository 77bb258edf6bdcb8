/*
 * Exercises the container on a test stage, both before Start, when nothing is kept, and after it,
 * when stacks are prefilled. The fixture builds an inactive container, so each test can adjust
 * templates and pool sizes before calling Start, which activates it and steps the frames that
 * filling needs. Views are then taken and recycled, and the outcome is read from idle counts, from
 * references that turn false on destruction, and from the stage's log.
 */
#include "battle/board/CardContainer.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane::Test {
// A creature face that fails on its way back to the pool.
class BrokenCreature final : public CreatureCard {
 public:
  // Throws partway through NonPool::Recycle, after the view was hidden and moved but before it is
  // stored.
  void Uninitialize() override { throw std::runtime_error("view is broken"); }
};
}  // namespace Corvane::Test

ENGINE_TYPE(Corvane::Test::BrokenCreature, Corvane::CreatureCard);

namespace Corvane {
namespace {

using Test::BrokenCreature;
using CT = SharedConstants::CardType;
using Stack = CardContainer::Stack;

// A container with creature, artifact and land templates and a creature
// stack of 3.
class PoolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto g = engine::GameObject::Create("App");
    // Inactive while it is set up, so that Start does not run before the templates and sizes are
    // in place.
    g->SetActive(false);
    _container = g->AddComponent<CardContainer>();
    _container->_vanillaCreature = Template<CreatureCard>("Creature");
    _container->_vanillaArtifact = Template<ArtifactCard>("Artifact");
    _container->_vanillaLegendaryArtifact = Template<ArtifactCard>("LegendaryArtifact");
    _container->_vanillaLand = Template<LandCard>("Land");
    _container->_creaturePoolSize = 3;
    _parent = engine::GameObject::Create("Hand");
  }
  template <class T>
  static engine::Ref<CardDetail> Template(const char* name) {
    auto g = engine::GameObject::Create(name);
    // Templates are kept inactive, so a view seen active later was switched on by the container.
    g->SetActive(false);
    return g->AddComponent<T>();
  }
  void Start() {
    _container->gameObject().SetActive(true);
    // Filling ends one frame after the stacks are built; three frames leave room for startup and
    // that wait.
    _stage.Frames(3);
  }
  engine::Ref<CardDetail> Take(CT type, bool legendary = false) {
    return _container->CreateVanillaCard(type, legendary, &_parent->transform());
  }

  ::Corvane::Test::Stage _stage;
  engine::Ref<CardContainer> _container;
  // A plain object with no card on it, so taking views with it as parent logs no parent warning.
  engine::Ref<engine::GameObject> _parent;
};

// The default pool is still a plain NonPool here, so the view is a fresh clone.
TEST_F(PoolFixture, BeforeStartViewsAreMadeAndDestroyed) {
  engine::Ref<CardDetail> view = Take(CT::Creature);
  ASSERT_TRUE(view);
  EXPECT_EQ(&view->transform().parent()->gameObject(), _parent.get());
  _container->Recycle(view);
  // Ordinary destruction is deferred; the reference turns false only after a frame.
  _stage.Frame();
  EXPECT_FALSE(view);
}

TEST_F(PoolFixture, StacksAreLastInFirstOut) {
  Start();
  ASSERT_EQ(_container->DefaultPool()->Idle(Stack::Creature), 3u);
  std::vector<engine::Ref<CardDetail>> taken;
  // One more than the prefill of 3: the first three empty the stack and the fourth is cloned from
  // the template.
  for (int i = 0; i < 4; ++i) taken.push_back(Take(CT::Creature));
  EXPECT_EQ(_container->DefaultPool()->Idle(Stack::Creature), 0u);
  for (const auto& v : taken) {
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->gameObject().activeSelf());
  }
  for (const auto& v : taken) _container->Recycle(v);
  // All four are kept, the extra one included, since the prefill size sets no upper bound.
  EXPECT_EQ(_container->DefaultPool()->Idle(Stack::Creature), 4u);
  EXPECT_FALSE(taken[3]->gameObject().activeSelf());
  // The last one given back is the first handed out.
  EXPECT_EQ(Take(CT::Creature), taken[3]);
}

TEST_F(PoolFixture, RequestsRouteByTypeAndLegendaryFlag) {
  _container->_landPoolSize = 1;
  _container->_artifactPoolSize = 1;
  _container->_legendaryArtifactPoolSize = 1;
  Start();
  const auto& pool = *_container->DefaultPool();
  ASSERT_TRUE(Take(CT::Land, true));  // lands have no legendary face
  EXPECT_EQ(pool.Idle(Stack::Land), 0u);
  engine::Ref<CardDetail> legendary = Take(CT::Artifact, true);
  ASSERT_TRUE(legendary);
  EXPECT_EQ(pool.Idle(Stack::LegendaryArtifact), 0u);
  EXPECT_EQ(pool.Idle(Stack::Artifact), 1u);
  // A type outside the table: asserted, no view.
  EXPECT_FALSE(Take(static_cast<CT>(42)));
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
  // A face without a legendary identity goes back to the plain stack.
  _container->Recycle(legendary);
  // The one prefilled artifact that was never taken plus the returned view make 2.
  EXPECT_EQ(pool.Idle(Stack::Artifact), 2u);
  EXPECT_EQ(pool.Idle(Stack::LegendaryArtifact), 0u);
}

TEST_F(PoolFixture, AViewThatFailsToRecycleIsDestroyedWithAWarning) {
  // Swapped before Start so that the prefilled views are already of the failing class.
  _container->_vanillaCreature = Template<BrokenCreature>("Broken");
  Start();
  engine::Ref<CardDetail> view = Take(CT::Creature);
  ASSERT_TRUE(view);
  _container->Recycle(view);
  EXPECT_FALSE(view);  // at once
  const auto warnings = _stage.log().Messages(Tolvar::Log::Level::Warn);
  // Exactly one, which also shows that stacks without a template are passed over silently during
  // the fill.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("destroying instead. view is broken"), std::string::npos);
}

TEST_F(PoolFixture, ViewsFromNoPoolAreDestroyedAndBadParentsWarned) {
  Start();
  // Added directly and not through the container, so no pool is recorded for it.
  auto stray = engine::GameObject::Create("Stray")->AddComponent<CreatureCard>();
  _container->Recycle(stray);
  _stage.Frame();
  EXPECT_FALSE(stray);
  EXPECT_FALSE(_container->ValidateParent(nullptr));
  EXPECT_FALSE(_container->ValidateParent(&_container->transform()));
  engine::Ref<CardDetail> card = Take(CT::Creature);
  EXPECT_FALSE(_container->ValidateParent(&card->transform()));
  EXPECT_TRUE(_container->ValidateParent(&_parent->transform()));
}

TEST_F(PoolFixture, EmptyCardsArePlacedAtTheDeckSlot) {
  // The back's pool size stays 0, so the request has to clone this template.
  _container->_cardBack = Template<CreatureCard>("Back");
  Start();
  const engine::Vector3 slot{1, 2, 3};
  const engine::Quaternion rot = engine::Quaternion::Euler(0, 45, 0);
  engine::Ref<CardBehaviour> back = _container->CreateEmptyCard(slot, rot, &_parent->transform());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->transform().position(), slot);
  EXPECT_TRUE(back->transform().rotation() == rot);
}

}  // namespace
}  // namespace Corvane
