/*
 * Sets indices on a CycleButton with a listener attached and checks where each one lands and which
 * option is raised.
 */
#include "ui/CycleButton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"

namespace {

TEST(CycleButtonTest, IndicesWrapIntoTheOptionsAndEachChangeIsRaised) {
  Corvane::Test::Stage stage;
  engine::Ref<CycleButton> button = engine::GameObject::Create("Cycle")->AddComponent<CycleButton>();
  std::vector<std::string> raised;
  button->OnChange.AddListener(&raised, [&raised](std::string s) { raised.push_back(s); });
  button->Options = {"A", "B", "C"};
  struct Case {
    int32_t set;
    int32_t index;
  };
  // With three options 7 leaves remainder 1, and -4 plus 6 gives 2. Setting -4 lands on 2, where
  // the index already is, and "C" is raised again, so an unchanged index is announced too.
  for (const Case& c : {Case{2, 2}, Case{3, 0}, Case{-1, 2}, Case{-4, 2}, Case{7, 1}}) {
    SCOPED_TRACE(c.set);
    button->SetIndex(c.set);
    EXPECT_EQ(button->Index, c.index);
  }
  EXPECT_EQ(raised, (std::vector<std::string>{"C", "A", "C", "C", "B"}));

  button->SetIndex(2);
  raised.clear();
  button->Cycle();
  EXPECT_EQ(button->Index, 0);
  EXPECT_EQ(raised, (std::vector<std::string>{"A"}));

  button->Options.clear();
  raised.clear();
  button->SetIndex(5);
  EXPECT_EQ(button->Index, 0) << "without options the index stays";
  EXPECT_TRUE(raised.empty());
}

}  // namespace
