/*
 * Checks the selection with three rows and five entries, so that rows have to be reused. The
 * fixture plays the part of the list: it initialises a row with whether its entry is the selected
 * one, then subscribes the manager to it. The tests press rows through their togglers and read
 * back both the manager's selection and the state of the rows.
 */
#include "social/screens/InfiniteScrollSelectionManager.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace {

using namespace Corvane::UI::Teams;

// A row view whose expanded state is the animator bool "Selected".
class RowView : public engine::Behaviour, public IToggleableEntryUI {
 public:
  std::string GetAnimatorToggledPropertyName() const override { return "Selected"; }
  void SetToggledAnimationState(bool toggled) override {
    if (auto a = GetComponent<engine::Animator>()) a->SetBool("Selected", toggled);
  }
};

}  // namespace

ENGINE_COMPONENT_OPS(RowView);

namespace {

struct SelectionFixture : ::testing::Test {
  SelectionFixture() {
    std::string error;
    controller = engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Selected", "type": "Bool"}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Deselected"}]}]})",
        "Row", &error);
    // EXPECT is used because gtest's ASSERT macros return from the function and so do not compile
    // in a constructor.
    EXPECT_TRUE(controller) << error;
    for (int i = 0; i < 3; ++i) {
      engine::Ref<engine::GameObject> g = engine::GameObject::Create("Row" + std::to_string(i));
      auto animator = g->AddComponent<engine::Animator>();
      animator->SetRuntimeAnimatorController(controller);
      g->AddComponent<RowView>();
      auto toggler = g->AddComponent<EntryUIToggler>();
      toggler->_animator = animator;
      rows.push_back(g);
    }
    for (int i = 0; i < 5; ++i) entries.push_back(std::make_shared<int>(i));
  }
  engine::Ref<EntryUIToggler> Toggler(int row) const { return rows[row]->GetComponent<EntryUIToggler>(); }
  // Binds a row as the list does: the expansion follows the entry.
  void Bind(int row, int entry) {
    Toggler(row)->Init(entry, entries[entry], manager.SelectedEntry.get() == entries[entry].get(), {});
    manager.InitEntrySelectionManagement(*rows[row]);
  }

  Corvane::Test::Stage stage;
  engine::Ref<engine::RuntimeAnimatorController> controller;
  std::vector<engine::Ref<engine::GameObject>> rows;
  std::vector<EntryData> entries;
  // Declared last, so it is destroyed first, while the rows it unsubscribes from are still held.
  // The lambda reads rows when called, which is why the manager can be built before the
  // constructor body fills them.
  InfiniteScrollSelectionManager manager{[this] { return rows; }};
};

TEST_F(SelectionFixture, OneRowIsExpandedAtATimeAndThePressedRowCollapsesAgain) {
  for (int i = 0; i < 3; ++i) Bind(i, i);
  Bind(0, 0);  // recycled: still subscribed once
  int raised = 0;
  Toggler(1)->OnEntryToggledChanged.Add(this, [&](EntryUIToggler&) { ++raised; });

  Toggler(0)->ToggleOn();
  // A double subscription would show here: the first call would select entry 0, and the second
  // would find that same row shown as selected and clear the selection again.
  EXPECT_EQ(manager.SelectedEntry, entries[0]);
  Toggler(1)->ToggleOn();
  EXPECT_FALSE(Toggler(0)->IsSelected());
  EXPECT_TRUE(Toggler(1)->IsSelected());
  EXPECT_EQ(manager.SelectedEntry, entries[1]);
  Toggler(1)->ToggleOn();
  EXPECT_EQ(raised, 1) << "setting the state a row has raises nothing";
  Toggler(1)->ToggleOff();
  EXPECT_EQ(manager.SelectedEntry, nullptr);
  // The listener refers to the local counter, so it has to be removed before the test body ends.
  Toggler(1)->OnEntryToggledChanged.RemoveAll(this);
}

TEST_F(SelectionFixture, TheExpansionFollowsTheEntryThroughRecycling) {
  for (int i = 0; i < 3; ++i) Bind(i, i);
  Toggler(2)->ToggleOn();
  Bind(2, 4);  // row 2 scrolled out and rebound to another entry
  EXPECT_FALSE(Toggler(2)->IsSelected());
  // The rows now hold entries 0, 1 and 4, so the lookup finds no row for entry 2.
  EXPECT_FALSE(manager.GetUIForEntry(entries[2]));
  Toggler(0)->ToggleOn();  // the expanded entry is not shown: nothing to collapse
  EXPECT_EQ(manager.SelectedEntry, entries[0]);
  Bind(1, 0);
  // Until this rebind rows 0 and 1 both hold entry 0, and a lookup would return row 0, the first
  // in order.
  Bind(0, 3);
  EXPECT_TRUE(Toggler(1)->IsSelected()) << "entry 0 came back on another row, expanded";
  EXPECT_EQ(manager.GetUIForEntry(entries[0]), Toggler(1));
}

TEST_F(SelectionFixture, ARowWithoutAListDoesNotWatchResizes) {
  // Bind passes an empty wrapper, which makes this a row without a list.
  Bind(0, 0);
  Toggler(0)->StartResizeAnimWatcher();
  Toggler(0)->StopResizeAnimWatcher();
  EXPECT_FALSE(Toggler(0)->resizing);
}

}  // namespace
