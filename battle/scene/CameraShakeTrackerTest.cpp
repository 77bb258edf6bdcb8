/*
 * Runs shakes on a stage stepped at a fixed frame time and compares camera positions with their
 * known rest points. A seeded random generator makes the offsets repeatable, so the tests can set
 * bounds on how large they get. A shake takes its first step inside Start, before another frame
 * runs, and the checks count on that. The last test covers only the lookup of shake presets.
 */
#include "battle/scene/CameraShakeTracker.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/CameraShakePreset.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"

namespace Corvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tracker on a host with two enrolled cameras at rest.
struct Shake {
  ::Corvane::Test::Stage stage;
  // Must be declared before the cameras: members are initialised in order, and Camera() registers
  // with this tracker.
  engine::Ref<CameraShakeTracker> tracker =
      engine::GameObject::Create("App")->AddComponent<CameraShakeTracker>();
  engine::Ref<CameraProxy> a = Camera("A", {1, 2, 3});
  engine::Ref<CameraProxy> b = Camera("B", {-5, 0, 10});

  Shake() { engine::Random::InitState(7); }
  engine::Ref<CameraProxy> Camera(const char* name, engine::Vector3 at) {
    auto cam = engine::GameObject::Create(name)->AddComponent<CameraProxy>();
    cam->transform().SetPosition(at);
    tracker->RegisterCamera(cam, at);
    return cam;
  }
  engine::RoutineHandle Start(float intensity, float duration) {
    return tracker->StartCoroutine(tracker->ShakeCameras(intensity, duration));
  }
};

TEST(CameraShakeTrackerTest, OffsetsHoldThenFadeAndEveryCameraReturnsToRest) {
  Shake s;
  s.stage.Frame(kFrame);
  engine::RoutineHandle h = s.Start(0.5f, 1.0f);
  float largestEarly = 0.0f, largestLate = 0.0f;
  // One second is about 60 frames; the limit of 200 only stops a shake that never ends.
  for (int frame = 1; h.running() && frame < 200; ++frame) {
    const engine::Vector3 p = s.a->transform().position();
    const float off = std::max(std::abs(p.x - 1), std::abs(p.y - 2));
    EXPECT_LE(off, 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 3);
    const engine::Vector3 q = s.b->transform().position();
    // Subtracting each rest x, 1 and -5, leaves the bare offsets, which must match.
    EXPECT_NEAR(q.x + 5, p.x - 1, 1e-5) << "one offset for every camera";
    const float t = static_cast<float>(frame) * kFrame;
    if (t < 0.75f) largestEarly = std::max(largestEarly, off);
    // Past 0.95 s the fade is above 0.95 * 4 - 3 = 0.8, so the offset stays under 0.2 * 0.5 = 0.1.
    if (t > 0.95f) largestLate = std::max(largestLate, off);
    s.stage.Frame(kFrame);
  }
  EXPECT_FALSE(h.running());
  EXPECT_GT(largestEarly, 0.3f);
  EXPECT_LT(largestLate, 0.1f);
  EXPECT_EQ(s.a->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(s.b->transform().position(), engine::Vector3(-5, 0, 10));
}

TEST(CameraShakeTrackerTest, ZeroDurationLateCamerasAndDestroyedOnes) {
  Shake s;
  s.stage.Frame(kFrame);
  engine::RoutineHandle h = s.Start(1.0f, 0.0f);
  EXPECT_FALSE(h.running()) << "ends in the frame it starts";
  EXPECT_EQ(s.a->transform().position(), engine::Vector3(1, 2, 3));

  s.tracker->RegisterCamera(s.a, {9, 9, 9});
  h = s.Start(1.0f, 0.5f);
  // Enrolled after Start has copied the list, so this shake must leave it alone.
  auto late = s.Camera("Late", {0, 0, 0});
  // Destroyed without being unregistered: the shake still holds its reference and has to skip it
  // on each step and in the restore.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&s.b->gameObject()));
  s.stage.Frames(5, kFrame);
  EXPECT_EQ(late->transform().position(), engine::Vector3(0, 0, 0)) << "not in the snapshot";
  // With the five before, 45 frames make 0.75 s, past the 0.5 s duration.
  s.stage.Frames(40, kFrame);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(s.a->transform().position(), engine::Vector3(1, 2, 3)) << "keeps its first rest position";
}

TEST(CameraShakeTrackerTest, TheFirstPresetOfANameWins) {
  using Type = GameConstants::ShakeType;
  const std::vector<CameraShakePreset> presets{
      {0.2f, 0.1f, Type::Small}, {0.5f, 0.7f, Type::Large}, {0.9f, 0.9f, Type::Large}};
  // The second number of a preset is its intensity: the first Large entry gives 0.7, the later one
  // would give 0.9.
  EXPECT_FLOAT_EQ(CameraShakePreset::Find(presets, Type::Large)->Intensity, 0.7f);
  EXPECT_EQ(CameraShakePreset::Find(presets, Type::Medium), nullptr);
}

}  // namespace
}  // namespace Corvane
