// The lazy list's slot states over scripted scroll positions: the load
// rectangle's edges, the worker cap, cancelled loads and re-registration.
#include "cards/view/LoadingLayout.h"

#include <gtest/gtest.h>

#include "cards/view/CardViewTestSupport.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Test {
// A list entry whose load and unload run until the test releases them.
class ScriptedItem : public engine::Behaviour, public ILoadingLayoutItem {
 public:
  std::vector<std::string>* log = nullptr;
  bool holdLoads = false;
  bool releaseLoad = false;
  void Preload() override { Rec("preload"); }
  void LoadCanceled() override { Rec("cancel"); }
  engine::Routine Load() override {
    Rec("load");
    while (holdLoads && !releaseLoad) co_await engine::NextFrame();
    releaseLoad = false;
    Rec("loaded");
  }
  engine::Routine Unload() override {
    Rec("unload");
    co_return;
  }

 private:
  void Rec(const char* what) {
    if (log) log->push_back(gameObject().name() + " " + what);
  }
};
}  // namespace Corvane::Test
ENGINE_TYPE(Corvane::Test::ScriptedItem, engine::Behaviour);

namespace Corvane {
namespace {

using SlotState = LoadingLayout::Slot::State;
using Corvane::Test::ScriptedItem;

// A list of rows 20 high under a load rectangle 100 high centred on the
// origin: rows 0 to 2 and the one touching the bottom edge start inside.
class LoadingLayoutTest : public ::testing::Test {
 protected:
  Corvane::Test::CardViewWorld world;
  std::vector<std::string> log;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<LoadingLayout> layout;
  std::vector<engine::Ref<ScriptedItem>> items;

  engine::Ref<engine::RectTransform> Rect(engine::GameObject* parent, const std::string& name, float h) {
    auto g = engine::GameObject::Create(name);
    if (parent) g->transform().SetParent(&parent->transform(), false);
    auto r = g->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({100, h});
    r->SetAnchoredPosition({0, 0});
    return r;
  }
  void Build(int rows, bool hold, float loadHeight = 100) {
    auto root = engine::GameObject::Create("Root");
    auto loadRect = Rect(root.get(), "LoadRect", loadHeight);
    content = Rect(root.get(), "Content", 100);
    for (int i = 0; i < rows; ++i) AddRow(i, hold);
    layout = content->gameObject().AddComponent<LoadingLayout>();
    layout->_loadRect = loadRect;
    // Re-enable so the layout registers with its load rectangle set.
    layout->SetEnabled(false);
    layout->SetEnabled(true);
    world.Frame();
  }
  void AddRow(int i, bool hold) {
    auto row = Rect(&content->gameObject(), "row" + std::to_string(i), 20);
    row->SetAnchoredPosition({0, 40.0f - 20.0f * i});
    auto item = row->gameObject().AddComponent<ScriptedItem>();
    item->log = &log;
    item->holdLoads = hold;
    items.push_back(item);
  }
  // Moves the list up by dy (scrolling down) and tests every slot.
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0, y});
    layout->RefreshItem();
  }
  SlotState StateOf(int i) const { return layout->Slots().at(static_cast<std::size_t>(i))->LoadState; }
};

TEST_F(LoadingLayoutTest, TouchingTheEdgeCountsAsInsideAndScrolledOutRowsUnload) {
  Build(8, false);
  world.Frames(10);
  // Rows 0..4 lie inside; row 5 spans -70..-50 and touches the bottom edge.
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(StateOf(i), SlotState::Loaded) << i;
  EXPECT_EQ(StateOf(6), SlotState::Unloaded);
  log.clear();
  ScrollTo(60.0f);  // rows 0 and 1 leave at the top; row 2's bottom edge touches it
  world.Frames(10);
  EXPECT_EQ(StateOf(0), SlotState::Unloaded);
  EXPECT_EQ(StateOf(1), SlotState::Unloaded);
  EXPECT_EQ(StateOf(2), SlotState::Loaded) << "its bottom edge touches the top";
  EXPECT_EQ(StateOf(7), SlotState::Loaded) << "came into view";
  EXPECT_NE(std::find(log.begin(), log.end(), "row0 unload"), log.end());
}

TEST_F(LoadingLayoutTest, NineWorkersAtMostAndAScrolledOutWaitingRowIsCancelled) {
  // A load rectangle 300 high: rows 0 to 10 lie inside (row 10 touches its
  // bottom edge), eleven rows for nine workers.
  Build(14, true, 300);
  world.Frames(3);
  EXPECT_EQ(layout->WorkerCount(), LoadingLayout::MaxWorkers);
  int working = 0, waiting = 0;
  for (const auto& slot : layout->Slots()) {
    working += slot->LoadState == SlotState::Working;
    waiting += slot->LoadState == SlotState::Preloaded;
  }
  EXPECT_EQ(working, 9);
  EXPECT_EQ(waiting, 2);
  EXPECT_EQ(StateOf(9), SlotState::Preloaded) << "workers take rows in list order";
  // Row 10 leaves before a worker takes it: cancelled, never loaded; row 9
  // now touches the edge and stays.
  const int last = 10;
  ScrollTo(-20.0f);
  EXPECT_EQ(StateOf(last), SlotState::Unloaded);
  EXPECT_EQ(StateOf(9), SlotState::Preloaded);
  EXPECT_NE(std::find(log.begin(), log.end(), "row" + std::to_string(last) + " cancel"), log.end());
  // A finished worker takes the next waiting row.
  for (auto& item : items) item->releaseLoad = true;
  world.Frames(2);
  for (auto& item : items) item->holdLoads = false;
  world.Frames(20);
  EXPECT_EQ(layout->WorkerCount(), 0);
  EXPECT_EQ(StateOf(9), SlotState::Loaded);
  EXPECT_EQ(std::count(log.begin(), log.end(), "row" + std::to_string(last) + " load"), 0);
}

TEST_F(LoadingLayoutTest, NewChildReRegistersKeepingKnownStatesAndRedoesWorkInFlight) {
  Build(4, true);
  items[3]->holdLoads = false;
  items[0]->holdLoads = false;
  world.Frames(4);
  EXPECT_EQ(StateOf(0), SlotState::Loaded);
  EXPECT_EQ(StateOf(1), SlotState::Working);
  log.clear();
  AddRow(4, false);
  world.Frames(2);
  EXPECT_EQ(layout->Slots().size(), 5u);
  EXPECT_EQ(StateOf(0), SlotState::Loaded) << "known and done: kept, not loaded again";
  items[1]->holdLoads = false;
  items[2]->holdLoads = false;
  world.Frames(10);
  EXPECT_EQ(StateOf(1), SlotState::Loaded);
  // The row that was in work is unloaded and loaded again from scratch.
  const std::vector<std::string> expected{"row1 unload", "row1 preload", "row1 load", "row1 loaded"};
  std::vector<std::string> row1;
  for (const auto& l : log) {
    if (l.rfind("row1 ", 0) == 0) row1.push_back(l);
  }
  EXPECT_EQ(row1, expected);
  EXPECT_EQ(std::count(log.begin(), log.end(), "row0 load"), 0);
}

TEST_F(LoadingLayoutTest, SlotWorkTable) {
  struct Case {
    SlotState state;
    bool shouldLoad, invalidated, needsWork;
  };
  const Case cases[] = {
      {SlotState::Unloaded, true, false, false},    {SlotState::Preloaded, true, false, true},
      {SlotState::Preloaded, false, false, false},  {SlotState::Loaded, true, false, false},
      {SlotState::Loaded, true, true, true},        {SlotState::Loaded, false, false, true},
      {SlotState::InvalidLoad, false, false, true}, {SlotState::Working, true, true, false},
  };
  for (const auto& c : cases) {
    LoadingLayout::Slot slot;
    slot.LoadState = c.state;
    slot.ShouldLoad = c.shouldLoad;
    slot.Invalidated = c.invalidated;
    EXPECT_EQ(slot.NeedsWork(), c.needsWork) << int(c.state) << c.shouldLoad << c.invalidated;
  }
}

}  // namespace
}  // namespace Corvane
