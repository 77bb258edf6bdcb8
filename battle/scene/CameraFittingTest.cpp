/*
 * Checks that camera framing follows the screen, from plain arithmetic up to a running scene. The
 * first two tests call static functions and need no scene; the third switches camera objects on a
 * bare stage; the last runs the components on a camera under an application. Its fixture lets the
 * application finish its start routines and hands it a screen monitor before the test body builds
 * the camera.
 */
#include "battle/scene/CameraFitting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "common/StartUpPreferences.h"
#include "common/UIPreferences.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane {
namespace {

using Orientation = ResolutionMonitor::Orientation;
using Mode = SquareFOV::Mode;

// For a portrait field of view of 60 degrees, tan(30) is 0.5774. At 1920x1080 KeepWidth scales
// that by 1080 / 1920 = 0.5625 to 0.3248, and twice its arctangent is 35.983; at 1440x1080 the
// factor 0.75 gives 46.826. KeepHeight takes the passed 0.5625 whatever the area, so 2340x1080 and
// 1000x1000 give the same angle.
TEST(CameraFittingTest, SquareFovKeepsTheWidthOrAFixedAspectAtEachRatio) {
  struct Case {
    Orientation orientation;
    Mode mode;
    engine::Rect trimmed;
    float fov;
  };
  // The last three rows expect the authored 60 back: portrait, Any, and a trimmed width of 0, for
  // which height / width has no value.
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
  // Any stands second, so the Landscape lookup shows that an Any entry is preferred to the first
  // one: 40, not 50.
  const std::vector<Entry> both{{Orientation::Portrait, 50}, {Orientation::Any, 40}};
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(both, Orientation::Portrait)->FOV, 50);
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(both, Orientation::Landscape)->FOV, 40);
  const std::vector<Entry> one{{Orientation::Portrait, 50}};
  EXPECT_EQ(VirtualCameraAdjustFOV::Pick(one, Orientation::Landscape)->FOV, 50);
  // An empty table gives a null entry, so a caller has to test the result before reading FOV.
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
  // All four start active, so each check for an inactive camera proves that a toggle switched it
  // off.
  auto intro = child("Intro"), win = child("Win"), menu = child("Menu"), vcam = child("Default");
  auto brain = engine::GameObject::Create("Brain")->AddComponent<CameraBrainManager>();
  brain->virtualCameraGroup = group;
  brain->introductionCameras = {intro};
  brain->winningCameras = {win};
  brain->mainMenuVirtualCameras = {menu};
  brain->vCam = vcam;
  // The name holds both "Intro" and "Win", which makes the order of the word tests visible: only
  // the winning set may come on.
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
  // A null set stands for no special cameras: the default one comes back and the menu set goes
  // off.
  brain->ToggleTargetCameras(nullptr);
  EXPECT_TRUE(vcam->activeSelf());
  EXPECT_FALSE(menu->activeSelf());

  auto down = engine::GameObject::Create("Down")->AddComponent<RotateCameraDown>();
  // Read without running a frame, so the rotation has to be in place as soon as the component is
  // added.
  EXPECT_NEAR(down->transform().localEulerAngles().x, 90.0f, 1e-3);
}

// The arena's main camera as the battle scene builds it: under a root made
// asleep and woken once its references are set, with the application's
// screen watcher and a device model the start-up tuning lists.
class ArenaCameraTest : public ::Corvane::Test::WidgetTest {
 protected:
  // The device model is engine-wide state: the old value is kept here and put back by the
  // destructor, so that later tests don't run as the listed phone.
  ArenaCameraTest() : _model(engine::SystemInfo::deviceModel()) {
    engine::SystemInfo::SetDeviceModel("Test Phone 9");
    auto ui = engine::DataAsset::CreateInstance<UIPreferences>();
    ui->SetName("UIPreferences");
    auto startUp = engine::DataAsset::CreateInstance<StartUpPreferences>();
    startUp->SetName("StartUpPreferences");
    startUp->UseFOVAdjuster = true;
    // The device is second in the list, so matching the first entry alone would miss it.
    startUp->FOVAdjusterDeviceList = {"Other Phone", "Test Phone 9"};
    startUp->IdealAspectRatio = {9.0f, 16.0f};
    app = ::Corvane::Test::AddGameApp({ui, startUp});
    // The start routines need frames to advance; the cap of ten keeps a stuck start from hanging
    // the test.
    for (int i = 0; i < 10 && !app->HasFinishedStartRoutines(); ++i) Frame();
    monitor = engine::GameObject::Create("Monitor")->AddComponent<ResolutionMonitor>();
    app->ResolutionMonitor = monitor;
    monitor->ComputeValues(1080, 1920);
  }
  ~ArenaCameraTest() override { engine::SystemInfo::SetDeviceModel(_model); }

  std::vector<std::string> RoutineErrors() const {
    std::vector<std::string> out;
    for (const std::string& line : Lines(engine::LogType::Error))
      if (line.find("routine") != std::string::npos) out.push_back(line);
    return out;
  }

  engine::Ref<CorvaneApp> app;
  engine::Ref<ResolutionMonitor> monitor;

 private:
  std::string _model;
};

TEST_F(ArenaCameraTest, AMainCameraBuiltAsleepKeepsToTheTrimmedScreenAndIsCorrectedOnceForItsDevice) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Arena");
  // With the root inactive, the camera's field of view and rect are set before the components
  // wake, so the ideal angle they take is the 60 set below.
  root->SetActive(false);
  engine::Ref<engine::GameObject> eye = engine::GameObject::Create("MainCam");
  eye->transform().SetParent(&root->transform(), false);
  engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60.0f);
  // A rect unlike the monitor's, so the later equality can only come from the limiter writing it.
  camera->SetRect({0.25f, 0.25f, 0.5f, 0.5f});
  eye->AddComponent<LimitCameraAspect>();
  engine::Ref<CameraFOVAdjuster> adjuster = eye->AddComponent<CameraFOVAdjuster>();
  root->SetActive(true);
  Frames(3);

  EXPECT_THAT(RoutineErrors(), ::testing::IsEmpty()) << "both start their routines once awake and enabled";
  EXPECT_EQ(camera->rect(), monitor->ClipRect());
  EXPECT_FLOAT_EQ(adjuster->IdealFov(), 60.0f);
  // The ideal aspect is 9:16, so the divisor is aspect * 16 / 9. An aspect of 0.5625 would leave
  // 60, one of 0.75 would give 60 / 1.3333 = 45. The aspect is read after the frames have run,
  // when the rect is already confined.
  const float corrected = 60.0f / (camera->aspect() * 16.0f / 9.0f);
  EXPECT_NEAR(camera->fieldOfView(), corrected, 1e-3f);

  // Off and on again: the correction is not applied a second time, the
  // screen watcher still confines the camera.
  root->SetActive(false);
  root->SetActive(true);
  Frames(2);
  EXPECT_NEAR(camera->fieldOfView(), corrected, 1e-3f);
  // Moved away by hand, so the monitor's notice must reach a subscription that outlived the
  // disabling.
  camera->SetRect({0.0f, 0.0f, 0.3f, 0.3f});
  monitor->OnDimensionsChanged();
  EXPECT_EQ(camera->rect(), monitor->ClipRect());
  EXPECT_THAT(RoutineErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Corvane
