/*
 * Drives the event system from simulated input through to handler calls and checks what the
 * handlers saw. Each test puts boxes on the fixture's canvas or builds a scene of its own,
 * attaches recorder behaviours, feeds touches, mouse buttons or keys to the driver and steps
 * frames. The recorders append short strings to one shared trace, so a test compares both which
 * events arrived and in what order. Input is fed first and takes effect when a frame runs. The
 * trace must be cleared between phases of a test, or old events count in the next check.
 */
#include "engine/ComponentOps.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// One list for all recorders, so that the order of events between different objects is kept, such
// as A.exit before B.enter. Being static it outlives each fixture.
std::vector<std::string>& PointerTrace() {
  static std::vector<std::string> t;
  return t;
}

// Records the pointer events it gets under its object's name.
class PointerRecorder : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  // Marks the click event as used, which keeps handlers after this one from getting it.
  bool useClicks = false;
  void OnPointerEnter(PointerEventData&) override { Rec("enter"); }
  void OnPointerExit(PointerEventData&) override {
    Rec("exit");
    // The exit is recorded before this, since disabling the module clears the pointers again while
    // this call is still on the stack.
    if (moduleOffOnExit)
      if (Ref<StandaloneInputModule> module = FindObjectOfType<StandaloneInputModule>(true))
        module->SetEnabled(false);
  }
  void OnPointerDown(PointerEventData&) override { Rec("down"); }
  void OnPointerUp(PointerEventData&) override { Rec("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Rec("click");
    // The values are copied during the click because the event data moves on: after the release
    // pointerPress() is null again.
    last = e.pointerId;
    lastPress = e.pointerPress();
    pressCamera = e.pressEventCamera();
    pressHit = e.pointerPressRaycast.gameObject.get();
    if (useClicks) e.Use();
    // Comes last, after the fields are stored. current() must not be null here; once the only
    // system is off it is.
    if (offOnClick) EventSystem::current()->SetEnabled(false);
  }
  bool offOnClick = false;
  bool moduleOffOnExit = false;
  int32_t last = 0;
  GameObject* lastPress = nullptr;
  // A non-null marker that is compared but never dereferenced. An overlay click stores null over
  // it, so a null afterwards proves that the handler ran and wrote the field.
  Camera* pressCamera = reinterpret_cast<Camera*>(1);
  GameObject* pressHit = nullptr;

 private:
  // Builds entries such as "Panel.down"; the tests match these strings exactly.
  void Rec(const char* what) { PointerTrace().push_back(name() + "." + what); }
};

// Logs positions and deltas cut to whole pixels, without the object's name, so a test should have
// one drag area at a time.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override {
    PointerTrace().push_back("begin@" + std::to_string(int(e.position.x)));
  }
  void OnDrag(PointerEventData& e) override {
    // Asked for on every drag step, so the lookup through the press raycast also runs once the
    // raycaster that made it is gone.
    pressCamera = e.pressEventCamera();
    PointerTrace().push_back("drag@" + std::to_string(int(e.position.x)) + " delta " +
                             std::to_string(int(e.delta.x)));
  }
  void OnEndDrag(PointerEventData&) override { PointerTrace().push_back("end"); }
  Camera* pressCamera = nullptr;
};

// Also takes select, so the trace shows the selection arriving before any submit or cancel.
class SubmitRecorder : public Behaviour, public ISubmitHandler, public ICancelHandler, public ISelectHandler {
 public:
  void OnSubmit(BaseEventData&) override { PointerTrace().push_back(name() + ".submit"); }
  void OnCancel(BaseEventData&) override { PointerTrace().push_back(name() + ".cancel"); }
  void OnSelect(BaseEventData&) override { PointerTrace().push_back(name() + ".select"); }
};

// An input module of the kind a game derives: the engine's processing, then
// its own back-key rule, skipped while the step's event was used or while
// its suppress rule holds.
class BackKeyModule : public StandaloneInputModule {
 public:
  // Turns off the back-key rule alone; the base has already processed the step's input by the time
  // this is read.
  bool suppress = false;
  bool ignoreWithoutFocus = true;
  int backs = 0;
  // The base goes first so that used() reflects what the handlers did with this step's event.
  // Counting the key before that would also count a press that a handler had already used.
  void Process() override {
    StandaloneInputModule::Process();
    if (baseEventData().used() || suppress) return;
    // The base skipping an unfocused step does not end this method, so the same focus rule is
    // applied again before the key is counted.
    if (!eventSystem()->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
    if (input()->GetButtonDown(cancelButton)) ++backs;
  }

 protected:
  // The base consults this too: in the focus test, returning true drops a tap on Android and
  // returning false keeps one on Linux.
  bool ShouldIgnoreEventsOnNoFocus() const override { return ignoreWithoutFocus; }
};

// Gives each test a canvas that already has a raycaster, along with the frame, tap and drag
// helpers of the UI test base. The tests rely on an event system with a standalone module being
// current when they start.
class EventSystems : public ::testing::Test, public test::UiTest {
 protected:
  // The trace still holds the previous test's events at this point, so it is emptied before the
  // body runs.
  EventSystems() : canvas(MakeInteractiveCanvas()) { PointerTrace().clear(); }

  // An image of this size at this screen position (centre), under parent.
  Ref<Image> Box(RectTransform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    // The position is set after parenting and as a world position, so centre does not depend on
    // where the parent lies. A child at {500, 500} under a panel at {500, 500} sits in the panel's
    // middle.
    auto r = MakeRect(parent, name, size);
    r->transform().SetPosition({centre.x, centre.y, 0});
    return Add<Image>(r);
  }
  RectTransform& root() { return *canvas->rectTransform(); }

  Ref<Canvas> canvas;
};

// Rule: pointer down goes to the first handler up the parent chain of the
// topmost raycast target; click only on release over the same handler;
// disabled, non-interactable or raycast-blocked targets get nothing.
TEST_F(EventSystems, PointerEventsReachTheFirstHandlerUpTheChainOfTheTopmostTarget) {
  // Words in setup are found by substring and may be combined. Each case builds its objects anew
  // and removes them at its end.
  struct Case {
    const char* name;
    std::string setup;  // "cover": an opaque image above; "blocked": its group blocks no raycasts;
                        // "disabled": the recorder is disabled; "noTarget": the panel is no raycast target
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"through a child without handlers",
       "",
       {"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}},
      {"an image above takes the pointer", "cover", {}},
      {"a group that blocks no raycasts lets it through",
       "cover blocked",
       {"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}},
      {"a disabled handler gets nothing", "disabled", {}},
      {"a graphic that is no raycast target is not hit", "noTarget child-noTarget", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointerTrace().clear();
    auto panel = Box(root(), "Panel", {500, 500}, {200, 200});
    auto rec = panel->gameObject().AddComponent<PointerRecorder>();
    auto child = Box(*panel->rectTransform(), "Child", {500, 500}, {50, 50});
    if (c.setup.find("cover") != std::string::npos) {
      // Made after the panel, so it is drawn above it, and at 300 wide it hides the 200 wide panel
      // fully. It has no handler and neither does its parent chain, so a tap it takes leaves the
      // trace empty.
      auto cover = Box(root(), "Cover", {500, 500}, {300, 300});
      if (c.setup.find("blocked") != std::string::npos)
        cover->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    }
    if (c.setup.find("disabled") != std::string::npos) rec->SetEnabled(false);
    // "child-noTarget" contains "noTarget" as well, so any setup that names the child switches off
    // the panel too. With both off nothing is left to hit.
    if (c.setup.find("noTarget") != std::string::npos) panel->SetRaycastTarget(false);
    if (c.setup.find("child-noTarget") != std::string::npos) child->SetRaycastTarget(false);
    // The point is 5 off the centre on each axis, inside the child, which reaches 25 either way.
    // The child is thus the topmost target and the panel hears the tap only through the parent
    // chain.
    Tap({505, 495}, 4);
    EXPECT_EQ(PointerTrace(), c.expected);
    // Walks a copy of the child list, since destroying the objects may change the list itself.
    for (Transform* t : std::vector<Transform*>(root().transform().children()))
      Destroy(Ref<Object>(&t->gameObject()));
    Frame();
  }
}

// A nested canvas's graphics are drawn in their place among its root's: a
// full-screen blocker drawn before the nested canvas lies under its panel,
// one drawn after it covers the panel; without a raycaster of its own the
// nested canvas is not hit at all.
TEST_F(EventSystems, NestedCanvasHitsSortByDrawOrderAmongTheRootsGraphics) {
  // The order of creation sets the draw order here, so blockerFirst decides whether the blocker
  // lies under or over the dialog.
  struct Case {
    const char* name;
    bool blockerFirst, nestedRaycaster;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"blocker drawn below the nested panel",
       true,
       true,
       {"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}},
      {"blocker drawn above the nested panel", false, true, {}},
      {"nested canvas without a raycaster", true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointerTrace().clear();
    // 2000 on each side around {500, 500} reaches from -500 to 1500, so the tap point is always
    // inside. It has no handler, so a tap it takes leaves no trace.
    auto makeBlocker = [&] { Box(root(), "Blocker", {500, 500}, {2000, 2000}); };
    if (c.blockerFirst) makeBlocker();
    auto nested = MakeRect(root(), "Dialog", {800, 800});
    nested->gameObject().AddComponent<Canvas>();
    // Without this the panel cannot be hit, though it is drawn on top; the tap falls to the
    // blocker below and the trace stays empty.
    if (c.nestedRaycaster) nested->gameObject().AddComponent<GraphicRaycaster>();
    auto panel = Box(*nested, "Panel", {500, 500}, {200, 200});
    panel->gameObject().AddComponent<PointerRecorder>();
    if (!c.blockerFirst) makeBlocker();
    Tap({505, 495}, 4);
    EXPECT_EQ(PointerTrace(), c.expected);
    for (Transform* t : std::vector<Transform*>(root().transform().children()))
      Destroy(Ref<Object>(&t->gameObject()));
    Frame();
  }
}

// A click handler may turn the event system off (a screen that holds the
// input while it saves): the pointer's data, still read by the step that
// sent the click, lives to its end, and the system takes taps again once on.
TEST_F(EventSystems, AClickThatTurnsTheEventSystemOffEndsItsStepAndTheNextTapAfterItIsOnArrives) {
  auto panel = Box(root(), "Panel", {500, 500}, {200, 200});
  auto rec = panel->gameObject().AddComponent<PointerRecorder>();
  rec->offOnClick = true;
  Tap({505, 495}, 4);
  ASSERT_FALSE(EventSystem::current()) << "the click turned the system off";
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}))
      << "turning off leaves what the pointer was over";
  // current() is null now, so the system is looked up with the flag that also finds disabled
  // objects.
  Ref<EventSystem> events = FindObjectOfType<EventSystem>(true);
  ASSERT_TRUE(events);
  // Must be reset before the next tap, or that click would turn the system off again.
  rec->offOnClick = false;
  events->SetEnabled(true);
  PointerTrace().clear();
  Tap({505, 495}, 4);
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));
}

// Turning the system off sends each pointer its exit; an exit handler that
// turns the input module off too clears the pointers again under that send,
// which must neither free them nor lose the others' exits.
TEST_F(EventSystems, AnExitThatTurnsTheModuleOffWhileThePointersAreClearedEndsTheClearing) {
  auto panel = Box(root(), "Panel", {500, 500}, {200, 200});
  auto rec = panel->gameObject().AddComponent<PointerRecorder>();
  rec->offOnClick = true;
  rec->moduleOffOnExit = true;
  Ref<StandaloneInputModule> module = FindObjectOfType<StandaloneInputModule>(true);
  ASSERT_TRUE(module);
  // This finger stays down on the panel, so two pointers are over it when the other one's click
  // turns the system off. That is why two exits are expected.
  driver().TouchDown(7, {505, 495});
  Frame();
  Tap({505, 495}, 4);
  EXPECT_FALSE(module->isActiveAndEnabled()) << "the exit turned the module off";
  EXPECT_EQ(std::count(PointerTrace().begin(), PointerTrace().end(), "Panel.exit"), 2)
      << "each of the two pointers leaves the panel once";
  rec->offOnClick = rec->moduleOffOnExit = false;
  // The finger is lifted while both system and module are still off, and the trace is cleared
  // afterwards, so the final check sees the new tap alone.
  driver().TouchUp(7);
  Frame();
  module->SetEnabled(true);
  FindObjectOfType<EventSystem>(true)->SetEnabled(true);
  PointerTrace().clear();
  Tap({505, 495}, 4);
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));
}

// Two gestures that differ only in where they end. The first moves 5 and stays on A, so A is
// clicked. The second ends on B: A still hears the release, because it was the one pressed, but
// neither box gets a click.
TEST_F(EventSystems, AClickNeedsTheReleaseOverTheSameHandler) {
  auto a = Box(root(), "A", {300, 300}, {100, 100});
  auto b = Box(root(), "B", {600, 300}, {100, 100});
  a->gameObject().AddComponent<PointerRecorder>();
  b->gameObject().AddComponent<PointerRecorder>();
  driver().TouchDown(0, {300, 300});
  Frame();
  driver().TouchMove(0, {305, 300});  // within the drag threshold: still a click
  Frame();
  driver().TouchUp(0);
  Frame();
  EXPECT_EQ(PointerTrace(), (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
  PointerTrace().clear();
  driver().TouchDown(0, {300, 300});
  Frame();
  driver().TouchMove(0, {600, 300});
  Frame();
  driver().TouchUp(0);
  Frame();
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

// Taps fed faster than frames: each press waits for a later frame, none is
// lost, and each pointer's taps land in the order and place they were made.
TEST_F(EventSystems, EveryTapFedIsClickedInOrderAndPlace) {
  struct Case {
    const char* name;
    int32_t fingers;
    bool mouse;
  };
  const std::vector<Case> cases = {
      {"one finger", 1, false},
      {"ten fingers and the mouse", 10, true},
  };
  // The total over all pointers, not for each. With 11 pointers, fingers 0 to 9 make 91 taps each
  // and the mouse makes 90.
  constexpr int32_t kTaps = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t pointers = c.fingers + (c.mouse ? 1 : 0);
    // Pointer p taps its box "p.a", then "p.b", then "p.a" again, and so on.
    auto spot = [](int32_t p, int32_t tap) { return Vector2{60.0f + 80.0f * p, tap % 2 ? 600.0f : 300.0f}; };
    std::vector<Ref<Image>> boxes;
    for (int32_t p = 0; p < pointers; ++p) {
      for (int32_t side = 0; side < 2; ++side) {
        // Boxes are 60 wide and 80 apart, which leaves a gap of 20, so no tap can land on a
        // neighbour. The mouse, as pointer 10, has its boxes at x 860.
        auto box = Box(root(), std::to_string(p) + (side ? ".b" : ".a"), spot(p, side), {60, 60});
        box->gameObject().AddComponent<PointerRecorder>();
        boxes.push_back(box);
      }
    }
    PointerTrace().clear();
    // Kept by pointer, since only the order within one pointer is promised; clicks of different
    // pointers may interleave in any way.
    std::vector<std::vector<std::string>> expected(static_cast<std::size_t>(pointers));
    for (int32_t i = 0; i < kTaps; ++i) {  // all in one frame
      // Deals the taps out in turn. With 11 pointers, i = 25 gives pointer 3 its tap 2, which is
      // even and so goes to "3.a".
      const int32_t p = i % pointers, tap = i / pointers;
      if (p < c.fingers) {
        driver().TouchDown(p, spot(p, tap));
        driver().TouchUp(p);
      } else {
        driver().SetMousePosition(spot(p, tap));
        driver().MouseButtonDown(0);
        driver().MouseButtonUp(0);
      }
      expected[static_cast<std::size_t>(p)].push_back(std::to_string(p) + (tap % 2 ? ".b" : ".a") + ".click");
    }
    // 2002 frames: one for each press and one for each release when a single finger makes all 1000
    // taps, plus two to spare.
    for (int32_t f = 0; f < 2 * kTaps + 2; ++f) Frame();

    std::vector<std::vector<std::string>> clicks(static_cast<std::size_t>(pointers));
    for (const std::string& t : PointerTrace()) {
      // The size is checked first because size() - 6 is unsigned and would wrap round on a shorter
      // string.
      if (t.size() < 6 || t.compare(t.size() - 6, 6, ".click") != 0) continue;
      // stoi stops at the first dot, so "10.b.click" goes to pointer 10.
      clicks[static_cast<std::size_t>(std::stoi(t))].push_back(t);
    }
    EXPECT_EQ(clicks, expected);
    for (const auto& b : boxes) Destroy(Ref<Object>(&b->gameObject()));
    Frame();
  }
}

TEST_F(EventSystems, ADragStartsOnlyPastTheThresholdAndCancelsTheClickBelow) {
  auto area = Box(root(), "Area", {500, 500}, {400, 400});
  area->gameObject().AddComponent<DragRecorder>();
  auto button = Box(*area->rectTransform(), "Button", {400, 500}, {60, 60});
  button->gameObject().AddComponent<PointerRecorder>();
  // The step to 405 is only 5 and starts nothing. The step to 420 starts the drag, and its delta
  // is 15, counted from 405 and not from the press at 400. The button spans 370 to 430, so the
  // pointer is still on it at 420 and has left it at 450.
  Drag({400, 500}, {{405, 500}, {420, 500}, {450, 500}});
  // The pressed button hears its release when the drag starts, and no
  // click; the pointer leaves it (exit) before the last drag step.
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"Button.enter", "Button.down", "begin@420", "Button.up",
                                      "drag@420 delta 15", "Button.exit", "drag@450 delta 30", "end"}));
}

TEST_F(EventSystems, ADragOutlivesTheRaycasterThatFoundIt) {
  auto area = Box(root(), "Area", {500, 500}, {400, 400});
  auto drag = area->gameObject().AddComponent<DragRecorder>();
  driver().TouchDown(0, {400, 500});
  Frame();
  driver().TouchMove(0, {430, 500});
  Frame();
  // The drag target was found while the raycaster lived. The step to 460 and the end must still
  // reach it with no raycaster left on the canvas.
  Destroy(Ref<Object>(canvas->gameObject().GetComponent<GraphicRaycaster>().get()));
  Frame();
  driver().TouchMove(0, {460, 500});
  Frame();
  driver().TouchUp(0);
  Frame();
  EXPECT_EQ(drag->pressCamera, nullptr);
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"begin@430", "drag@430 delta 30", "drag@460 delta 30", "end"}));
}

TEST_F(EventSystems, UseStopsTheHandlersAfterIt) {
  auto box = Box(root(), "Box", {500, 500}, {100, 100});
  auto first = box->gameObject().AddComponent<PointerRecorder>();
  box->gameObject().AddComponent<PointerRecorder>();
  // Only the click is used up, so both recorders get the other four events: 2 * 4 + 1 = 9 entries.
  first->useClicks = true;
  Tap({500, 500});
  std::vector<std::string> clicks;
  for (const auto& t : PointerTrace())
    if (t.find("click") != std::string::npos) clicks.push_back(t);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Box.click"}));
  EXPECT_EQ(PointerTrace().size(), 9u);  // both got enter, down, up and exit
}

TEST_F(EventSystems, PointerDataTellsWhatWasPressedAndWhere) {
  auto box = Box(root(), "Box", {500, 500}, {100, 100});
  auto rec = box->gameObject().AddComponent<PointerRecorder>();
  driver().SetMousePosition({510, 490});
  driver().MouseButtonDown(0);
  // Press and release are fed in separate frames so that the state in between, with the button
  // held, can be checked.
  Frame();
  auto* module = EventSystem::current()->currentInputModule();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  driver().MouseButtonUp(0);
  Frame();
  EXPECT_EQ(rec->last, PointerInputModule::kMouseLeftId);
  EXPECT_EQ(rec->lastPress, &box->gameObject());
  EXPECT_EQ(rec->pressCamera, nullptr);  // overlay canvases have no camera
  EXPECT_EQ(rec->pressHit, &box->gameObject());
  // The cast is unchecked and relies on the fixture's module being a pointer module. The data is
  // read after the release, so it shows what remains of the finished press.
  auto* data =
      static_cast<PointerInputModule*>(module)->GetLastPointerEventData(PointerInputModule::kMouseLeftId);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->position, Vector2(510, 490));
  EXPECT_EQ(data->pointerCurrentRaycast.gameObject.get(), &box->gameObject());
  // Clearing the press moved the object to lastPress, so the two checks belong together.
  EXPECT_EQ(data->pointerPress(), nullptr);
  EXPECT_EQ(data->lastPress.get(), &box->gameObject());
}

TEST_F(EventSystems, SubmitAndCancelGoToTheSelection) {
  auto box = Box(root(), "Box", {500, 500}, {100, 100});
  auto rec = box->gameObject().AddComponent<SubmitRecorder>();
  // Submit and cancel are not aimed by position; they go to the selected object, so one has to be
  // set before the keys are pressed.
  EventSystem::current()->SetSelectedGameObject(&box->gameObject());
  driver().PressKey(KeyCode::Return);
  Frame();
  driver().PressKey(KeyCode::Escape);
  Frame();
  // A further frame without new input; the exact trace below would show a submit or cancel sent
  // twice.
  Frame();
  EXPECT_EQ(PointerTrace(), (std::vector<std::string>{"Box.select", "Box.submit", "Box.cancel"}));
  // A press elsewhere clears the selection.
  Tap({100, 100});
  // {100, 100} is empty canvas, as the box spans 450 to 550.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystems, PhysicsHitsReachTheNearestColliderBehindTheOverlay) {
  auto camGo = GameObject::Create("Camera");
  // The camera looks along z from -10. Each box is 1 deep, so Near starts 9.5 away and Far 14.5.
  camGo->transform().SetPosition({0, 0, -10});
  auto cam = camGo->AddComponent<Camera>();
  camGo->AddComponent<PhysicsRaycaster>();
  auto box = [](const char* name, float z) {
    auto g = GameObject::Create(name);
    g->transform().SetPosition({0, 0, z});
    g->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
    g->AddComponent<PointerRecorder>();
    return g;
  };
  // Far is made first, so picking the first collider made instead of the nearest one would fail
  // the check.
  box("Far", 5);
  auto near = box("Near", 0);
  Tap({960, 540});  // the middle of the screen: both boxes are on the ray
  // Entry 0 is the enter and entry 1 the down. at() throws on a shorter trace, which fails the
  // test instead of reading past the end.
  EXPECT_EQ(PointerTrace().at(1), "Near.down");
  PointerTrace().clear();
  // Only the collider goes off; the object and its recorder stay active, so the ray alone decides
  // that Far is reached.
  near->GetComponent<BoxCollider>()->SetEnabled(false);
  Tap({960, 540});
  EXPECT_EQ(PointerTrace().at(1), "Far.down");
  PointerTrace().clear();
  // Until now the overlay canvas had no graphic at this point and let the taps through to the
  // colliders. With one there, it wins over the physics hit.
  auto overlay = Box(root(), "Overlay", {960, 540}, {50, 50});
  overlay->gameObject().AddComponent<PointerRecorder>();
  Tap({960, 540});
  EXPECT_EQ(PointerTrace().at(1), "Overlay.down");
}

// A world-space canvas filling a wide orthographic view: its graphics at
// the screen's corners lie farther from the camera's eye than its far plane
// but well within its depth, and take taps like the one in the middle; a
// graphic behind the far plane takes none.
TEST_F(EventSystems, WorldCanvasGraphicsAtTheEdgesOfAnOrthographicViewTakeTaps) {
  // The view is 1080 high, twice the orthographic size, and centred on {960, 540}. On a 1920 by
  // 1080 screen one world unit is then one pixel, so the same numbers place a graphic and tap it.
  auto camGo = GameObject::Create("Camera");
  camGo->transform().SetPosition({960, 540, -10});
  auto cam = camGo->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(540);
  cam->SetFarClipPlane(1000);
  auto canvasGo = GameObject::Create("World");
  canvasGo->transform().SetPosition({960, 540, 0});
  auto rect = canvasGo->AddComponent<RectTransform>();
  rect->SetSizeDelta({1920, 1080});
  // This local hides the fixture's canvas, which stays in the scene but has no graphics to take
  // the taps.
  auto canvas = canvasGo->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvas->SetWorldCamera(cam);
  canvasGo->AddComponent<GraphicRaycaster>();
  // The two corners are 930 and 520 from the centre, about 1066 from the eye and so past the far
  // plane at 1000, while their depth along the view is only 10.
  const struct {
    const char* name;
    Vector2 at;
  } corners[] = {{"Middle", {960, 540}}, {"BottomLeft", {30, 20}}, {"TopRight", {1890, 1060}}};
  for (const auto& c : corners) {
    auto g = Box(*rect, c.name, c.at, {40, 30});
    g->gameObject().AddComponent<PointerRecorder>();
  }
  for (const auto& c : corners) {
    SCOPED_TRACE(c.name);
    PointerTrace().clear();
    Tap(c.at);
    ASSERT_FALSE(PointerTrace().empty());
    EXPECT_EQ(PointerTrace().at(1), std::string(c.name) + ".down");
  }
  // Moves the graphics along with their canvas to a depth of 1210 from the camera, past the far
  // plane at 1000.
  canvasGo->transform().SetPosition({960, 540, 1200});
  PointerTrace().clear();
  Tap({960, 540});
  // Counts instead of reading entry 1, since the trace may well be empty here.
  EXPECT_EQ(std::count(PointerTrace().begin(), PointerTrace().end(), "Middle.down"), 0)
      << "behind the far plane";
}

TEST_F(EventSystems, OnlyTheCurrentEventSystemRunsAndExecuteFindsHandlersUpTheChain) {
  auto box = Box(root(), "Box", {500, 500}, {100, 100});
  box->gameObject().AddComponent<PointerRecorder>();
  auto child = Box(*box->rectTransform(), "Child", {500, 500}, {10, 10});
  // GetEventHandler climbs from the child to the box, while CanHandleEvent looks at the given
  // object alone and so says no for the child.
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&child->gameObject()), &box->gameObject());
  EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(child->gameObject()));
  // Built by hand, with no raycast or press behind it, so the handler is called without any input
  // being processed.
  PointerEventData data(EventSystem::current());
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(&child->gameObject(), data,
                                                                  &ExecuteEvents::pointerClickHandler),
            &box->gameObject());
  EXPECT_EQ(PointerTrace(), (std::vector<std::string>{"Box.click"}));

  PointerTrace().clear();
  EventSystem* first = EventSystem::current();
  // A newly made system does not displace the current one; that takes SetCurrent.
  Ref<EventSystem> second = MakeEventSystem();
  EXPECT_EQ(EventSystem::current(), first);
  EventSystem::SetCurrent(second.get());
  EXPECT_EQ(EventSystem::current(), second.get());
  // Disabling the current system hands the role back to the other enabled one. Once that is off
  // too, current() is null and taps go unheard.
  second->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), first);
  first->SetEnabled(false);
  Tap({500, 500});
  EXPECT_TRUE(PointerTrace().empty());
  EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystems, FocusRulesDecideWhetherAnUnfocusedStepIsProcessed) {
  struct Case {
    const char* name;
    RuntimePlatform platform;
    bool customModule, ignoreWithoutFocus, suppress;
    bool clicked;
    int backs;
  };
  // The built-in module goes by the platform, while a derived one goes by its own rule whatever
  // the platform is. backs is compared for the custom module only, as the built-in one has no
  // counter.
  const std::vector<Case> cases = {
      {"a phone processes without focus", RuntimePlatform::Android, false, false, false, true, 0},
      {"a desktop ignores input without focus", RuntimePlatform::LinuxPlayer, false, false, false, false, 0},
      {"a module's own rule may keep processing", RuntimePlatform::LinuxPlayer, true, false, false, true, 1},
      {"a module's own rule may ignore", RuntimePlatform::Android, true, true, false, false, 0},
      {"a suppressed module skips its back key only", RuntimePlatform::Android, true, false, true, true, 0},
  };
  // The platform outlives the test, so it is put back at the end for the tests that follow.
  const RuntimePlatform before = Application::platform();
  // Takes the fixture's system out of the way, so that the one made in each case becomes current.
  EventSystem::current()->gameObject().SetActive(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointerTrace().clear();
    Application::SetPlatform(c.platform);
    auto g = GameObject::Create("Input");
    g->AddComponent<EventSystem>();
    Ref<BackKeyModule> custom;
    if (c.customModule) {
      custom = g->AddComponent<BackKeyModule>();
      custom->ignoreWithoutFocus = c.ignoreWithoutFocus;
      custom->suppress = c.suppress;
    } else {
      g->AddComponent<StandaloneInputModule>();
    }
    auto box = Box(root(), "Box", {500, 500}, {100, 100});
    box->gameObject().AddComponent<PointerRecorder>();
    // Focus is lost before any input is fed and comes back only after the frames have run, so the
    // tap and the key are both processed, or ignored, without focus.
    engine().SetApplicationFocus(false);
    Tap({500, 500});
    driver().PressKey(KeyCode::Escape);
    // Two frames for one key press: a count of 1 also shows that the press is reported as down in
    // one frame only.
    Frames(2);
    engine().SetApplicationFocus(true);
    EXPECT_EQ(std::count(PointerTrace().begin(), PointerTrace().end(), "Box.click"), c.clicked ? 1 : 0);
    if (custom) {
      EXPECT_EQ(custom->backs, c.backs);
    }
    // Removes the case's system and module together, so that they do not compete with those of the
    // next case.
    Destroy(Ref<Object>(g));
    Destroy(Ref<Object>(&box->gameObject()));
    Frame();
  }
  Application::SetPlatform(before);
}

TEST_F(EventSystems, TriggerEntriesRunForTheirKindAndCopyToAnotherTrigger) {
  auto box = Box(root(), "Box", {500, 500}, {100, 100});
  auto trigger = box->gameObject().AddComponent<EventTrigger>();
  // Two entries share the click kind, which shows that every match runs and in entry order.
  for (auto [id, what] : std::vector<std::pair<EventTriggerType, std::string>>{
           {EventTriggerType::PointerDown, "down"},
           {EventTriggerType::PointerClick, "click"},
           {EventTriggerType::PointerClick, "click again"}}) {
    EventTrigger::Entry e;
    e.eventID = id;
    // The init capture copies the string into the listener, which outlives the loop. C++17 does
    // not allow a structured binding to be captured by its plain name.
    e.callback.AddListener([what = what](BaseEventData&) { PointerTrace().push_back(what); });
    trigger->triggers.push_back(e);
  }
  auto other = Box(root(), "Other", {800, 500}, {100, 100});
  auto copy = other->gameObject().AddComponent<EventTrigger>();
  // Copies the entries with their listeners, so a tap on either box adds the same three strings.
  copy->triggers = trigger->triggers;
  Tap({500, 500});
  Tap({800, 500});
  EXPECT_EQ(PointerTrace(),
            (std::vector<std::string>{"down", "click", "click again", "down", "click", "click again"}));
}

}  // namespace
}  // namespace engine
