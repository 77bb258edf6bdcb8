/*
 * Tests of the click widgets and of ScaleOnClick against an application booted by the harness. The
 * fixture's Start() has to come first in each test, since it boots the application and, by
 * default, waits for its start routines and sets short button curves. The tests then mostly call
 * the pointer handlers directly with a shared event object and step frames to let time pass; only
 * the hiding test goes through the input driver. Frame counts are chosen for steps of 0.02 s.
 */
#include "app/ClickWidgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/ResolutionMonitor.h"
#include "app/ScaleOnClick.h"
#include "common/OrientationTweaker.h"
#include "common/Preferences.h"
#include "common/SKUTweaker.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "tools/gateway/GatewayServer.h"

namespace Corvane::Test {
namespace {

using ::testing::ElementsAre;

// The client's start scene (it carries the UI preferences) and a pointer.
class Widgets : public ::testing::Test {
 protected:
  // With false the application is left in the middle of its start routines, and the curves are not
  // set.
  void Start(bool waitForStart = true) {
    h.setup.clientStartup = true;
    // Points the client at this machine, where the harness's scripted gateway answers.
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (waitForStart) {
      h.BootAndStart({"Startup", "LoadScreen", "HUD"});
      ASSERT_TRUE(h.App() && h.App()->HasFinishedStartRoutines());
      Curves();
    } else {
      h.Boot({"Startup", "LoadScreen", "HUD"});
      // The server's texts take long: the start routines are still running.
      auto slow = gateway::ScriptedReply::Json(R"({"Locale":"en_US","LocMap":{}})");
      // Long against the few frames the test steps, so the start cannot finish in the meantime.
      slow.delay = std::chrono::milliseconds(3000);
      h.gateway->Script("/locs/en_US", slow);
      // Loaded only after the slow reply is scripted, so the start meets the delay.
      engine::SceneManager::LoadScene(0);
    }
  }
  // Shrink to half in 0.1 s, grow back to the full size in 0.1 s.
  void Curves() {
    engine::Ref<UIPreferences> ui = h.App()->Preferences->GetPreference<UIPreferences>();
    ASSERT_TRUE(ui);
    // The shrink ends at 0.5, where the growth curve begins, so the scale does not jump between
    // them. Halfway along, the shrink curve gives 0.75.
    ui->ButtonShrinkCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
    ui->ButtonGrowthCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    ui->ButtonShrinkDuration = 0.1f;
    ui->ButtonGrowDuration = 0.1f;
  }
  // Makes a fresh button whose clicks add to the fixture's counter. UseDrag is set before the
  // frame is stepped, so the component never runs a frame with the wrong mode.
  engine::Ref<ScaleOnClick> Button(bool useDrag = false) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Button");
    go->AddComponent<engine::RectTransform>();
    engine::Ref<ScaleOnClick> s = go->AddComponent<ScaleOnClick>();
    s->UseDrag = useDrag;
    s->OnClick.AddListener([this] { ++clicks; });
    h.Frame();  // it takes the preferences
    return s;
  }
  float Scale(const engine::Ref<ScaleOnClick>& s) { return s->GetTarget().localScale().x; }

  // Declared first and so destroyed last, after the pointer data, which can still hold references
  // to scene objects.
  AppHarness h;
  engine::PointerEventData pointer{nullptr};
  int clicks = 0;
};

TEST_F(Widgets, AReleaseDuringTheShrinkGrowsBackAfterItToTheCurvesEnd) {
  Start();
  engine::Ref<ScaleOnClick> button = Button();
  button->OnPointerDown(pointer);
  // Two frames are 0.04 s of the 0.1 s shrink, so the release below comes while it is still
  // running.
  h.Frames(2);
  EXPECT_LT(Scale(button), 1.0f);
  button->OnPointerUp(pointer);
  button->OnPointerDown(pointer);  // refused: still shrinking, then growing back
  std::vector<float> scales;
  // 16 frames are 0.32 s, enough for the remaining 0.06 s of the shrink and the 0.1 s of growth.
  for (int i = 0; i < 16; ++i) {
    h.Frame();
    scales.push_back(Scale(button));
  }
  // The scale is seen only once a frame, so the smallest sample may lie a little above 0.5.
  EXPECT_LE(*std::min_element(scales.begin(), scales.end()), 0.55f) << "the shrink ran to its end first";
  EXPECT_FLOAT_EQ(scales.back(), 1.0f) << "the growth curve's end: the scale before the press";
  button->OnPointerDown(pointer);
  h.Frames(2);
  EXPECT_LT(Scale(button), 1.0f) << "a new press once the grow-back finished";
}

TEST_F(Widgets, WithUseDragOnlyTheEndOfTheDragGrowsBack) {
  Start();
  engine::Ref<ScaleOnClick> button = Button(true);
  button->OnPointerDown(pointer);
  // 0.16 s, longer than the whole shrink, so the button is fully pressed before the release.
  h.Frames(8);
  button->OnPointerUp(pointer);
  // As long again: a grow-back wrongly begun by the release would have finished by now and show in
  // the scale.
  h.Frames(8);
  EXPECT_NEAR(Scale(button), 0.5f, 0.05f) << "pointer up leaves it pressed";
  button->OnEndDrag(pointer);
  h.Frames(10);
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(Widgets, APressBeforeTheStartRoutinesEndChangesNothingButTheClickCounts) {
  Start(false);
  h.Frame();
  ASSERT_TRUE(h.App());
  // Guards the premise of the test; if the start had already finished, the checks below would
  // prove nothing.
  ASSERT_FALSE(h.App()->HasFinishedStartRoutines());
  engine::Ref<ScaleOnClick> button = Button();
  button->OnPointerDown(pointer);
  h.Frames(3);
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);
  // The click handler is called on its own, as press and click are separate notifications.
  button->OnPointerClick(pointer);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ATapCyclesTheModelsClipsAndALongPressDoesNot) {
  Start();
  std::string error;
  // Four states share three clips: Idle2 plays Idle again. The other states are named like their
  // clips, which the cycling relies on.
  auto controller = engine::RuntimeAnimatorController::Parse(R"({
    "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 1, "loop": true},
              {"name": "Jump", "length": 1, "loop": true}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "clip": "Idle"}, {"name": "Wave", "clip": "Wave"}, {"name": "Idle2", "clip": "Idle"},
      {"name": "Jump", "clip": "Jump"}]}]})",
                                                             "Model", &error);
  ASSERT_TRUE(controller) << error;
  EXPECT_EQ(CycleAnimationOnClick::RemoveDuplicates(controller->animationClips()).size(), 3u);
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Model");
  engine::Ref<engine::Animator> animator = go->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  engine::Ref<CycleAnimationOnClick> cycle = go->AddComponent<CycleAnimationOnClick>();
  // Assigned before the first frame is stepped, because the component reads the animator's clips
  // only once, in its start routine.
  cycle->_animator = animator;
  h.Frames(2);
  auto tap = [&](float held) {
    cycle->OnPointerDown(pointer);
    // Rounded to the nearest frame, since the division may fall just short of a whole number: 0.3
    // s gives 15 frames, 0.1 s gives 5.
    const int frames = static_cast<int>(held / 0.02f + 0.5f);
    h.Frames(frames);
    cycle->OnPointerUp(pointer);
    h.Frames(60);  // the cross-fade (1 s) ends
    return std::string(animator->currentStateName(0));
  };
  // The taps build on each other, each starting from the state the last one left. This one must
  // leave Idle playing, or the names below would all shift by one.
  EXPECT_EQ(tap(0.5f), "Idle") << "held longer than the click interval";
  EXPECT_EQ(tap(0.3f), "Wave");
  EXPECT_EQ(tap(0.1f), "Jump") << "Idle's second state is no clip of its own";
  EXPECT_EQ(tap(0.1f), "Idle") << "after the last clip comes the first";
}

TEST_F(Widgets, ListenersInvertersAndTheLayoutAnimator) {
  Start();
  // A release off the button cancels; the click comes from the click notification.
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Play");
  go->AddComponent<engine::RectTransform>();
  // Added before the listener, whose Awake looks for a selectable. Without one the listener would
  // pass on every click, even with the button disabled.
  engine::Ref<engine::Button> button = go->AddComponent<engine::Button>();
  engine::Ref<PassiveClickListener> listener = go->AddComponent<PassiveClickListener>();
  std::vector<std::string> heard;
  listener->_onButtonCancel.AddListener([&] { heard.push_back("cancel"); });
  listener->_onButtonClick.AddListener([&] { heard.push_back("click"); });
  listener->_onButtonHover.AddListener([&] { heard.push_back("hover"); });
  // It has no click handler, so a release over it finds none and counts as a cancel.
  engine::Ref<engine::GameObject> elsewhere = engine::GameObject::Create("Elsewhere");
  pointer.pointerPressRaycast.gameObject = go;
  pointer.pointerCurrentRaycast.gameObject = elsewhere;
  listener->OnPointerUp(pointer);
  pointer.pointerCurrentRaycast.gameObject = go;
  // Press and release now lead to the same handler, so this adds nothing to the list.
  listener->OnPointerUp(pointer);
  listener->OnPointerClick(pointer);
  // From here on click and enter must be swallowed, which is why the list ends at two entries.
  button->SetInteractable(false);
  listener->OnPointerClick(pointer);
  listener->OnPointerEnter(pointer);
  EXPECT_THAT(heard, ElementsAre("cancel", "click"));

  engine::Ref<NormalizedInvert> invert = go->AddComponent<NormalizedInvert>();
  // Starts at a value that inverting 0.25 cannot give, so an event that never came would show.
  float raised = -1;
  invert->OnValue.AddListener([&](float v) { raised = v; });
  invert->SetValue(0.25f);
  EXPECT_FLOAT_EQ(raised, 0.75f);
  EXPECT_FLOAT_EQ(invert->Value(), 0.75f);

  // The layout names reach the tuning selection; the build selects Phone.
  EXPECT_EQ(Drovask::Tweaker::SKUTweaker::AnySKU, "Any");
  EXPECT_THAT(*Drovask::Tweaker::SKUTweaker::AllSKUs,
              ElementsAre("Any", "Phone", "Tablet", "Desktop", "Console"));
  engine::Ref<engine::GameObject> tools = engine::GameObject::Create("Tools");
  h.App()->SKUTools = tools->AddComponent<SKUController>();
  // The monitor has to exist before the panel wakes, as the layout component looks for it only in
  // Awake.
  h.App()->ResolutionMonitor = tools->AddComponent<ResolutionMonitor>();
  // It measured the screen as it was enabled; the panel starts with no orientation.
  h.App()->ResolutionMonitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Any);
  // No frame is needed, as the controller selects the layout in its Awake.
  EXPECT_EQ(h.App()->SKUTools->ActiveSchema, SKUController::LayoutSchema::Phone);

  std::string error;
  auto controller = engine::RuntimeAnimatorController::Parse(R"({
    "parameters": [{"name": "Landscape", "type": "Bool"}, {"name": "LayoutSchema", "type": "Int"},
                   {"name": "LayoutChange", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                                             "Layout", &error);
  ASSERT_TRUE(controller) << error;
  engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Panel");
  // Kept inactive while it is put together, so the layout component wakes only once the animator
  // and its controller are in place.
  panel->SetActive(false);
  engine::Ref<engine::Animator> animator = panel->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  panel->AddComponent<SKULayoutAnimationController>();
  panel->SetActive(true);
  // Lets Start run, which pushes the first values.
  h.Frame();
  EXPECT_FALSE(animator->GetBool("Landscape"));
  EXPECT_EQ(animator->GetInteger("LayoutSchema"), 1);
  EXPECT_TRUE(animator->enabled()) << "enabled while the change applies";
  // 60 frames are 1.2 s, past the default delay of 1 s.
  h.Frames(60);
  EXPECT_FALSE(animator->enabled()) << "and disabled after the delay";
  h.App()->ResolutionMonitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
  // The checks below follow without a frame, since the coroutine sets the values before its first
  // wait.
  h.App()->ResolutionMonitor->OnDimensionsChanged();
  EXPECT_TRUE(animator->GetBool("Landscape"));
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(Drovask::Tweaker::OrientationTweaker::ActiveOrientation(),
            ResolutionMonitor::Orientation::Landscape);
  h.App()->ResolutionMonitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Any);
}

TEST_F(Widgets, APanelHidesAtTheFirstTouchOrMousePress) {
  Start();
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Hint");
    panel->AddComponent<HideOnClick>();
    // With no input the panel has to stay, so a hide later on can only come from the press.
    h.Frames(2);
    EXPECT_TRUE(panel->activeSelf());
    auto& driver = engine::InputDriver::Main();
    if (touch) {
      // The position does not matter, as HideOnClick looks only at the phase of a touch.
      driver.TouchDown(0, {10, 10});
    } else {
      driver.MouseButtonDown(0);
    }
    h.Frame();
    EXPECT_FALSE(panel->activeSelf());
    if (touch) {
      driver.TouchUp(0);
    } else {
      driver.MouseButtonUp(0);
    }
    // Shown as the finger lifts (a tap's release opened it): it stays.
    panel->SetActive(true);
    // In this frame the finger is reported as lifted, or the mouse button as released; neither is
    // a press.
    h.Frame();
    EXPECT_TRUE(panel->activeSelf()) << "a release is no touch on the screen";
    // Steps past the release, so the next round begins without leftover input.
    h.Frame();
  }
}

}  // namespace
}  // namespace Corvane::Test
