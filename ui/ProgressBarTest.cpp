/*
 * Checks on one bar, reused for each case, that fill and text follow value and capacity.
 */
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace {

TEST(ProgressBarTest, FillAndTextFollowValueAndCapacity) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Bar");
  g->AddComponent<engine::RectTransform>();
  engine::Ref<ProgressBar> bar = g->AddComponent<ProgressBar>();
  bar->Fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
  bar->Text = engine::GameObject::Create("Text")->AddComponent<engine::UiMeshText>();
  struct Case {
    const char* format;
    int32_t value, cap;
    float fill;
    const char* text;
  };
  // For 9 of 4 the fraction is 2.25, yet the image is expected to report a fill of 1; 5 of 0 and 0
  // of -3 are full by the capacity rule.
  for (const Case& c : {Case{"{0}/{1}", 3, 4, 0.75f, "3/4"},
                        Case{"{0} of {1} ({2})", 1, 2, 0.5f, "1 of 2 (0.5)"}, Case{"{0}/{1}", 5, 0, 1, "5/0"},
                        Case{"{0}/{1}", 0, -3, 1, "0/-3"}, Case{"{0}/{1}", 9, 4, 1, "9/4"}}) {
    SCOPED_TRACE(c.text);
    // Setting the format redraws nothing by itself; the setters that follow bring it into the
    // text.
    bar->TextFormat = c.format;
    bar->SetValue(c.value);
    bar->SetCapacity(c.cap);
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount(), c.fill);
    EXPECT_EQ(bar->Text->text(), c.text);
  }
}

}  // namespace
