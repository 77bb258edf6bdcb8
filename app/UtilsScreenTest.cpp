/*
 * Exercises the Utils helpers that lean on engine state: layers looked up by name, rectangles and
 * points projected through a camera, and files found below the data path. That state is global, so
 * the fixture resets screen and layers around each test and MakeCamera builds a new camera where
 * one is needed. The expected numbers are worked out for a 1920 by 1080 screen.
 */
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/WaitTestSupport.h"
#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "common/Utils.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Screen.h"

namespace Corvane {
namespace {

using engine::Rect;
using engine::Vector3;
using Tolvar::Log;

// Layers, cameras and the data folder under the test's control.
class UtilsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Reset();
    engine::Layers::Reset();
  }
  void TearDown() override {
    engine::Screen::Reset();
    engine::Layers::Reset();
    engine::Application::SetDataPath("");
  }
  // Neither view size nor field of view is set, so the expected values below rest on the camera's
  // defaults: a half height of 5 when orthographic and a half angle of 30 degrees in perspective.
  engine::Ref<engine::Camera> MakeCamera(Vector3 pos, Vector3 euler, bool orthographic) {
    auto g = engine::GameObject::Create("Cam");
    g->transform().SetPosition(pos);
    g->transform().SetEulerAngles(euler);
    auto cam = g->AddComponent<engine::Camera>();
    cam->SetOrthographic(orthographic);
    return cam;
  }

  Corvane::Test::LogCapture log;
  Corvane::Test::FrameStepper stepper;
};

void ExpectRectNear(Rect a, Rect b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.width, b.width, 1e-4f) << what;
  EXPECT_NEAR(a.height, b.height, 1e-4f) << what;
}

TEST_F(UtilsScreenTest, WithLayerByNameMovesTheTreeOrOneObject) {
  auto root = engine::GameObject::Create("Root");
  auto child = Utils::Under(engine::GameObject::Create("Child"), &root->transform());
  auto grandChild = Utils::Under(engine::GameObject::Create("GrandChild"), &child->transform());
  // Inactive on purpose: the walk over the tree has to reach inactive objects too.
  grandChild->SetActive(false);

  // The argument is returned, so calls can be chained around a newly made object.
  EXPECT_EQ(Utils::WithLayer(root, "UI", true), root);
  for (const auto& g : {root, child, grandChild}) EXPECT_EQ(g->layer(), 5) << g->name();

  // A component stands for its game object. With false only that object moves to layer 4, and its
  // child stays on 5.
  auto comp = child->AddComponent<engine::Camera>();
  EXPECT_EQ(Utils::WithLayer(comp, "Water", false), comp);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(child->layer(), 4);
  EXPECT_EQ(grandChild->layer(), 5);

  // Names given at run time are found like the built-in ones.
  engine::Layers::SetLayerName(12, "StackLayer");
  Utils::WithLayer(child, "StackLayer", true);
  EXPECT_EQ(grandChild->layer(), 12);

  // An unknown name logs one error and does not throw. The list is compared whole, so the calls
  // above must not have logged an error either.
  Utils::WithLayer(root, "No Such Layer", true);
  EXPECT_EQ(root->layer(), 5) << "an unknown name changes nothing";
  EXPECT_EQ(log.Messages(Log::Level::Error), std::vector<std::string>{"There is no layer named \"No Such Layer\""});
}

// The rectangle runs from the bottom left viewport corner at depth 0 to the top right one at depth
// 1, and adjusting moves it back by half its size. In perspective depth 0 is the camera itself, so
// the plain rectangle starts at (2, 1) and is about 1.026 by 0.577; adjusted, it starts at about
// (1.487, 0.711). The orthographic one already starts at the lower left of the view, so adjusting
// takes it off centre, from x of about -6.89 to -15.78.
TEST_F(UtilsScreenTest, WorldScreenRectSpansViewportCornersAtDepthsZeroAndOne) {
  const float aspect = 1920.0f / 1080.0f;
  const float tan30 = std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    const char* name;
    bool orthographic;
    bool adjust;
    Rect expected;
  } cases[] = {
      // Orthographic (size 5): the same extent at any depth, centred on the camera.
      {"orthographic", true, false, {2 - 5 * aspect, 1 - 5, 10 * aspect, 10}},
      {"orthographic adjusted", true, true, {2 - 10 * aspect, 1 - 10, 10 * aspect, 10}},
      // Perspective: corner A is the camera's own position, B the top right of the view one unit ahead.
      {"perspective", false, false, {2, 1, tan30 * aspect, tan30}},
      {"perspective adjusted", false, true, {2 - tan30 * aspect / 2, 1 - tan30 / 2, tan30 * aspect, tan30}},
  };
  for (const auto& c : cases) {
    auto cam = MakeCamera({2, 1, -10}, {}, c.orthographic);
    ExpectRectNear(Utils::GetWorldScreenRect(*cam, c.adjust), c.expected, c.name);
  }
}

TEST_F(UtilsScreenTest, IsWithinScreenCountsPartialOverlap) {
  auto cam = MakeCamera({0, 0, -10}, {}, true);  // sees x in +-8.89, y in +-5
  const auto quad = [](float x0, float y0, float x1, float y1) {
    return std::array<Vector3, 4>{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
  };
  // An empty reference selects the other reading of the corners, as screen pixels instead of world
  // positions.
  const engine::Ref<engine::Camera> none;
  struct Case {
    const char* name;
    std::array<Vector3, 4> corners;
    bool withCamera;
    bool within;
  } cases[] = {
      {"inside the camera's view", quad(-1, -1, 1, 1), true, true},
      {"partly over the right edge", quad(8, 4, 12, 9), true, true},
      {"beyond the top", quad(-1, 6, 1, 8), true, false},
      {"pixels: partly left of the screen", quad(-50, 10, 20, 40), false, true},
      {"pixels: right of the screen", quad(1930, 10, 2000, 40), false, false},
  };
  // One corner inside is enough: of the quad over the right edge only (8, 4) lies within 8.89 by
  // 5.
  for (const auto& c : cases) EXPECT_EQ(Utils::IsWithinScreen(c.corners, c.withCamera ? cam : none), c.within) << c.name;
}

TEST_F(UtilsScreenTest, KeepCameraDepthTransformsLandUnderTheTargetAtTheSourceDepth) {
  // The camera is turned on two axes, so its depth differs from world z and a helper that merely
  // copied z would fail.
  auto cam = MakeCamera({3, 4, -12}, {15, -20, 0}, false);
  const Vector3 src(1, 2, 5);
  const float srcDepth = cam->WorldToScreenPoint(src).z;

  const Vector3 fromScreen = Utils::TransformScreenPositionKeepCameraDepth(*cam, Vector3(300, 700, 99), src);
  const Vector3 s = cam->WorldToScreenPoint(fromScreen);
  // Pixel values in the hundreds carry more float rounding than the depth, hence the wider
  // tolerance.
  EXPECT_NEAR(s.x, 300, 1e-2f);
  EXPECT_NEAR(s.y, 700, 1e-2f);
  EXPECT_NEAR(s.z, srcDepth, 1e-4f) << "the target's own z is not used";

  const Vector3 target(-4, 6, 30);
  // The target is projected first and only its x and y are kept; its own depth gives way to that
  // of src.
  const Vector3 fromWorld = Utils::TransformWorldPositionKeepCameraDepth(*cam, target, src);
  const Vector3 t = cam->WorldToScreenPoint(target), w = cam->WorldToScreenPoint(fromWorld);
  EXPECT_NEAR(w.x, t.x, 1e-2f);
  EXPECT_NEAR(w.y, t.y, 1e-2f);
  EXPECT_NEAR(w.z, srcDepth, 1e-4f);
}

TEST_F(UtilsScreenTest, FilenamesAtPathMatchThePatternUnderTheDataPath) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "utils-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
  // real folder name only after this call.
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path base = tmpl;
  // Created out of order, so that the sorted result below cannot come from creation order.
  for (const char* f : {"Data/Levels/b.json", "Data/Levels/a.json", "Data/Levels/c.txt", "Data/Levels/ab.txt",
                        "DataX/only.json"}) {
    fs::create_directories((base / f).parent_path());
    std::ofstream(base / f) << "x";
  }
  // The name matches both "*.json" and "*", yet folders are left out: "*" gives the four files
  // only.
  fs::create_directories(base / "Data/Levels/sub.json");  // a folder, not a file
  engine::Application::SetDataPath((base / "Data").string());
  const std::string levels = (base / "Data/Levels").string();

  EXPECT_EQ(Utils::GetFilenamesAtPath("/Levels", "*.json"),
            (std::vector<std::string>{levels + "/a.json", levels + "/b.json"}));
  // A question mark stands for exactly one character, so ab.txt is not matched. The slash at the
  // end of the path is not doubled in the result.
  EXPECT_EQ(Utils::GetFilenamesAtPath("/Levels/", "?.txt"), (std::vector<std::string>{levels + "/c.txt"}));
  EXPECT_EQ(Utils::GetFilenamesAtPath("/Levels", "*").size(), 4u);
  // No separator is put between the data path and the relative part.
  EXPECT_EQ(Utils::GetFilenamesAtPath("X", "*"), (std::vector<std::string>{(base / "DataX").string() + "/only.json"}));
  // A missing folder is an error, not an empty list.
  EXPECT_THROW(Utils::GetFilenamesAtPath("/Missing", "*"), std::runtime_error);
  fs::remove_all(base);
}

}  // namespace
}  // namespace Corvane
