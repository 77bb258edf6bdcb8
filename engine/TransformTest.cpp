/*
 * Checks the transform tree and its pose arithmetic: reparenting, sibling order, scene roots,
 * activation, conversions between spaces and the kept world matrix. Most tests build small trees
 * with Node, change them and compare poses within a tolerance, while Probe components record the
 * notifications that trace() is asked for. The tests of the kept matrix instead recompute it from
 * local values with WorldFromLocals and demand exact equality, so a stale matrix cannot pass as
 * rounding.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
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

class Transforms : public ::testing::Test, public test::KernelTest {};

void ExpectVectorNear(Vector3 a, Vector3 b, float eps, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The pose is local to parent: the object is attached first without keeping its world pose, then
// the three values are written. Scale has to be given, since an empty one would not mean 1.
Transform& Node(const std::string& name, Vector3 pos, Vector3 euler, Vector3 scale, Transform* parent = nullptr) {
  auto g = GameObject::Create(name);
  Transform& t = g->transform();
  if (parent) t.SetParent(parent, false);
  t.SetLocalPosition(pos);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  return t;
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
  // With the world pose kept, T's offset (3, 3, 3) from P is turned back by 90 degrees and halved,
  // giving local (-1.5, 1.5, 1.5) and local scale 0.5. With local values kept, (4, 5, 6) lands at
  // world (13, 12, -5).
  Transform& parent = Node("P", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
  for (bool worldStays : {true, false}) {
    Transform& t = Node("T", {4, 5, 6}, {10, 20, 30}, {1, 1, 1});
    const Vector3 worldPos = t.position();
    const Quaternion worldRot = t.rotation();
    t.SetParent(&parent, worldStays);
    if (worldStays) {
      ExpectVectorNear(t.position(), worldPos, 1e-4f, "world position kept");
      EXPECT_TRUE(t.rotation() == worldRot);
      ExpectVectorNear(t.lossyScale(), {1, 1, 1}, 1e-5f, "world scale kept");
    } else {
      ExpectVectorNear(t.localPosition(), {4, 5, 6}, 1e-6f, "local position kept");
      ExpectVectorNear(t.localScale(), {1, 1, 1}, 1e-6f);
      ExpectVectorNear(t.position(), parent.TransformPoint({4, 5, 6}), 1e-4f);
    }
  }
}

TEST_F(Transforms, NewChildrenAreLastAndTheParentHearsOfIt) {
  auto parent = GameObject::Create("P");
  // The probe is added before any child arrives, so that each of the three attachments is
  // recorded.
  parent->AddComponent<Probe>();
  std::vector<Ref<GameObject>> kids;
  for (const char* n : {"A", "B", "C"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform().SetParent(&parent->transform());
  }
  EXPECT_EQ(trace().Only("P.ChildrenChanged").size(), 3u);
  ASSERT_EQ(parent->transform().childCount(), 3);
  EXPECT_EQ(parent->transform().GetChild(2).name(), "C");
  EXPECT_THROW(parent->transform().GetChild(3), std::out_of_range);
  EXPECT_EQ(kids[1]->transform().GetSiblingIndex(), 1);

  // A, B, C becomes C, A, B with C first, then C, B, A with A last.
  kids[2]->transform().SetAsFirstSibling();
  kids[0]->transform().SetAsLastSibling();
  std::vector<std::string> order;
  for (Transform* c : parent->transform().children()) order.push_back(c->name());
  EXPECT_THAT(order, ElementsAre("C", "B", "A"));
  EXPECT_TRUE(kids[0]->transform().IsChildOf(parent->transform()));
  EXPECT_TRUE(parent->transform().IsChildOf(parent->transform()));
  EXPECT_FALSE(parent->transform().IsChildOf(kids[0]->transform()));
  EXPECT_EQ(parent->transform().Find("B"), &kids[1]->transform());
  EXPECT_EQ(parent->transform().Find("Missing"), nullptr);

  // The two sibling moves notified the parent as well, so the trace is emptied before the
  // destroyed child is counted.
  trace().Clear();
  Destroy(kids[1]);
  Frame();
  EXPECT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(trace().Only("P.ChildrenChanged").size(), 1u) << "a destroyed child leaves its parent too";
}

TEST_F(Transforms, NoParentMeansTheRootOfTheObjectsOwnScene) {
  const Scene other = SceneManager::CreateScene("Other");
  SceneManager::SetActiveScene(other);
  Transform& p = Node("P", {}, {}, {1, 1, 1});
  Transform& c = Node("C", {1, 0, 0}, {}, {1, 1, 1}, &p);
  // Another scene is made active before C is detached, so a root that went to the active scene
  // instead of the object's own would be noticed.
  SceneManager::SetActiveScene(SceneManager::GetSceneAt(0));
  c.SetParent(nullptr);
  EXPECT_EQ(c.parent(), nullptr);
  EXPECT_EQ(c.gameObject().scene(), other);
  EXPECT_EQ(other.rootCount(), 2);
  // No cycles.
  p.SetParent(&c);
  // P under C was allowed, as C had become a root. P under itself is refused, which leaves the
  // parent as it was and logs the one error expected below.
  p.SetParent(&p);
  EXPECT_EQ(p.parent(), &c);
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

TEST_F(Transforms, ReparentingIntoAnInactiveParentDeactivates) {
  auto off = GameObject::Create("Off");
  off->SetActive(false);
  auto g = GameObject::Create("G");
  // The probe is added while G is still active, so the move under Off has something to disable.
  auto p = g->AddComponent<Probe>();
  g->transform().SetParent(&off->transform());
  EXPECT_FALSE(p->isActiveAndEnabled());
  EXPECT_EQ(trace().Only("G.OnDisable").size(), 1u);
}

TEST_F(Transforms, PointsRoundTripThroughLocalSpace) {
  // Uneven scales under turned parents shear the deeper matrices, so the round trip tests a true
  // matrix inverse and not just rotation and scale undone one by one.
  Transform& a = Node("A", {1, -2, 3}, {30, 45, 60}, {2, 0.5f, 1.5f});
  Transform& b = Node("B", {-4, 0.25f, 7}, {-10, 200, 5}, {1, 3, 0.75f}, &a);
  Transform& c = Node("C", {0.1f, 0.2f, 0.3f}, {90, 0, 0}, {1, 1, 1}, &b);
  for (Vector3 x : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-5, 0.5f, 9}, Vector3{100, -50, 25}}) {
    for (Transform* t : {&a, &b, &c}) {
      const Vector3 back = t->TransformPoint(t->InverseTransformPoint(x));
      // Float error grows with the size of the numbers, so the tolerance does too: (100, -50, 25)
      // is about 115 long and gets about 1.1e-3, while points within length 1 get 1e-5.
      const float eps = 1e-5f * std::max(1.0f, x.magnitude());
      ExpectVectorNear(back, x, eps, t->name());
    }
  }
  ExpectVectorNear(c.position(), b.TransformPoint({0.1f, 0.2f, 0.3f}), 1e-4f);
  ExpectVectorNear(c.TransformDirection({0, 0, 1}), c.forward(), 1e-6f);
}

TEST_F(Transforms, EulerAnglesAreDegreesAppliedZThenXThenYAndReadInZeroTo360) {
  Transform& t = Node("T", {}, {90, 90, 0}, {1, 1, 1});
  // Pitch takes forward from (0, 0, 1) to (0, -1, 0), which the yaw about y leaves alone. Yaw
  // first would have ended at (1, 0, 0).
  ExpectVectorNear(t.forward(), {0, -1, 0}, 1e-5f, "X first, then Y");
  ExpectVectorNear(t.right(), {0, 0, -1}, 1e-5f);
  struct Case {
    Vector3 set, read;
  };
  // Angles outside the range come back wrapped by a full turn: -30 reads as 330 and 370 as 10.
  for (const Case& c : {Case{{0, -30, 0}, {0, 330, 0}}, Case{{-45, 0, 0}, {315, 0, 0}},
                        Case{{0, 0, 370}, {0, 0, 10}}, Case{{10, 20, 30}, {10, 20, 30}}}) {
    t.SetLocalEulerAngles(c.set);
    const Vector3 e = t.localEulerAngles();
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    ExpectVectorNear(e, c.read, 1e-3f);
  }
}

TEST_F(Transforms, RotateRotateAroundAndLookAt) {
  Transform& t = Node("T", {1, 0, 0}, {}, {1, 1, 1});
  // A quarter turn about y through the origin carries (1, 0, 0) to (0, 0, -1) and turns the object
  // by the same 90 degrees.
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectVectorNear(t.position(), {0, 0, -1}, 1e-5f);
  ExpectVectorNear(t.eulerAngles(), {0, 90, 0}, 1e-3f);
  t.Rotate({0, 1, 0}, -90);
  ExpectVectorNear(t.eulerAngles(), {0, 0, 0}, 1e-3f);
  // From (0, 0, -1) the target lies along (0, 0, 6), so forward is plain z.
  t.LookAt(Vector3{0, 0, 5});
  ExpectVectorNear(t.forward(), {0, 0, 1}, 1e-5f);
  t.Rotate({0, 90, 0}, Space::World);
  ExpectVectorNear(t.forward(), {1, 0, 0}, 1e-5f);
}

// The world matrix from the local poses up the chain, computed afresh.
Matrix4x4 WorldFromLocals(const Transform& t) {
  // Reads local values only, never a kept matrix, and multiplies in the same order as
  // localToWorldMatrix.
  const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? WorldFromLocals(*t.parent()) * local : local;
}

void ExpectSameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  // Exact comparison is fair here because both sides come from the same operations in the same
  // order.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(a(r, c), b(r, c)) << "row " << r << ", column " << c;
}

// A leaf's world pose is kept between questions: every change above it, to
// any pose of its chain or to the chain itself, is seen at the next one.
TEST_F(Transforms, AWorldPoseFollowsEveryChangeOfItsChain) {
  struct Case {
    const char* what;
    // False only skips the check that the matrix differs; the comparison with a fresh computation
    // still applies.
    bool moves;  // the leaf's world pose changes
    std::function<void(Transform& root, Transform& mid, Transform& other)> change;
  };
  const std::vector<Case> cases{
      {"root's local position", true,
       [](Transform& r, Transform&, Transform&) {
         r.SetLocalPosition({7, 0, -2});
       }},
      {"root's local rotation", true,
       [](Transform& r, Transform&, Transform&) { r.SetLocalRotation(Quaternion::Euler(0, 45, 10)); }},
      {"root's local scale", true,
       [](Transform& r, Transform&, Transform&) {
         r.SetLocalScale({3, 1, 2});
       }},
      {"root's local euler angles", true,
       [](Transform& r, Transform&, Transform&) {
         r.SetLocalEulerAngles({30, 0, 0});
       }},
      {"middle's world position", true,
       [](Transform&, Transform& m, Transform&) {
         m.SetPosition({-4, 2, 9});
       }},
      {"middle's world rotation", true,
       [](Transform&, Transform& m, Transform&) { m.SetRotation(Quaternion::Euler(5, 6, 7)); }},
      {"middle's local position and rotation", true,
       [](Transform&, Transform& m, Transform&) {
         m.SetLocalPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 0, 90));
       }},
      {"middle turned in its own space", true,
       [](Transform&, Transform& m, Transform&) {
         m.Rotate({0, 30, 0});
       }},
      {"middle turned about its own axis", true,
       [](Transform&, Transform& m, Transform&) {
         m.Rotate({1, 0, 0}, 20.0f);
       }},
      {"middle moved to another parent, keeping its local pose", true,
       [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
      {"middle moved to another parent, keeping its world pose", false,
       [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); }},
      {"middle moved to the scene's root", true,
       [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
      {"the other parent moved after the middle joined it", true,
       [](Transform&, Transform& m, Transform& o) {
         // The question between the two changes makes the leaf keep a matrix under its new chain;
         // moving the other parent must then reach it through the middle.
         m.SetParent(&o, false);
         (void)m.GetChild(0).localToWorldMatrix();
         o.SetLocalPosition({0, -8, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform& root = Node("Root", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform& mid = Node("Mid", {0, 1, 0}, {10, 0, 0}, {1, 1, 1}, &root);
    Transform& leaf = Node("Leaf", {0, 0, 4}, {0, 0, 20}, {0.5f, 0.5f, 0.5f}, &mid);
    Transform& other = Node("Other", {-3, 0, 0}, {0, 0, 45}, {1, 2, 1});
    // This first question fills the kept matrices of leaf, middle and root. Without it the change
    // would have nothing stale to expose.
    const Matrix4x4 before = leaf.localToWorldMatrix();
    ExpectSameMatrix(before, WorldFromLocals(leaf));
    c.change(root, mid, other);
    ExpectSameMatrix(leaf.localToWorldMatrix(), WorldFromLocals(leaf));
    if (c.moves) {
      EXPECT_FALSE(leaf.localToWorldMatrix() == before) << "the change moved the leaf";
    }
    // position() goes through the parent's matrix while the expected value uses the leaf's full
    // matrix, so rounding may differ and a tolerance is needed.
    ExpectVectorNear(leaf.position(), WorldFromLocals(leaf).MultiplyPoint3x4({}), 1e-5f);
  }
}

// A copy's tree takes the original's pose at its own place, and moving the
// copy leaves the original where it was.
TEST_F(Transforms, ACopiedTreeKeepsAWorldPoseOfItsOwn) {
  Transform& root = Node("Root", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
  Transform& leaf = Node("Leaf", {0, 0, 4}, {0, 0, 20}, {1, 1, 1}, &root);
  // Asked before copying, so the originals hold kept matrices; a copy that went on using them
  // would report the old place.
  const Matrix4x4 original = leaf.localToWorldMatrix();
  Ref<GameObject> copy = Instantiate(root.gameObject(), Vector3{5, 5, 5}, Quaternion::identity());
  Transform& copyLeaf = copy->transform().GetChild(0);
  ExpectSameMatrix(copyLeaf.localToWorldMatrix(), WorldFromLocals(copyLeaf));
  ExpectVectorNear(copy->transform().position(), {5, 5, 5}, 1e-5f);
  // The copy's leaf has a kept matrix by now, so this move must make it forgotten in the copy's
  // tree alone.
  copy->transform().SetLocalPosition({-1, 0, 0});
  ExpectSameMatrix(copyLeaf.localToWorldMatrix(), WorldFromLocals(copyLeaf));
  ExpectSameMatrix(leaf.localToWorldMatrix(), original);
}

}  // namespace
}  // namespace engine
