/*
 * Builds a MenuSlide hub on a test stage and checks its layout, drag results, clamping, lock and
 * snapping by name. SetUpHub creates the camera, the canvas, the hub and one scene per name in
 * kIslands, then calls SetUpIslands directly; a test needs it before it touches the hub. The
 * TracingHUDRefs on each scene root write their hooks into the fixture's trace, so the order of
 * set, enter and exit calls can be compared as strings. Drag plays one finger gesture in game time
 * through the hub's three pointer handlers.
 */
#include "ui/MenuSlide.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/HUDReferences.h"
#include "ui/HierarchyVisible.h"
#include "ui/WorldSpaceCanvasLocator.h"

namespace Corvane::Test {
// Island references that record their hooks into a shared trace.
class TracingHUDRefs : public HUDReferences {
 public:
  // Not owned; points at the fixture's vector. It is null until SetUpHub sets it after
  // AddComponent, so a hook that ran earlier would record nothing.
  std::vector<std::string>* trace = nullptr;
  std::string island;
  // Like the other two hooks, runs the base version first and then records, so the hub meets the
  // normal behaviour.
  void ReferencesSet() override {
    HUDReferences::ReferencesSet();
    if (trace) trace->push_back("set:" + island);
  }
  void OnEnterScene() override {
    HUDReferences::OnEnterScene();
    if (trace) trace->push_back("enter:" + island);
  }
  void OnExitScene() override {
    HUDReferences::OnExitScene();
    if (trace) trace->push_back("exit:" + island);
  }
  BOOST_DESCRIBE_CLASS(TracingHUDRefs, (HUDReferences), (), (), ())
};
}  // namespace Corvane::Test

// Registers the class with HUDReferences as its base, the type under which the hub keeps its
// references.
ENGINE_TYPE(Corvane::Test::TracingHUDRefs, Corvane::HUDReferences);

namespace Corvane {
namespace {

using Test::TracingHUDRefs;
// The order is the left to right layout. Hero selection gets no island index, so DeckFeed is 0,
// MainMenu 1, Teams 2 and Store 3.
const std::vector<std::string> kIslands = {"WayriderSelection", "DeckFeed", "MainMenu", "Teams", "Store"};

// The hub skips scenes that are not in the build, so each name needs an entry, such as
// Scenes/Store.scene.
Corvane::Test::Stage::Options BuildList() {
  Corvane::Test::Stage::Options options;
  for (const std::string& name : kIslands) options.buildScenes.push_back({"Scenes/" + name + ".scene", {}});
  return options;
}

// A hub over five loaded island scenes (hero selection, deck feed, main
// menu, teams, store), each with one locator and tracing references.
class MenuSlideTest : public ::testing::Test {
 protected:
  void SetUpHub(bool anonymous) {
    engine::Ref<engine::GameObject> cam = engine::GameObject::Create("Main Camera");
    camera = cam->AddComponent<engine::Camera>();
    engine::Ref<engine::GameObject> hud = engine::GameObject::Create("HUDCanvas");
    hud->AddComponent<engine::RectTransform>()->SetSizeDelta({1920, 1080});
    canvas = hud->AddComponent<engine::Canvas>();
    engine::Ref<engine::GameObject> hubObject = engine::GameObject::Create("Hub");
    // Inactive, so that Start does not begin loading scenes; the loop below provides them instead.
    hubObject->SetActive(false);
    hub = hubObject->AddComponent<MenuSlide>();
    hub->SceneNames = kIslands;
    hub->MainCamera = camera;
    hub->HUDCanvas = canvas;
    // Must be set before SetUpIslands, where it decides whether Teams becomes an island.
    hub->PlayerIsAnonymous = anonymous;
    for (const std::string& name : kIslands) {
      engine::Scene scene = engine::SceneManager::CreateScene(name);
      engine::Ref<engine::GameObject> root = engine::GameObject::Create(name + "Root");
      engine::SceneManager::MoveGameObjectToScene(*root, scene);
      root->AddComponent<WorldSpaceCanvasLocator>();
      engine::Ref<TracingHUDRefs> refs = root->AddComponent<TracingHUDRefs>();
      refs->trace = &trace;
      refs->island = name;
    }
    hub->SetUpIslands();
  }
  // Frames of 0.02 s: the frame clock caps a single long frame.
  void Drag(float pixels, float seconds) {
    // Rounded to whole frames: 0.2 s gives 10 and 0.6 s gives 30. This is the time the hub sees
    // between begin and end of the drag.
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    engine::PointerEventData ev(nullptr);
    ev.pressPosition = {1000, 500};
    ev.position = ev.pressPosition;
    hub->OnBeginDrag(ev);
    for (int i = 0; i < frames; ++i) stage.Frame(0.02f);
    ev.position = {1000 + pixels, 500};
    hub->OnDrag(ev);
    hub->OnEndDrag(ev);
  }
  float PixelsPerIsland() const { return static_cast<float>(engine::Screen::width()); }

  // Declared first, so the engine stage exists before the references below and is destroyed after
  // them.
  Corvane::Test::Stage stage{BuildList()};
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<MenuSlide> hub;
  std::vector<std::string> trace;
};

TEST_F(MenuSlideTest, SetUpWiresEveryIslandAndEntersTheMainMenu) {
  SetUpHub(false);
  // MainMenu is entered right after its own references are set, before Teams and Store are wired.
  EXPECT_EQ(trace, (std::vector<std::string>{"set:WayriderSelection", "set:DeckFeed", "set:MainMenu",
                                             "enter:MainMenu", "set:Teams", "set:Store"}));
  ASSERT_EQ(hub->IslandCount(), 4) << "hero selection is laid out but is no island";
  EXPECT_EQ(hub->CurrentScene(), "MainMenu");
  EXPECT_EQ(hub->CurrentIndex(), 1);
  EXPECT_GT(hub->WorldWidth(), 0.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f) << "the main menu stands at x = 0";
}

TEST_F(MenuSlideTest, AnAnonymousPlayerHasNoTeamsIslandAndTheGapCloses) {
  SetUpHub(true);
  ASSERT_EQ(hub->IslandCount(), 3);
  EXPECT_EQ(hub->IslandSceneName(2), "Store");
  hub->MoveTo(2);
  // Store is now index 2 and the main menu index 1, so it stands one world width from x = 0; a gap
  // left for Teams would make it two.
  EXPECT_NEAR(camera->transform().position().x, hub->WorldWidth(), 1e-3f) << "the store took the teams slot";
}

TEST_F(MenuSlideTest, DragEndsInAFlickAReleaseOrASpringBack) {
  struct Case {
    const char* what;
    int32_t from;
    float islands;  // finger travel in view widths, positive to the right
    float seconds;
    std::string island;
  };
  // Just over FlickLength (50): 60 pixels on a screen 1920 wide, as a share of the view width.
  const float flick = 60.0f / 1920.0f;
  // The times lie on both sides of FlickTime (0.4 s) and the slow drags on both sides of
  // ReleasePercentage: 0.6 of a width is 60 percent and changes the island, 0.4 is 40 and does
  // not. Index 0 and index 3 have no neighbour on the outer side.
  for (const Case& c : {
           Case{"flick left goes right", 1, -flick, 0.2f, "Teams"},
           Case{"flick right goes left", 1, flick, 0.2f, "DeckFeed"},
           Case{"49 pixels is no flick", 1, -49.0f / 1920.0f, 0.2f, "MainMenu"},
           Case{"a slow flick springs back", 1, -flick, 0.6f, "MainMenu"},
           Case{"a slow drag past half changes", 1, -0.6f, 2.0f, "Teams"},
           Case{"a slow drag short of half springs back", 1, -0.4f, 2.0f, "MainMenu"},
           Case{"a flick outwards at the first island springs back", 0, flick, 0.1f, "DeckFeed"},
           Case{"a flick outwards at the last island springs back", 3, -flick, 0.1f, "Store"},
       }) {
    SCOPED_TRACE(c.what);
    trace.clear();
    hub = {};
    SetUpHub(false);
    hub->NoLerpSnap(c.from);
    // Drops what setup and the snap recorded, leaving just the hooks of the drag.
    trace.clear();
    Drag(c.islands * PixelsPerIsland(), c.seconds);
    EXPECT_EQ(hub->CurrentScene(), c.island);
    ASSERT_EQ(trace.size(), 2u) << "every drag end runs one exit and one enter";
    EXPECT_EQ(trace[1], "enter:" + c.island);
    // The next case creates scenes with the same names, so these are unloaded and given two frames
    // to go.
    for (const std::string& name : kIslands) engine::SceneManager::UnloadSceneAsync(name);
    stage.Frames(2);
  }
}

TEST_F(MenuSlideTest, DraggingIsClampedToTheOutermostIslandsAndLocked) {
  SetUpHub(false);
  engine::PointerEventData ev(nullptr);
  ev.pressPosition = {1000, 500};
  hub->OnBeginDrag(ev);
  // Five widths to the right would take the camera far past index 0, which stands one world width
  // left of the main menu.
  ev.position = {1000 + 5 * PixelsPerIsland(), 500};
  hub->OnDrag(ev);
  EXPECT_NEAR(camera->transform().position().x, -hub->WorldWidth(), 1e-3f) << "clamped at the deck feed";

  MenuSlide::SetDisableMenuSlide(true);
  trace.clear();
  hub->SnapToMenu("Store");
  EXPECT_TRUE(trace.empty()) << "the lock blocks snapping";
  // The lock is static and would outlast this hub and this test if it stayed set.
  MenuSlide::SetDisableMenuSlide(false);
  hub->SnapToMenu("Store");
  EXPECT_EQ(hub->CurrentScene(), "Store");
  trace.clear();
  hub->SnapToMenu("Store");
  EXPECT_TRUE(trace.empty()) << "snapping to the current island does nothing";
  hub->SnapToMenu("WayriderSelect");
  EXPECT_EQ(hub->CurrentScene(), "MainMenu");
  // The main menu is index 1, which lies between 0 and 3 but not between 2 and 3.
  EXPECT_TRUE(hub->WillPassMainMenu(0, 3));
  EXPECT_FALSE(hub->WillPassMainMenu(2, 3));
}

}  // namespace
}  // namespace Corvane
