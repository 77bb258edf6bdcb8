/*
 * Checks which target a drag reaches, in which order the calls arrive, and how the forwarded
 * position eases in. Two DragTarget components write their calls to one shared trace, while Drag
 * plays pointer positions through the splitter with a stage frame before each. The first test
 * compares whole traces; the second reads the last position the horizontal target received.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/ComponentOps.h"
#include "engine/Time.h"
#include "engine/ui/EventData.h"
#include "ui/DragSplitter.h"

namespace {

// One list for both targets, so the order of calls between them shows too.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class DragTarget : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  std::string id;
  float lastX = 0, lastY = 0;
  void OnBeginDrag(engine::PointerEventData&) override { Trace().push_back(id + ".begin"); }
  void OnDrag(engine::PointerEventData& e) override {
    lastX = e.position.x;
    lastY = e.position.y;
    Trace().push_back(id + ".drag");
  }
  void OnEndDrag(engine::PointerEventData&) override { Trace().push_back(id + ".end"); }
};

class DragSplitterTest : public ::testing::Test {
 protected:
  DragSplitterTest() {
    splitter = engine::GameObject::Create("Surface")->AddComponent<DragSplitter>();
    horizontal = engine::GameObject::Create("Hub")->AddComponent<DragTarget>();
    horizontal->id = "h";
    vertical = engine::GameObject::Create("Scroll")->AddComponent<DragTarget>();
    vertical->id = "v";
    splitter->HorizontalTarget = horizontal;
    splitter->VerticalTarget = vertical;
    // The list is static and outlives each fixture, so entries from an earlier test must go.
    Trace().clear();
  }
  // A drag from (0, 0) through the given points, each on a frame of its own.
  void Drag(const std::vector<engine::Vector2>& points, bool end = true) {
    engine::PointerEventData e(nullptr);
    e.position = {0, 0};
    splitter->OnBeginDrag(e);
    for (engine::Vector2 p : points) {
      stage.Frame(0.05f);
      // Set anew for each point, since OnDrag writes the eased value back into the event.
      e.position = p;
      splitter->OnDrag(e);
    }
    if (end) splitter->OnEndDrag(e);
  }

  // Declared before the refs, so it is constructed before the constructor body creates objects and
  // destroyed after the refs.
  Corvane::Test::Stage stage;
  engine::Ref<DragSplitter> splitter;
  engine::Ref<DragTarget> horizontal, vertical;
};

TEST_F(DragSplitterTest, ADragGoesOneWayOnlyPastTheThresholdAndTheRatio) {
  struct Case {
    const char* name;
    std::vector<engine::Vector2> points;
    bool lock;
    std::vector<std::string> trace;
  };
  // The ratio is strict at 5: with 201 sideways, 40 up passes (201 > 200) and 41 up fails (201 <
  // 205). In the unlocked case 1300 > 250 * 5 lets vertical take over. Threshold.y is 0, so a
  // purely vertical move of 1 is enough.
  const Case cases[] = {
      {"150 sideways: nowhere", {{150, 0}}, true, {}},
      {"201 sideways, 40 up: horizontal", {{201, 40}}, true, {"h.begin", "h.drag", "h.end"}},
      {"201 sideways, 41 up: nowhere yet", {{201, 41}}, true, {}},
      {"purely vertical: at once", {{0, 1}, {1, 30}}, true, {"v.begin", "v.drag", "v.drag", "v.end"}},
      {"locked: stays horizontal", {{250, 0}, {250, 1300}}, true, {"h.begin", "h.drag", "h.drag", "h.end"}},
      {"unlocked: vertical takes over",
       {{250, 0}, {250, 1300}},
       false,
       {"h.begin", "h.drag", "h.end", "v.begin", "v.drag", "v.end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace().clear();
    splitter->LockDirection = c.lock;
    Drag(c.points);
    EXPECT_EQ(Trace(), c.trace);
  }
}

TEST_F(DragSplitterTest, TheHandedOverPositionEasesInFromTheDragStart) {
  // Left unfinished, so the frames below continue the same horizontal drag.
  Drag({{300, 0}}, false);
  EXPECT_FLOAT_EQ(horizontal->lastX, 0.0f) << "the first frame of a direction starts where the drag began";
  // A fresh event will do: the start position, direction and tween start live in the splitter.
  engine::PointerEventData e(nullptr);
  for (int i = 0; i < 2; ++i) {
    stage.Frame(0.05f);
    e.position = {300, 0};
    splitter->OnDrag(e);
  }
  // 0.1 s of 0.15 s: (2/3)^3 of the way.
  EXPECT_NEAR(horizontal->lastX, 300.0f * 8.0f / 27.0f, 1e-2f);
  // The third frame brings the elapsed time to 0.15 s, the full TweenTime, so the pointer's own x
  // comes through.
  stage.Frame(0.05f);
  e.position = {300, 0};
  splitter->OnDrag(e);
  EXPECT_FLOAT_EQ(horizontal->lastX, 300.0f);
  // A current time before the start time clamps to 0 rather than moving backwards past the start.
  EXPECT_EQ(DragSplitter::TweenPosition({0, 0}, {10, 10}, 1.0f, 0.0f, 0.15f), (engine::Vector2{0, 0}));
}

}  // namespace
