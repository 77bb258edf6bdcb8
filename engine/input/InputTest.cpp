/*
 * These tests feed raw key, touch, mouse and text events into the shared input driver, run engine
 * frames, and check what the Input queries answer in each frame. The recurring rule is that an
 * edge such as a press or a release is visible for one frame. When a press and its release are fed
 * together, the release is carried over to a later frame so that game code can see both. Movement,
 * scrolling and typed text fed before the same frame are merged instead.
 */
#include "engine/ComponentOps.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/input/InputDriver.h"

namespace engine {
namespace {

// Records in each Update what Input reports for one key.
class KeyWatcher : public Behaviour {
 public:
  // The default matches the key that the feeding loop below presses.
  KeyCode key = KeyCode::Space;
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetKeyDown(key)) s += "down ";
    if (Input::GetKey(key)) s += "held ";
    if (Input::GetKeyUp(key)) s += "up ";
    // Cuts the trailing space, so a press reads "down held"; a frame in which nothing is reported
    // becomes "-" and still takes its place in the list.
    seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
  }
};

// Gives the tests short access to the one main driver.
class Inputs : public ::testing::Test, public test::KernelTest {
 protected:
  InputDriver& driver() { return InputDriver::Main(); }
};

// "pp" feeds four changes (down, up, down, up) before a single frame, and they come out one per
// frame in that order. Repeated downs or stray ups are not queued: they leave the key's state as
// it was.
TEST_F(Inputs, KeyDownIsTrueOnlyInTheFrameOfThePress) {
  struct Case {
    const char* name;
    // Feeding before each frame: "d" down, "u" up, "p" press (down and up), "" nothing.
    std::vector<std::string> feed;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"held for three frames", {"d", "", "", "u", ""}, {"down held", "held", "held", "up", "-"}},
      {"a press within one frame is seen in two", {"p", "", ""}, {"down held", "up", "-"}},
      {"a second down while held changes nothing", {"d", "d", "u"}, {"down held", "held", "up"}},
      {"an up without a down changes nothing", {"u", "", ""}, {"-", "-", "-"}},
      {"two presses fed at once take four frames",
       {"pp", "", "", "", ""},
       {"down held", "up", "down held", "up", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one driver, so state from the previous case has to be cleared before its
    // first frame.
    driver().Reset();
    auto w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    for (const auto& step : c.feed) {
      // All letters of a step are fed before the one Frame call, which is what makes "pp" two
      // presses at once.
      for (char f : step) {
        if (f == 'd') driver().KeyDown(KeyCode::Space);
        if (f == 'u') driver().KeyUp(KeyCode::Space);
        if (f == 'p') driver().PressKey(KeyCode::Space);
      }
      Frame();
    }
    // The record belongs to the watcher, so it is compared before the watcher's object is
    // destroyed.
    EXPECT_EQ(w->seen, c.expected);
    Destroy(Ref<Object>(&w->gameObject()));
    Frame();
  }
}

TEST_F(Inputs, EscapeIsTheCancelButtonAndReturnSubmits) {
  driver().PressKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_FALSE(Input::GetButtonDown("Submit"));
  EXPECT_TRUE(Input::anyKeyDown());
  // The press also fed the release of Escape; this second frame is where it becomes visible.
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetButtonUp("Cancel"));
  driver().PressKey(KeyCode::Return);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  // The first of these two frames carries the release of Return, and the second has no key
  // activity left.
  Frame();
  Frame();
  EXPECT_FALSE(Input::anyKey());
  // An unknown button name answers false and logs an error instead of throwing. The count of
  // exactly one also shows that the lookups of "Cancel" and "Submit" logged none.
  EXPECT_FALSE(Input::GetButton("NoSuchButton"));
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

// The first part follows one finger from Began to Ended to gone; the second has two fingers down
// at once, where one moves and the other rests.
TEST_F(Inputs, TouchesGoThroughTheirPhasesOneFrameEach) {
  driver().TouchDown(3, {10, 20});
  driver().TouchMove(3, {12, 20});  // merges into the began touch
  driver().TouchUp(3);              // carried to a later frame
  Frame();
  // ASSERT rather than EXPECT, because GetTouch(0) throws when there is no touch.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The touch began at 10,20, but the move arrived before the frame, so it starts at the later
  // point and no separate Moved phase is seen.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 20));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

  driver().TouchDown(1, {0, 0});
  driver().TouchDown(2, {50, 50});
  Frame();
  driver().TouchMove(1, {5, 0});
  driver().TouchMove(1, {9, 1});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last frame's position: 0,0 to 9,1, with the stop at 5,0 absorbed.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(9, 1));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::SetMultiTouchEnabled(false);
  // The switch takes effect on the count at once, without another frame.
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(Inputs, MouseScrollAndTypedTextLastOneFrame) {
  driver().SetMousePosition({100, 50});
  driver().MouseButtonDown(0);
  driver().Scroll({0, 1});
  driver().Scroll({0, 2});
  driver().Type("ab");
  driver().Type("c");
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Scroll steps fed before one frame add up: 1 + 2 = 3. Typed text is joined in the same way, in
  // feeding order.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_EQ(Input::inputString(), "abc");
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The button was not released, so it stays held after its down edge has passed.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
}  // namespace engine
