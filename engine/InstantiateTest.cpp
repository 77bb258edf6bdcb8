/*
 * Tests copying object trees on a small tree built by the fixture: handles into the tree must
 * point into the copy, handles out of it must stay, and the copy must wake, sleep and take its
 * pose as the form of the call asks. Probe components record their life-cycle calls in a shared
 * trace. The fixture runs one frame and then clears that trace, so it afterwards holds only what
 * the test itself causes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ComponentOps.h"
#include "engine/Event.h"
#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace engine {
namespace {

using test::Probe;
using test::trace;
using ::testing::ElementsAre;

// A record of handles, as a widget keeps a row of its sprites.
struct HolderRow {
  Ref<GameObject> on;
  std::vector<Ref<Transform>> marks;
  int index = 0;
};
BOOST_DESCRIBE_STRUCT(HolderRow, (), (on, marks, index))

// Holds handles into its own tree and out of it, also inside records.
class Holder : public Probe {
 public:
  Ref<GameObject> target;
  Ref<Holder> self;
  Ref<Transform> outside;
  std::vector<Ref<GameObject>> list;
  std::vector<HolderRow> rows;
  int value = 0;
  // Handles are redirected through the described fields, so a handle member left out of this list
  // would go on pointing into the original tree.
  BOOST_DESCRIBE_CLASS(Holder, (), (target, self, outside, list, rows, value), (), ())
};

// Not copyable (it has an event): copied through its described fields.
class WithEvent : public Behaviour {
 public:
  Event<> changed;
  int value = 0;
  Ref<GameObject> target;
  // The event is not listed, so a copy starts with a fresh one, as in a new component.
  BOOST_DESCRIBE_CLASS(WithEvent, (Behaviour), (value, target), (), ())
};

class Instantiating : public ::testing::Test, public test::KernelTest {
 protected:
  // Root (Holder) -> A (Probe) -> A1 ; Root -> Off (inactive, Probe)
  Instantiating() {
    outsideObj = GameObject::Create("Outside");
    root = GameObject::Create("Root");
    a = GameObject::Create("A");
    a->transform().SetParent(&root->transform(), false);
    a1 = GameObject::Create("A1");
    a1->transform().SetParent(&a->transform(), false);
    off = GameObject::Create("Off");
    off->transform().SetParent(&root->transform(), false);
    // Deactivated before its Probe is added; on an active object AddComponent would run Awake and
    // OnEnable at once.
    off->SetActive(false);
    off->AddComponent<Probe>();
    a->AddComponent<Probe>();
    holder = root->AddComponent<Holder>();
    holder->target = a1;
    holder->self = holder;
    holder->outside = Ref<Transform>(&outsideObj->transform());
    holder->list = {a, off, outsideObj};
    holder->rows = {{a1, {Ref<Transform>(&a->transform()), Ref<Transform>(&outsideObj->transform())}, 7},
                    {outsideObj, {}, 8}};
    // Gives Root a pose of its own, so that A's world pose differs from its local one and the pose
    // test can tell which of them was kept.
    root->transform().SetLocalPosition({1, 2, 3});
    root->transform().SetLocalEulerAngles({0, 90, 0});
    Frame();
    trace().Clear();
  }
  Ref<GameObject> outsideObj, root, a, a1, off;
  Ref<Holder> holder;
};

TEST_F(Instantiating, ReferencesIntoTheTreePointIntoTheCopy) {
  holder->value = 42;  // the copy takes the current state
  auto copy = Instantiate(root);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  auto h = copy->GetComponent<Holder>();
  ASSERT_TRUE(h);
  EXPECT_NE(h, holder);
  EXPECT_EQ(h->value, 42);
  EXPECT_EQ(h->self, h);
  // Only the root's name gets "(Clone)", so this name is the same in both trees; IsChildOf is what
  // tells the copy's A1 from the original's.
  EXPECT_EQ(h->target->name(), "A1");
  EXPECT_TRUE(h->target->transform().IsChildOf(copy->transform()));
  EXPECT_EQ(h->outside, Ref<Transform>(&outsideObj->transform())) << "outside handles are kept";
  ASSERT_EQ(h->list.size(), 3u);
  EXPECT_TRUE(h->list[0]->transform().IsChildOf(copy->transform()));
  EXPECT_TRUE(h->list[1]->transform().IsChildOf(copy->transform()));
  EXPECT_EQ(h->list[2], outsideObj);
  EXPECT_FALSE(h->list[1]->activeSelf()) << "inactive children stay inactive";
  // Records of handles are copied whole, their handles as the fields' are.
  ASSERT_EQ(h->rows.size(), 2u);
  EXPECT_EQ(h->rows[0].on->name(), "A1");
  EXPECT_TRUE(h->rows[0].on->transform().IsChildOf(copy->transform()));
  ASSERT_EQ(h->rows[0].marks.size(), 2u);
  EXPECT_TRUE(h->rows[0].marks[0]->IsChildOf(copy->transform()));
  EXPECT_EQ(h->rows[0].marks[1], Ref<Transform>(&outsideObj->transform()));
  EXPECT_EQ(h->rows[0].index, 7);
  EXPECT_EQ(h->rows[1].on, outsideObj);
  EXPECT_EQ(h->rows[1].index, 8);
  // The copy must have rows of its own: redirecting their handles must not write into the
  // original's.
  EXPECT_EQ(holder->rows[0].on, a1);
  EXPECT_TRUE(h->enabled());
  EXPECT_EQ(holder->target, a1) << "the original is untouched";
}

TEST_F(Instantiating, DisabledComponentsStayDisabledInTheCopy) {
  holder->SetEnabled(false);
  auto copy = Instantiate(holder);
  EXPECT_FALSE(copy->enabled());
  EXPECT_FALSE(copy->isActiveAndEnabled());
  EXPECT_TRUE(copy->gameObject().activeInHierarchy());
}

TEST_F(Instantiating, AnActiveCopyWakesInsideTheCallAndStartsNextFrame) {
  auto copy = Instantiate(root);
  // The root is renamed before it wakes, so its calls carry "(Clone)". A1 has no Probe and Off is
  // inactive, so neither adds an entry.
  EXPECT_THAT(trace().calls,
              ElementsAre("Root(Clone).Awake", "Root(Clone).OnEnable", "A.Awake", "A.OnEnable"));
  trace().Clear();
  Frame();
  EXPECT_EQ(trace().Only("Root(Clone).Start").size(), 1u);
}

// Off is itself a child of Root, so this also puts a copy under a part of its own original. The
// copy's own flag stays true; it sleeps only because Off is inactive, and wakes once Off is
// activated.
TEST_F(Instantiating, UnderAnInactiveParentTheCopyStaysAsleep) {
  auto copy = Instantiate(root, &off->transform());
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_TRUE(trace().calls.empty());
  off->SetActive(true);
  EXPECT_EQ(trace().Only("Root(Clone).Awake").size(), 1u);
}

TEST_F(Instantiating, PoseFollowsTheFormOfTheCall) {
  auto parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  // (t, parent): local pose kept under the parent.
  auto underParent = Instantiate(a, &parent->transform());
  EXPECT_EQ(underParent->transform().parent(), &parent->transform());
  EXPECT_TRUE(underParent->transform().localPosition() == a->transform().localPosition());
  // (t, parent, true): world pose kept.
  auto worldKept = Instantiate(a, &parent->transform(), true);
  EXPECT_TRUE(worldKept->transform().position() == a->transform().position());
  // (t, pos, rot, parent): world pose set.
  const Quaternion rot = Quaternion::Euler(0, 45, 0);
  // The position is a world one: under a parent at (10, 0, 0) with scale 2, the local position has
  // to become (-2.5, 3, 3.5) to give (5, 6, 7).
  auto placed = Instantiate(*a, Vector3{5, 6, 7}, rot, &parent->transform());
  EXPECT_TRUE(placed->transform().position() == Vector3(5, 6, 7));
  EXPECT_TRUE(placed->transform().rotation() == rot);
  // (t): a root of the active scene at the original's world pose.
  auto loose = Instantiate(a);
  EXPECT_EQ(loose->transform().parent(), nullptr);
  EXPECT_EQ(loose->scene(), SceneManager::GetActiveScene());
  EXPECT_TRUE(loose->transform().position() == a->transform().position());
}

TEST_F(Instantiating, ComponentTemplatesReturnTheCopysComponent) {
  auto copyOfProbe = Instantiate(a->GetComponent<Probe>(), &root->transform());
  ASSERT_TRUE(copyOfProbe);
  EXPECT_EQ(copyOfProbe->name(), "A(Clone)");
  EXPECT_NE(copyOfProbe, a->GetComponent<Probe>());
  EXPECT_EQ(copyOfProbe->transform().parent(), &root->transform());
  // The component form copies the whole object tree, so A1 comes along as the one child.
  EXPECT_EQ(copyOfProbe->transform().childCount(), 1);
}

TEST_F(Instantiating, ComponentsWithoutACopyConstructorAreCopiedThroughTheirFields) {
  auto g = GameObject::Create("E");
  auto w = g->AddComponent<WithEvent>();
  w->value = 7;
  w->target = g;
  auto copy = Instantiate(w);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->value, 7);
  EXPECT_EQ(copy->target, Ref<GameObject>(&copy->gameObject()));
  // CloneTree logs an error for a component it has to leave out, so a count of zero shows that
  // this one was copied.
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(Instantiating, DestroyedTemplatesCannotBeCopied) {
  DestroyImmediate(root);
  // The handle form dereferences its argument first, so the throw comes before any object is made.
  EXPECT_THROW(Instantiate(root), MissingReferenceError);
}

}  // namespace
}  // namespace engine
