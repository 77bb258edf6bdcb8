/*
 * Tests SmoothCounter in game time and the hiding of CountdownNumber. The fixture builds a counter
 * beside a text, and Run drives one routine frame by frame while noting each text change and its
 * time. The counter tests compare these notes, the final text and GetCurrentCount with what they
 * expect.
 */
#include "ui/SmoothCounter.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CountdownNumber.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A counter text with a counter interval of 0.1 s, stepped in 0.05 s frames.
class CounterTest : public WidgetTest {
 protected:
  CounterTest() {
    StartApp();
    uiPrefs->UICounterUpdateInterval = 0.1f;
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Count");
    g->AddComponent<engine::RectTransform>();
    text = g->AddComponent<engine::UiMeshText>();
    counter = g->AddComponent<SmoothCounter>();
    Frame(0.05f);
  }
  // Runs a count-down to its end; each text change with the game time since the start.
  std::vector<std::pair<std::string, float>> Run(engine::Routine r) {
    std::vector<std::pair<std::string, float>> shown;
    const float start = engine::Time::time;
    std::string last = text->text();
    engine::RoutineHandle h = counter->StartCoroutine(std::move(r));
    // The limit of 100 frames, 5 s of game time, makes a routine that never ends fail the check
    // below instead of hanging the test.
    for (int i = 0; i < 100 && h.running(); ++i) {
      Frame(0.05f);
      if (text->text() != last) shown.emplace_back(last = text->text(), engine::Time::time - start);
    }
    EXPECT_FALSE(h.running());
    return shown;
  }
  engine::Ref<engine::UiMeshText> text;
  engine::Ref<SmoothCounter> counter;
};

TEST_F(CounterTest, ItCountsDownOneStepPerIntervalAndNeverUp) {
  EXPECT_EQ(counter->GetCurrentCount(), -1);
  text->SetText("13");
  // A decrement of 0 takes no step but still reads 13 from the text, and SmoothCountTo below
  // starts from that stored count, not from the text.
  EXPECT_TRUE(Run(counter->CountDownBy(0)).empty());
  EXPECT_EQ(counter->GetCurrentCount(), 13);

  const auto shown = Run(counter->SmoothCountTo(10));
  ASSERT_EQ(shown.size(), 3u);
  const char* numbers[] = {"12", "11", "10"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shown[i].first, numbers[i]);
    // The tolerance is one 0.05 s frame plus rounding. At the default interval the second step
    // would come near 0.1 s instead of 0.2 s and fail.
    EXPECT_NEAR(shown[i].second, 0.1f * static_cast<float>(i + 1), 0.051f);
  }
  EXPECT_TRUE(Run(counter->SmoothCountTo(15)).empty());
  EXPECT_EQ(counter->GetCurrentCount(), 10);
}

TEST_F(CounterTest, CountingDownByAnAmountStartsFromTheShownNumber) {
  struct Case {
    const char* text;
    int32_t decrement;
    const char* ends;
    int32_t count;
  };
  // Too large a decrement is refused, not cut to reach 0. Letters and 99999999999, which exceeds
  // 32 bits, both count as 0 and leave the text as it was.
  const Case cases[] = {
      {"3", 5, "3", 3},
      {"8", 5, "3", 3},
      {"letters", 5, "letters", 0},
      {" 8 ", 5, "3", 3},
      {"-4", 1, "-4", -4},
      {"0", 0, "0", 0},
      {"8", INT_MIN, "8", 8},
      {"99999999999", 1, "99999999999", 0},
      {"8", -2, "8", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " by " + std::to_string(c.decrement));
    text->SetText(c.text);
    Run(counter->CountDownBy(c.decrement));
    EXPECT_EQ(text->text(), c.ends);
    EXPECT_EQ(counter->GetCurrentCount(), c.count);
  }
}

TEST_F(WidgetTest, ACountdownNumberHidesItselfAfterItsDuration) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Countdown");
  g->SetActive(false);
  engine::Ref<CountdownNumber> n = g->AddComponent<CountdownNumber>();
  n->Text = g->AddComponent<engine::UiMeshText>();
  n->Show(5, 1.0f);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(n->Text->text(), "5");
  // Nine frames make 0.9 s, short of the 1 s duration; two more make 1.1 s, clear of rounding at
  // the exact end.
  Frames(9, 0.1f);
  EXPECT_TRUE(g->activeSelf());
  Frames(2, 0.1f);
  EXPECT_FALSE(g->activeSelf());
  n->Show(3, 0.5f);
  EXPECT_TRUE(g->activeSelf()) << "shown again";
  EXPECT_EQ(n->Text->text(), "3");
}

}  // namespace
}  // namespace Corvane::Test
