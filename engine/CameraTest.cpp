/*
 * Checks the camera's point conversions, its projection settings and the lookup of cameras through
 * the registry. The conversion tests place a camera, send points through one conversion and back,
 * or compare them with positions worked out by hand. The lookup tests change tags, enabled flags
 * and parents and watch which camera Camera::main() returns. Screen size is global state, so the
 * fixture resets it around each test, and the expected pixel values rest on the 1920 x 1080 it is
 * reset to.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/SceneSearch.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

class Cameras : public ::testing::Test, public test::KernelTest {
 protected:
  // Reset on both sides: a resolution set by an earlier test cannot leak in, and one set here
  // cannot leak out.
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }

  // Each camera gets an object of its own, made without a parent, so the order of the calls is the
  // scene order the lookup tests expect.
  Ref<Camera> MakeCamera(const std::string& name, Vector3 pos = {}, Vector3 euler = {}) {
    auto g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    g->transform().SetEulerAngles(euler);
    return g->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// One camera set-up for the round trips; with customProjection the test installs a matrix of its
// own, which overrules the orthographic flag.
struct RoundTripCase {
  const char* name;
  Vector3 pos;
  Vector3 euler;
  bool orthographic;
  Rect rect;
  bool customProjection;
};

TEST_F(Cameras, WorldScreenViewportRoundTripsKeepTheDepth) {
  const std::vector<RoundTripCase> cases = {
      {"perspective at origin", {}, {}, false, {0, 0, 1, 1}, false},
      {"perspective moved and turned", {3, -2, 7}, {20, 135, -10}, false, {0, 0, 1, 1}, false},
      {"perspective in the right half", {1, 5, -4}, {-35, 10, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}, false},
      {"orthographic turned", {-6, 2, 1}, {90, 0, 0}, true, {0, 0, 1, 1}, false},
      {"custom off-centre projection", {0, 1, -3}, {0, 30, 0}, false, {0, 0, 1, 1}, true},
  };
  // The z values are depths in world units. The last point lies outside the 0..1 range on purpose:
  // conversions do not clamp, so points off the view must survive the trip as well.
  const std::vector<Vector3> viewportPoints = {
      {0.5f, 0.5f, 1}, {0, 0, 0.3f}, {1, 1, 50}, {0.2f, 0.9f, 12.5f}, {-0.3f, 1.4f, 4}};
  for (const auto& c : cases) {
    Ref<Camera> cam = MakeCamera(c.name, c.pos, c.euler);
    cam->SetOrthographic(c.orthographic);
    cam->SetOrthographicSize(3.5f);
    cam->SetRect(c.rect);
    if (c.customProjection) {
      Matrix4x4 p = Matrix4x4::Perspective(50.0f, 1.3f, 0.5f, 200.0f);
      // Entries in the third column make the x and y offsets depend on depth, so the inverse has
      // to account for m02 and m12 and cannot just divide by m00 and m11.
      p.m02 = 0.2f;  // lens shift
      p.m12 = -0.1f;
      cam->SetProjectionMatrix(p);
    }
    for (Vector3 vp : viewportPoints) {
      const std::string what = std::string(c.name) + " at viewport (" + std::to_string(vp.x) + ", " +
                               std::to_string(vp.y) + ", " + std::to_string(vp.z) + ")";
      const Vector3 world = cam->ViewportToWorldPoint(vp);
      ExpectNear(cam->WorldToViewportPoint(world), vp, 1e-4f, what + " viewport->world->viewport");
      // The depth is the distance in front of the camera along its forward axis.
      EXPECT_NEAR(Vector3::Dot(world - cam->transform().position(), cam->transform().forward()), vp.z, 1e-4f)
          << what;

      const Vector3 screen = cam->ViewportToScreenPoint(vp);
      ExpectNear(cam->ScreenToViewportPoint(screen), vp, 1e-4f, what + " viewport->screen->viewport");
      // The tolerance grows with the unit: 1e-4 of the viewport is about 0.19 pixels across a
      // width of 1920.
      ExpectNear(cam->WorldToScreenPoint(world), screen, 1e-4f * 1920, what + " world->screen");
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-4f, what + " screen->world");
      EXPECT_FLOAT_EQ(cam->WorldToScreenPoint(world).z, cam->WorldToViewportPoint(world).z) << what;
    }
    // Removes the whole object, so each case runs with its own camera only.
    Object::DestroyImmediate(Ref<Object>(&cam->gameObject()));
  }
}

TEST_F(Cameras, FieldOfViewIsVerticalAndAspectIsPixelWidthOverHeight) {
  Ref<Camera> cam = MakeCamera("cam");
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  cam->SetRect({0, 0, 0.25f, 1});
  // A quarter of 1920 is 480, while the full height of 1080 stays.
  EXPECT_EQ(cam->pixelWidth(), 480);
  EXPECT_EQ(cam->pixelHeight(), 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 480.0f / 1080.0f);
  Screen::SetResolution(1000, 500, false);
  // The rectangle is kept as fractions, so the new screen gives 0.25 * 1000 = 250 by 500 pixels.
  EXPECT_FLOAT_EQ(cam->aspect(), 250.0f / 500.0f);
  // A refused call must leave the 1000 x 500 screen in place, as the checks below count on an
  // aspect of 2.
  EXPECT_THROW(Screen::SetResolution(0, 500, false), std::invalid_argument);
  EXPECT_THROW(cam->SetRect({0, 0, 0, 1}), std::invalid_argument);
  cam->SetRect({0, 0, 1, 1});

  // Looking along +z from the origin: the top edge of the view is fov/2 above
  // the axis, the right edge fov/2 * aspect (in tangent) beside it.
  cam->SetFieldOfView(60.0f);
  const float d = 10.0f;
  // About 5.77 at distance 10; the right edge is then twice as far out, at about 11.55.
  const float halfHeight = d * std::tan(30.0f * 3.14159265f / 180.0f);
  ExpectNear(cam->WorldToViewportPoint({0, halfHeight, d}), {0.5f, 1.0f, d}, 1e-5f, "top edge");
  ExpectNear(cam->WorldToViewportPoint({halfHeight * cam->aspect(), 0, d}), {1.0f, 0.5f, d}, 1e-5f,
             "right edge");
  // The bottom edge is viewport (0.5, 0), which is pixel (500, 0): screen y grows upwards from the
  // bottom.
  ExpectNear(cam->WorldToScreenPoint({0, -halfHeight, d}), {500.0f, 0.0f, d}, 1e-3f, "bottom edge in pixels");

  // Orthographic: orthographicSize is half the view height.
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(4.0f);
  // With size 4 and aspect 2 the view reaches 8 to the side and 4 up, at any depth.
  ExpectNear(cam->WorldToViewportPoint({8.0f, 4.0f, 3.0f}), {1.0f, 1.0f, 3.0f}, 1e-5f, "orthographic corner");
}

TEST_F(Cameras, ProjectionMatrixCanBeSetAndReset) {
  Ref<Camera> cam = MakeCamera("cam", {0, 0, 0});
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(60.0f, 1920.0f / 1080.0f, 0.3f, 1000.0f));
  const Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10.0f);
  cam->SetProjectionMatrix(custom);
  cam->SetFieldOfView(20.0f);  // ignored while the custom matrix stands
  EXPECT_EQ(cam->projectionMatrix(), custom);
  // The custom box spans -1..1, so x = y = 1 is its upper right corner whatever the screen's
  // aspect.
  ExpectNear(cam->WorldToViewportPoint({1, 1, 2}), {1, 1, 2}, 1e-5f, "through the custom matrix");
  cam->ResetProjectionMatrix();
  // The field of view set while the custom matrix stood was stored all along and shows after the
  // reset.
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(20.0f, 1920.0f / 1080.0f, 0.3f, 1000.0f));
}

TEST_F(Cameras, WorldToCameraMatrixLooksAlongMinusZ) {
  Ref<Camera> cam = MakeCamera("cam", {1, 2, 3}, {0, 90, 0});
  // Turned 90 degrees about y, the camera looks along world +x.
  const Matrix4x4 m = cam->worldToCameraMatrix();
  // The offset from the camera is (5, 0, 0), straight ahead, so it lands at z = -5.
  ExpectNear(m.MultiplyPoint3x4({6, 2, 3}), {0, 0, -5}, 1e-5f, "point ahead");
  ExpectNear(m.MultiplyPoint3x4({1, 3, 3}), {0, 1, 0}, 1e-5f, "point above");
}

TEST_F(Cameras, ScreenPointToRayStartsOnTheNearPlane) {
  Ref<Camera> cam = MakeCamera("cam", {0, 0, -10});
  const Ray centre = cam->ScreenPointToRay({960, 540, 0});
  // The near plane is 0.3 in front of the camera: -10 + 0.3 = -9.7.
  ExpectNear(centre.origin, {0, 0, -9.7f}, 1e-5f, "centre origin");
  ExpectNear(centre.direction(), {0, 0, 1}, 1e-5f, "centre direction");
  const Ray corner = cam->ScreenPointToRay({1920, 1080, 0});
  EXPECT_GT(corner.direction().x, 0.0f);
  EXPECT_GT(corner.direction().y, 0.0f);
  // The ray passes through the world point under that screen position at any depth.
  const Vector3 far = cam->ScreenToWorldPoint({1920, 1080, 40});
  // Walking the straight distance to the far point must arrive there, which holds only if the
  // ray's direction has unit length.
  ExpectNear(corner.GetPoint((far - corner.origin).magnitude()), far, 1e-3f, "through the corner");

  cam->SetOrthographic(true);
  // A corner pixel is used because in perspective its ray would slant.
  ExpectNear(cam->ScreenPointToRay({0, 0, 0}).direction(), {0, 0, 1}, 1e-5f,
             "orthographic rays run straight");
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_FALSE(Camera::main());
  Ref<Camera> ui = MakeCamera("ui");
  Ref<Camera> off = MakeCamera("off");
  off->gameObject().SetTag("MainCamera");
  off->SetEnabled(false);
  Ref<Camera> hidden = MakeCamera("hidden");
  hidden->gameObject().SetTag("MainCamera");
  hidden->gameObject().SetActive(false);
  // One camera lacks the tag, one is disabled and one sits on an inactive object, so none
  // qualifies.
  EXPECT_FALSE(Camera::main());
  Ref<Camera> world = MakeCamera("world");
  world->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), world);
  off->SetEnabled(true);
  // Enabled after "world", yet it comes first: creation order among the roots decides, not the
  // order of enabling.
  EXPECT_EQ(Camera::main(), off);

  std::vector<std::string> names;
  for (const auto& c : Camera::allCameras()) names.push_back(c->name());
  // The untagged "ui" is listed too, while "hidden" is left out because its object is inactive.
  EXPECT_EQ(names, (std::vector<std::string>{"ui", "off", "world"}));
  // Destroys the component alone; its tagged object stays behind and must not count as a camera.
  Object::DestroyImmediate(off->gameObject().GetComponent<Camera>());
  EXPECT_EQ(Camera::main(), world);
}

TEST_F(Cameras, MainAndAllCamerasAreReadFromTheRegistryWithoutSearchingTheScene) {
  // A scene of many objects; the cameras sit deep and shallow in it.
  Ref<GameObject> crowd = GameObject::Create("crowd");
  // The crowd would make any search of the scene costly; the search counter below shows that none
  // took place.
  for (int i = 0; i < 200; ++i) GameObject::Create("child")->transform().SetParent(&crowd->transform());
  Ref<Camera> deep = MakeCamera("deep");
  Ref<GameObject> holder = GameObject::Create("holder");
  deep->transform().SetParent(&holder->transform());
  Ref<Camera> later = MakeCamera("later");
  later->gameObject().SetTag("MainCamera");

  // Taken after the set-up, so that only the lookups and changes below are measured.
  const uint64_t searches = detail::SceneSearchCount();
  EXPECT_EQ(Camera::main(), later);
  // A tag set after the camera was enabled counts, and scene order decides.
  deep->gameObject().SetTag("MainCamera");
  // "deep" takes the place of its parent, and "holder" was created before "later".
  EXPECT_EQ(Camera::main(), deep);
  holder->SetActive(false);
  EXPECT_EQ(Camera::main(), later) << "a camera under an inactive parent leaves the registry";
  holder->SetActive(true);
  EXPECT_EQ(Camera::main(), deep);
  // Destroying the parent takes the camera below it along, so no stale entry may remain.
  Object::DestroyImmediate(holder);
  EXPECT_EQ(Camera::main(), later);
  later->gameObject().SetTag("Untagged");
  EXPECT_FALSE(Camera::main());
  // Losing the tag affects main() only; the camera is still enabled and listed.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Ref<Camera>>{later}));
  EXPECT_EQ(detail::SceneSearchCount(), searches) << "main() and allCameras() searched the scene";
}

}  // namespace
}  // namespace engine
