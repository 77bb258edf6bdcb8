/*
 * Runs whole frames on a scene with one brain-driven camera and checks which virtual camera is
 * live, where the real camera stands and its field of view. The fixture builds the camera object,
 * Make adds candidates, and the frame helpers let the brain react. Positions differ along x alone,
 * so one coordinate tells the cameras apart.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"
#include "engine/cameras/CameraBrain.h"

namespace engine {
namespace {

class VirtualCameras : public ::testing::Test, public test::KernelTest {
 protected:
  VirtualCameras() {
    auto go = GameObject::Create("main camera");
    camera_ = go->AddComponent<Camera>();
    brain_ = go->AddComponent<CameraBrain>();
  }
  // Priority and field of view are set after the component is added; the brain reads both at each
  // update, so the next frame sees them.
  Ref<VirtualCamera> Make(const char* name, int priority, Vector3 at, float fov) {
    auto go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  std::string Live() const {
    return brain_->activeVirtualCamera() ? brain_->activeVirtualCamera()->name() : "";
  }
  float X() const { return camera_->transform().position().x; }

  Ref<Camera> camera_;
  Ref<CameraBrain> brain_;
};

TEST_F(VirtualCameras, HighestPriorityWinsAndTiesGoToTheOneEnabledLast) {
  brain_->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  auto low = Make("low", 5, {1, 0, 0}, 40);
  auto high = Make("high", 20, {2, 0, 0}, 50);
  auto twin = Make("twin", 20, {3, 0, 0}, 60);
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* live;
    float x;
    float fov;
  };
  // The steps share one scene and build on each other, so their order matters: "high" is still
  // inactive when "low" rises to 30 and beats "twin" at 20.
  const Step steps[] = {
      {"the later of two equals", [] {}, "twin", 3, 60},
      {"re-enabling makes it the latest",
       [&] {
         high->SetEnabled(false);
         high->SetEnabled(true);
       },
       "high", 2, 50},
      {"a disabled camera is not live", [&] { high->gameObject().SetActive(false); }, "twin", 3, 60},
      {"priority beats order", [&] { low->priority = 30; }, "low", 1, 40},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Frame();
    EXPECT_EQ(Live(), s.live);
    EXPECT_FLOAT_EQ(X(), s.x);
    EXPECT_FLOAT_EQ(camera_->fieldOfView(), s.fov);
  }
}

TEST_F(VirtualCameras, CutSwitchesAtOnceAndEaseInOutBlendsOverItsDuration) {
  auto a = Make("a", 10, {0, 0, 0}, 40);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "the first camera is taken at once";
  brain_->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
  auto b = Make("b", 20, {10, 0, 0}, 80);
  std::vector<float> xs;
  // Five frames for a 1 s blend in quarters: the first one starts it at elapsed 0, the other four
  // advance it.
  for (int i = 0; i < 5; ++i) {
    Frame(0.25f);
    xs.push_back(X());
  }
  // Smooth step of 0, 0.25, 0.5, 0.75, 1 scaled to 10 m.
  const std::vector<float> expected = {0.0f, 1.5625f, 5.0f, 8.4375f, 10.0f};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;
  EXPECT_FALSE(brain_->isBlending());
  EXPECT_FLOAT_EQ(camera_->fieldOfView(), 80.0f);

  // The default is still a 1 s ease, so reaching x = 0 in one frame proves that the named pair was
  // used.
  brain_->customBlends.push_back({"b", "a", {CameraBlendStyle::Cut, 0.0f}});
  b->SetEnabled(false);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "the pair's own blend cuts";
  EXPECT_FLOAT_EQ(camera_->fieldOfView(), 40.0f);
}

TEST_F(VirtualCameras, ABlendInterruptedMidwayGoesOnFromWhereTheCameraIs) {
  brain_->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  Make("a", 10, {0, 0, 0}, 40);
  Frame();
  brain_->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
  auto b = Make("b", 20, {10, 0, 0}, 40);
  // One frame to start and two to advance give 0.5 s of 1 s, where the smooth step is 0.5 and x is
  // 5.
  Frames(3, 0.25f);
  const float mid = X();
  ASSERT_NEAR(mid, 5.0f, 1e-4f);
  b->SetEnabled(false);
  // Starts the blend back to "a" from x = 5 with elapsed 0, so this frame holds the position; the
  // four after it finish the blend.
  Frame(0.25f);
  EXPECT_NEAR(X(), mid, 1e-4f) << "no jump back to a";
  Frames(4, 0.25f);
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
