#include "battle/scene/CameraFitting.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

using Orientation = ResolutionMonitor::Orientation;
using Mode = SquareFOV::Mode;

TEST(CameraFittingTest, SquareFovKeepsTheWidthOrAFixedAspectAtEachRatio) {
  struct Case {
    Orientation orientation;
    Mode mode;
    engine::Rect trimmed;
    float fov;
  };
  const Case cases[] = {
      {Orientation::Landscape, Mode::KeepWidth, {0, 0, 1920, 1080}, 35.983f},
      {Orientation::Landscape, Mode::KeepWidth, {0, 0, 2340, 1080}, 29.842f},
      {Orientation::Landscape, Mode::KeepWidth, {0, 0, 1440, 1080}, 46.826f},
      {Orientation::Landscape, Mode::KeepHeight, {0, 0, 2340, 1080}, 35.983f},
      {Orientation::Landscape, Mode::KeepHeight, {0, 0, 1000, 1000}, 35.983f},
      {Orientation::Portrait, Mode::KeepWidth, {0, 0, 1080, 1920}, 60.0f},
      {Orientation::Any, Mode::KeepWidth, {0, 0, 1920, 1080}, 60.0f},
      {Orientation::Landscape, Mode::KeepWidth, {0, 0, 0, 1080}, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trimmed.width) + "x" + std::to_string(c.trimmed.height));
    EXPECT_NEAR(SquareFOV::FittedFov(60.0f, c.orientation, c.mode, 0.5625f, c.trimmed), c.fov, 0.01);
  }
}

TEST(CameraFittingTest, FieldOfViewTablesPickTheOrientationThenAnyThenTheFirst) {
  using Entry = VirtualCameraAdjustFOV::Entry;
  const std::vector<Entry> both{{Orientation::Portrait, 50}, {Orientation::Any, 40}};
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(both, Orientation::Portrait)->FOV, 50);
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(both, Orientation::Landscape)->FOV, 40);
  const std::vector<Entry> one{{Orientation::Portrait, 50}};
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(one, Orientation::Landscape)->FOV, 50);
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick({}, Orientation::Landscape), nullptr);
}

TEST(CameraFittingTest, CameraSetsSwitchByTimelineNameWinFirst) {
  ::Corvane::Test::Stage stage;
  auto group = engine::GameObject::Create("Cameras");
  auto child = [&](const char* name) {
    auto g = engine::GameObject::Create(name);
    g->transform().SetParent(&group->transform(), false);
    return g;
  };
  auto intro = child("Intro"), win = child("Win"), menu = child("Menu"), vcam = child("Default");
  auto brain = engine::GameObject::Create("Brain")->AddComponent<CameraBrainManager>();
  brain->virtualCameraGroup = group;
  brain->introductionCameras = {intro};
  brain->winningCameras = {win};
  brain->mainMenuVirtualCameras = {menu};
  brain->vCam = vcam;
  brain->ToggleCameras("IntroWin_Timeline");
  EXPECT_TRUE(win->activeSelf());
  EXPECT_FALSE(intro->activeSelf());
  EXPECT_FALSE(vcam->activeSelf());
  brain->ToggleCameras("Outro");
  EXPECT_TRUE(win->activeSelf()) << "no known word: nothing changes";
  EXPECT_FALSE(vcam->activeSelf());
  brain->ToggleCameras("MainMenu");
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(win->activeSelf());
  brain->ToggleTargetCameras(nullptr);
  EXPECT_TRUE(vcam->activeSelf());
  EXPECT_FALSE(menu->activeSelf());

  auto down = engine::GameObject::Create("Down")->AddComponent<RotateCameraDown>();
  EXPECT_NEAR(down->transform().localEulerAngles().x, 90.0f, 1e-3);
}

}  // namespace
}  // namespace Corvane
