/*
 * Checks ray casts end to end, from placed objects through the collider shapes to the sorted hits.
 * The tests build small scenes along the z axis, cast mostly from the world origin, and identify a
 * hit by the name of its object. They cover which colliders take part, where each shape is struck
 * and with what normal, a collider queried by itself, templates, and NaN or infinite input.
 * Expected distances follow from the default sizes: a unit box or a sphere of radius 0.5 centred
 * at z = 5 is met at 4.5.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "engine/FieldTable.h"
#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

class RayCasts : public ::testing::Test, public test::KernelTest {
 protected:
  // The box keeps its default size, so its front face lies half a unit before z.
  static Ref<BoxCollider> BoxAt(const char* name, float z) {
    auto go = GameObject::Create(name);
    go->transform().SetPosition({0, 0, z});
    return go->AddComponent<BoxCollider>();
  }
  // An untouched RaycastHit has no collider and reads as "none", which lets the case tables
  // express a miss as a name.
  static std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->name() : "none"; }
};

// Shared by several tests; boxes placed on the z axis are met face on, with normal (0, 0, -1).
const Ray kForward({0, 0, 0}, {0, 0, 1});

TEST_F(RayCasts, ReturnTheNearestEnabledColliderOnAnActiveObjectWithinTheDistance) {
  struct Case {
    const char* what;
    void (*setUp)(BoxCollider& nearest);
    float maxDistance;
    int32_t mask;
    const char* expected;
    float distance;
  };
  const Case cases[] = {
      {"all there", [](BoxCollider&) {}, 100.0f, Physics::DefaultRaycastLayers, "near", 4.5f},
      {"nearest disabled", [](BoxCollider& c) { c.SetEnabled(false); }, 100.0f, Physics::DefaultRaycastLayers,
       "mid", 9.5f},
      {"nearest inactive", [](BoxCollider& c) { c.gameObject().SetActive(false); }, 100.0f,
       Physics::DefaultRaycastLayers, "mid", 9.5f},
      {"nearest under an inactive parent",
       [](BoxCollider& c) {
         // The box's own object stays active here; only its parent is off, so the case fails if
         // just the object's own flag is checked.
         auto parent = GameObject::Create("off");
         parent->SetActive(false);
         c.transform().SetParent(&parent->transform(), true);
       },
       100.0f, Physics::DefaultRaycastLayers, "mid", 9.5f},
      {"nearest on Ignore Raycast", [](BoxCollider& c) { c.gameObject().SetLayer(2); }, 100.0f,
       Physics::DefaultRaycastLayers, "mid", 9.5f},
      {"mask without the nearest's layer", [](BoxCollider& c) { c.gameObject().SetLayer(8); }, 100.0f,
       ~(1 << 8), "mid", 9.5f},
      {"only the nearest within reach", [](BoxCollider&) {}, 9.0f, Physics::DefaultRaycastLayers, "near",
       4.5f},
      {"nothing within reach", [](BoxCollider&) {}, 4.0f, Physics::DefaultRaycastLayers, "none", 0.0f},
      {"distance exactly reaching", [](BoxCollider&) {}, 4.5f, Physics::DefaultRaycastLayers, "near", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created out of distance order, far first, so returning the first collider in the list would
    // not pass for returning the nearest.
    auto far = BoxAt("far", 15.0f);
    auto nearest = BoxAt("near", 5.0f);
    auto mid = BoxAt("mid", 10.0f);
    c.setUp(*nearest);
    // Fresh for each case: a miss leaves hit unwritten, so a reused one would still name the
    // previous case's collider.
    RaycastHit hit;
    const bool any = Physics::Raycast(kForward, hit, c.maxDistance, c.mask);
    EXPECT_EQ(any, std::string(c.expected) != "none");
    EXPECT_EQ(NameOf(hit), c.expected);
    if (any) {
      EXPECT_FLOAT_EQ(hit.distance, c.distance);
      EXPECT_EQ(hit.point, Vector3(0, 0, c.distance));
      EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    }
    // The next case creates boxes with the same names at the same places, and leftovers would be
    // hit as well.
    for (auto* g : {&far->gameObject(), &nearest->gameObject(), &mid->gameObject()})
      DestroyImmediate(Ref<GameObject>(g));
    Frame();
  }
}

TEST_F(RayCasts, EachShapeIsHitOnItsSurfaceWithItsNormal) {
  auto sphereGo = GameObject::Create("sphere");
  sphereGo->transform().SetPosition({0, 0, 10});
  sphereGo->transform().SetLocalScale({2, 1, 1});
  // The largest axis of the scale (2, 1, 1) multiplies the radius, so the sphere spans z from 8 to
  // 12 and the front ray meets it at 8.
  sphereGo->AddComponent<SphereCollider>()->SetRadius(1.0f);  // radius 2 in the world

  auto capsuleGo = GameObject::Create("capsule");
  capsuleGo->transform().SetPosition({5, 0, 10});
  // Its side facing the sphere is at x = 5 - 0.5 = 4.5, and its top is at y = 1.
  auto capsule = capsuleGo->AddComponent<CapsuleCollider>();  // along y, height 2, radius 0.5

  auto boxGo = GameObject::Create("box");
  boxGo->transform().SetPosition({-5, 0, 10});
  boxGo->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // The long side covers z from 8 to 12, so a forward ray meets it at 8; without the turn it would
  // be met at 9.5.
  boxGo->transform().SetLocalScale({4, 1, 1});  // 4 wide along its x, which now points along -z
  boxGo->AddComponent<BoxCollider>();

  auto meshGo = GameObject::Create("mesh");
  meshGo->transform().SetPosition({10, 0, 10});
  auto mesh = Mesh::Create("m");
  // Two opposite corners are enough, since only the bounding box counts: z runs from 10 - 3 = 7 to
  // 13.
  mesh->SetVertices({{-1, -1, -3}, {1, 1, 3}});
  meshGo->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

  struct Case {
    const char* what;
    Ray ray;
    const char* expected;
    Vector3 point, normal;
  };
  // The four objects stand 5 units or more apart in x, so a ray along z or y can meet just one of
  // them. The ray along x from inside the sphere skips it and reaches the capsule. The ray at x =
  // 5.6 passes 0.6 from the capsule's axis, outside its radius of 0.5.
  const Case cases[] = {
      {"sphere, front", Ray({0, 0, 0}, {0, 0, 1}), "sphere", {0, 0, 8}, {0, 0, -1}},
      {"sphere, from above", Ray({0, 10, 10}, {0, -1, 0}), "sphere", {0, 2, 10}, {0, 1, 0}},
      {"from inside the sphere: the capsule beyond",
       Ray({0, 0, 10}, {1, 0, 0}),
       "capsule",
       {4.5f, 0, 10},
       {-1, 0, 0}},
      {"capsule, from its side", Ray({5, 0, 0}, {0, 0, 1}), "capsule", {5, 0, 9.5f}, {0, 0, -1}},
      {"capsule, top cap", Ray({5, 10, 10}, {0, -1, 0}), "capsule", {5, 1, 10}, {0, 1, 0}},
      {"capsule, past the cap", Ray({5.6f, 10, 10}, {0, -1, 0}), "none", {}, {}},
      {"turned and stretched box", Ray({-5, 0, 0}, {0, 0, 1}), "box", {-5, 0, 8}, {0, 0, -1}},
      {"mesh by its bounds", Ray({10, 0, 0}, {0, 0, 1}), "mesh", {10, 0, 7}, {0, 0, -1}},
      {"starting inside", Ray({0, 0, 10}, {0, 0, 1}), "none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    Physics::Raycast(c.ray, hit);
    EXPECT_EQ(NameOf(hit), c.expected);
    // An unexpected miss is already reported by the name check; reading the collider's transform
    // below needs a collider.
    if (hit.collider) {
      EXPECT_NEAR((hit.point - c.point).magnitude(), 0.0f, 1e-4f);
      EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0.0f, 1e-4f);
      // The ray starts at c.ray.origin, so the expected distance is derived from the expected
      // point instead of being listed again.
      EXPECT_NEAR(hit.distance, (c.point - c.ray.origin).magnitude(), 1e-4f);
      EXPECT_TRUE(hit.transform() == &hit.collider->transform());
    }
  }
  // Twice the radius across and the full height along y: the end spheres are centred at y = -0.5
  // and 0.5 and reach 0.5 further.
  EXPECT_EQ(capsule->bounds().size(), Vector3(1, 2, 1));
}

TEST_F(RayCasts, AColliderAloneIgnoresTheOthersAndTemplatesAreNeverHit) {
  auto nearest = BoxAt("near", 5.0f);
  auto farther = BoxAt("far", 10.0f);
  RaycastHit hit;
  // The near box lies on the same ray, yet a query on one collider does not let others block it.
  ASSERT_TRUE(farther->Raycast(kForward, hit, 100.0f));
  EXPECT_EQ(NameOf(hit), "far");
  // The far box's front face is at 9.5, just beyond this reach.
  EXPECT_FALSE(farther->Raycast(kForward, hit, 9.0f));
  farther->SetEnabled(false);
  EXPECT_FALSE(farther->Raycast(kForward, hit, 100.0f));

  // A tree outside every scene (a template) takes no part.
  GameObject* shape = World::Current().NewDetachedGameObject("template");
  // Placed before the near box, so a template that took part would be hit first, at 1.5, and the
  // name check below would fail.
  shape->transform().SetPosition({0, 0, 2});
  shape->AddComponent<BoxCollider>();
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(NameOf(hit), "near");
  auto copy = Instantiate(*shape);
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  // Compared by instance id, because the template and its copy could share a name.
  EXPECT_TRUE(hit.collider->gameObject().GetInstanceID() == copy->GetInstanceID())
      << "its copy in the scene is";

  // Two hits remain, the copy at 1.5 and the near box at 4.5, as the far box was disabled above.
  const auto all = Physics::RaycastAll(kForward);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);
}

// A ray or a shape with NaN in it is no hit, so it never takes a place in
// the nearest-first order; a NaN or infinite radius, height, size or centre
// is refused where it enters, with one error line naming the object and the
// field.
TEST_F(RayCasts, NaNIsNoHitAndNonFiniteShapesAreRefused) {
  const float nan = std::nanf(""), inf = INFINITY;
  for (float z : {5.0f, 10.0f, 15.0f}) {
    auto go = GameObject::Create("at " + std::to_string(static_cast<int>(z)));
    go->transform().SetPosition({0, 0, z});
    go->AddComponent<SphereCollider>();
  }
  auto lost = GameObject::Create("lost");
  // At z = 7 it sits between the first two spheres and stays for the whole test, so a NaN distance
  // let through would disturb the order checked below.
  lost->transform().SetPosition({nan, 0, 7});  // a pose gone NaN
  lost->AddComponent<SphereCollider>();
  lost->AddComponent<CapsuleCollider>();
  lost->AddComponent<BoxCollider>();

  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    // std::to_string prints six decimals, hence 4.500000 in the expected strings.
    for (const RaycastHit& h : hits) out.push_back(NameOf(h) + "@" + std::to_string(h.distance));
    return out;
  };
  // This same list must come back after each spoiling attempt, which shows that the refused value
  // changed nothing a ray can notice.
  const std::vector<std::string> all = {"at 5@4.500000", "at 10@9.500000", "at 15@14.500000"};
  EXPECT_EQ(names(Physics::RaycastAll(kForward, INFINITY, Physics::DefaultRaycastLayers)), all);
  // In turn: a NaN origin, an infinite origin, no direction, and NaN in the direction.
  for (const Ray& ray : {Ray({nan, 0, 0}, {0, 0, 1}), Ray({0, inf, 0}, {0, 0, 1}), Ray({0, 0, 0}, {0, 0, 0}),
                         Ray({0, 0, 0}, {nan, 0, 1})}) {
    SCOPED_TRACE(std::to_string(ray.origin.x) + " " + std::to_string(ray.direction().x));
    EXPECT_TRUE(Physics::RaycastAll(ray, INFINITY, Physics::DefaultRaycastLayers).empty());
  }

  struct Case {
    const char* name;
    void (*spoil)(GameObject& g);
    const char* field;
  };
  const Case cases[] = {
      {"a NaN radius by its setter",
       [](GameObject& g) { g.GetComponent<SphereCollider>()->SetRadius(std::nanf("")); }, "radius"},
      {"an infinite centre by its setter",
       [](GameObject& g) {
         g.GetComponent<SphereCollider>()->SetCenter({0, 0, INFINITY});
       },
       "center"},
      {"a NaN radius from a template",
       [](GameObject& g) {
         // The call itself succeeds; the refusal comes as the radius falling back to its default
         // 0.5, which is what the sphere had, so the distances stay the same. A failing ASSERT
         // here leaves just this lambda, not the test.
         ASSERT_TRUE(
             FieldTable::Set(*g.GetComponent<SphereCollider>(), "radius_", boost::json::value(NAN)).ok());
       },
       "radius"},
      {"an infinite box size from a template",
       [](GameObject& g) {
         auto box = g.AddComponent<BoxCollider>();
         // 1e39 is a finite double but exceeds the largest float, about 3.4e38.
         ASSERT_TRUE(
             FieldTable::Set(*box, "size_", boost::json::parse(R"({"x": 1, "y": 1e39, "z": 1})")).ok());
         EXPECT_EQ(box->size(), Vector3(1, 1, 1));
         // Left enabled, this box would add a second hit at 4.5 under the name "at 5", in this
         // case and in the later one.
         box->SetEnabled(false);
       },
       "size"},
      {"a NaN capsule height by its setter",
       [](GameObject& g) {
         auto capsule = g.AddComponent<CapsuleCollider>();
         capsule->SetHeight(std::nanf(""));
         // A setter that refuses keeps the previous value, here the default height of 2.
         EXPECT_EQ(capsule->height(), 2.0f);
         // The capsule's side would also be met at 4.5, so it must be out of the way before the
         // rays are cast.
         capsule->SetEnabled(false);
       },
       "height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exactly one line is expected per case, so lines from the earlier ones must be gone.
    log().Clear();
    // The cases share this one object, so each must leave its sphere as it was.
    auto g = GameObject::Find("at 5");
    ASSERT_TRUE(g);
    c.spoil(*g);
    EXPECT_EQ(names(Physics::RaycastAll(kForward, INFINITY, Physics::DefaultRaycastLayers)), all);
    const std::vector<std::string> lines = log().Lines();
    // An ASSERT, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'at 5'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string(c.field) + " must be a finite number"), std::string::npos)
        << lines[0];
  }
}

}  // namespace
}  // namespace engine
