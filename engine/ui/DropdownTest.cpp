/*
 * Follows one dropdown from filling its options through silent, clamped and picked changes to
 * clearing, checking caption and listener calls on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ControlsTestSupport.h"
#include "engine/ui/Dropdown.h"

namespace engine {
namespace {

using test::Controls;

TEST_F(Controls, DropdownShowsItsOptionsAndReportsTheChoice) {
  auto dropdown = Control<Dropdown>("Dropdown", {500, 500});
  auto caption = MakeRect(*RectTransform::Of(dropdown->transform()), "Caption");
  dropdown->SetCaptionText(Add<UiMeshText>(caption));
  dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  // The index starts at 0, so adding options is enough to show the first one.
  EXPECT_EQ(dropdown->captionText()->text(), "Low");
  std::vector<int32_t> seen;
  dropdown->onValueChanged.AddListener([&](int32_t v) { seen.push_back(v); });
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown->captionText()->text(), "High");
  dropdown->SetValue(7);  // clamped to the last option: no change
  Tap({500, 500});
  EXPECT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->shownOptions(), (std::vector<std::string>{"Low", "Medium", "High"}));
  dropdown->SelectItem(1);
  EXPECT_FALSE(dropdown->IsExpanded());
  // The silent change to 2 and the clamped 7, which is 2 again, raised nothing; only the pick of
  // item 1 did.
  EXPECT_EQ(seen, (std::vector<int32_t>{1}));
  EXPECT_EQ(dropdown->captionText()->text(), "Medium");
  dropdown->ClearOptions();
  // ClearOptions resets the index, and the caption goes blank with no option to show.
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText()->text(), "");
}

}  // namespace
}  // namespace engine
