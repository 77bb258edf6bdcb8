/*
 * These tests parse short pointer scripts, play them frame by frame through the shared input
 * driver, and compare what a watching behaviour saw with the expected text. The fixture sends a
 * frame's event to the script first, then lets the script feed the driver, then runs the engine
 * frame, so an action due in frame i shows up in entry i of the record. Parse errors are compared
 * by their full message. Actions that could not be made are compared through the script's list of
 * refusals, in script order.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"

namespace engine {
namespace {

// Records in each Update what Input reports for the pointer.
class PointerWatcher : public Behaviour {
 public:
  // One entry per Update, so the index is the number of frames since the watcher was created.
  std::vector<std::string> seen;
  void Update() override {
    // The text is built as edges first, position last: "down 100,50" for a press, plain "120,80"
    // when no button edge falls in the frame.
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    const Vector3 at = Input::mousePosition();
    // The casts drop the fraction, so expected positions have to be truncated the same way.
    s += std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    seen.push_back(s);
  }
};

// Tests share one main driver through this fixture, and Play is the way they run a script.
class InputScripts : public ::testing::Test, public test::KernelTest {
 protected:
  // The driver is a shared object, so a button or position left by an earlier test would otherwise
  // show up in the first frame of the next.
  void SetUp() override { InputDriver::Main().Reset(); }
  // Steps one frame per entry, advancing the script first; events[i] is
  // reported before frame i (empty: none).
  std::vector<std::string> Play(InputScript& script, int frames, std::vector<std::string> events = {}) {
    // The watcher has to exist before the first frame; created later, its entries would no longer
    // line up with the script's frame numbers.
    Ref<PointerWatcher> watcher = GameObject::Create("watcher")->AddComponent<PointerWatcher>();
    for (int i = 0; i < frames; ++i) {
      // The event list may be shorter than the number of frames; the remaining frames then get no
      // event.
      if (i < static_cast<int>(events.size()) && !events[i].empty()) script.Notify(events[i]);
      // Advance comes before Frame because the engine samples its input during the frame; the
      // other way round, actions would be seen one frame late.
      script.Advance(InputDriver::Main());
      Frame();
    }
    return watcher->seen;
  }
};

TEST_F(InputScripts, MalformedLinesAreRefusedNamingTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The cases go through a line from left to right: time, event name, delay, action, target, and
  // leftovers. "after Ready +2" shows that a delay is taken as part of the time, so what is
  // missing there is the action. "card+0" fails because an offset needs both DX and DY.
  const std::vector<Case> cases{
      {"frame 1 press 10,10\n\nframe 2 tap 10,10", "s line 3: unknown action 'tap' (press, move or release)"},
      {"# a comment\nfrme 2 press 1,1", "s line 2: 'frme' is not a time (frame N, +N or after EVENT)"},
      {"frame -3 press 1,1", "s line 1: '-3' is not a frame number"},
      {"+x move 1,1", "s line 1: '+x' is not a number of frames"},
      {"after", "s line 1: 'after' needs an event name"},
      {"after Ready +y press 1,1", "s line 1: '+y' is not a number of frames"},
      {"after Ready +2", "s line 1: no action (press, move or release)"},
      {"frame 1 press", "s line 1: no target (X,Y or an object's name)"},
      {"frame 1 press 1,nan", "s line 1: '1,nan' is not a screen point X,Y"},
      {"frame 1 press 1,2 now", "s line 1: unexpected 'now' after the target"},
      {"frame 1", "s line 1: no action (press, move or release)"},
      {"frame 1 move card+0", "s line 1: 'card+0' is not an object's point with an offset NAME+DX,DY"},
      {"frame 1 move card+x,2", "s line 1: 'card+x,2' is not an object's point with an offset NAME+DX,DY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      InputScript::Parse(c.text, "s");
      // Reached when Parse did not throw; the failure is recorded and the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // An empty text is a valid script with no steps, so it is done before the first Advance.
  EXPECT_TRUE(InputScript::Parse("", "s").Done());
  // A file that cannot be opened raises the same exception type as a malformed one, so a caller
  // needs one handler for both.
  EXPECT_THROW(InputScript::Load("/nonexistent/moves.input"), InputScriptError);
}

TEST_F(InputScripts, ADragIsPlayedThroughTheInputLayerAtItsFramesAndEvents) {
  // Frames count from 0, so the press lands in entry 1 and the move, one frame later, in entry 2.
  // The release then waits for its event, which arrives before frame 4.
  InputScript script = InputScript::Parse(
      "frame 1 press 100,50\n"
      "+1 move 120,80   # drag upward\n"
      "after CardPlayed release 130,200\n",
      "drag");
  // The event comes before frame 4; one reported before the move does not count.
  const std::vector<std::string> seen = Play(script, 6, {"CardPlayed", "", "", "", "CardPlayed"});
  // Entry 3 repeats "120,80": the pointer stays where the last action put it while the script
  // waits.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"0,0", "down 100,50", "120,80", "120,80", "up 130,200", "130,200"}));
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(script.Refusals().empty());
}

// "after EVENT +N" waits N frames from the event's report, however long
// the gesture before it took.
TEST_F(InputScripts, AnActionCanWaitFramesAfterItsEvent) {
  // Ready is reported before frame 2, so the press is due in frame 2 + 3 = 5 and the release in
  // frame 6. Counting from the release in frame 1 would give frame 4 instead.
  InputScript script = InputScript::Parse(
      "frame 0 press 10,10\n"
      "+1 release 10,10\n"
      "after Ready +3 press 40,40\n"
      "+1 release 40,40\n",
      "wait");
  const std::vector<std::string> seen = Play(script, 8, {"", "", "Ready"});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 10,10", "up 10,10", "10,10", "10,10", "10,10", "down 40,40",
                                            "up 40,40", "40,40"}));
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(script.Refusals().empty());
}

TEST_F(InputScripts, ActionsThatCannotBeMadeAreSkippedWithOneLineEach) {
  InputScript script = InputScript::Parse(
      "frame 0 release 1,1\n"
      "frame 0 move 1,1\n"
      "frame 0 press Gone\n"
      "frame 0 press 5,5\n"
      "frame 0 press 6,6\n",
      "hostile");
  const std::vector<std::string> seen = Play(script, 2);
  EXPECT_EQ(script.Refusals(), (std::vector<std::string>{
                                   "hostile line 1: release skipped: the pointer is not pressed",
                                   "hostile line 2: move skipped: the pointer is not pressed",
                                   "hostile line 3: press skipped: no object 'Gone' in the scene",
                                   "hostile line 5: press skipped: the pointer is already pressed",
                               }));
  // The refused press at 6,6 neither moved the pointer nor added a second press.
  EXPECT_EQ(seen.front(), "down 5,5");
}

// A named target is the object's point on the main camera's screen, plus
// the offset it names.
TEST_F(InputScripts, ANamedTargetIsTheObjectsScreenPointOffByItsPixels) {
  // The tag is what makes this camera the main one, which a named target needs to be placed.
  Ref<GameObject> eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  GameObject::Create("Card")->transform().SetPosition({0, 0, 10});
  InputScript script =
      InputScript::Parse("frame 0 press Card\n+1 move Card+0,-40\n+1 release Card+12.5,30", "n");
  const std::vector<std::string> seen = Play(script, 3);
  // The expected point is asked from the camera instead of being written as numbers, so the test
  // does not depend on the screen size.
  const Vector3 centre = eye->GetComponent<Camera>()->WorldToScreenPoint({0, 0, 10});
  // Takes the sum as float and truncates afterwards, as the watcher does; truncating the centre
  // before adding 12.5 could be off by a pixel.
  const auto at = [](float x, float y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  };
  // Both offsets are taken from the object's own point, not from the previous action: the release
  // is 30 above the centre, not 30 above the moved point.
  EXPECT_EQ(seen, (std::vector<std::string>{"down " + at(centre.x, centre.y), at(centre.x, centre.y - 40),
                                            "up " + at(centre.x + 12.5f, centre.y + 30)}));
  EXPECT_TRUE(script.Refusals().empty());
}

// The object exists here, so the refusal is about the camera and not about a missing object.
TEST_F(InputScripts, ANamedObjectNeedsAMainCameraToBePlaced) {
  GameObject::Create("Card_101");
  InputScript script = InputScript::Parse("frame 0 press Card_101", "named");
  Play(script, 1);
  EXPECT_EQ(script.Refusals(),
            std::vector<std::string>{
                "named line 1: press skipped: no main camera to place 'Card_101' on the screen"});
}

}  // namespace
}  // namespace engine
