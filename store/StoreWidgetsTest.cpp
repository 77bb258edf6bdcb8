/*
 * Checks the page count that the store's scroll wheel derives from a wheel delta, and how a
 * notifier and a fade work together on one game object, from the first notification until the
 * object is hidden again.
 */
#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/EventData.h"
#include "rewards/MetaTestSupport.h"
#include "store/FadeBehaviour.h"
#include "store/StoreScrollwheel.h"

namespace Corvane::Test {
namespace {

// The expected count is the number of digits before the decimal point, with the delta's sign: 25
// gives 2, -3 gives -1 and 1e30 gives 31. Deltas smaller than 1 in size and NaN give 0.
TEST(StoreScrollwheelTest, WheelStepsMovePagesByTheirOrderOfMagnitude) {
  struct Case {
    float delta;
    int32_t pages;
  } cases[] = {{0.5f, 0},    {1.0f, 1}, {9.9f, 1},  {25.0f, 2},  {100.0f, 3}, {-3.0f, -1},
               {-25.0f, -2}, {0.0f, 0}, {0.05f, 0}, {-0.01f, 0}, {1e30f, 31}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(Store::StoreScrollwheel::Pages(c.delta), c.pages);
  }
}

class StoreWidgetsTest : public MetaTest {
 protected:
  StoreWidgetsTest() : MetaTest(GatewayLink::InMemory) {}
};

TEST_F(StoreWidgetsTest, QuickNotificationsShowOneFadeWithTheLatestCount) {
  ScopedTextSource texts{{"congrats", "Pack {0} opened"}};
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Notification");
  auto fade = g->AddComponent<FadeBehaviour>();
  fade->_targetImage = g->AddComponent<engine::Image>();
  fade->_targetText = engine::GameObject::Create("Text")->AddComponent<engine::UiMeshText>();
  fade->_uiPrefs = engine::DataAsset::CreateInstance<UIPreferences>();  // 0.5 s in, 0.5 s idle, 2 s out
  auto notifier = g->AddComponent<TimedNotifier>();
  Frame();
  EXPECT_FALSE(g->activeSelf()) << "hidden until a notification";
  EXPECT_EQ(fade->_targetImage->color().a, 0.0f);

  // Three calls with no frame between them must end in one fade whose text carries the last count.
  for (int i = 0; i < 3; ++i) notifier->UpdateNotification();
  EXPECT_EQ(fade->_targetText->text(), "Pack 3 opened");
  EXPECT_TRUE(g->activeSelf());
  // The passes add up: 0.75 s lies in the idle phase (0.5 to 1.0), 1.75 s in the fade-out (1.0 to
  // 3.0) and 3.25 s after its end.
  Pass(0.75f, 0.05f);
  EXPECT_EQ(fade->_targetImage->color().a, 1.0f) << "faded in and idle";
  EXPECT_TRUE(fade->Fading());
  Pass(1.0f, 0.05f);
  EXPECT_GT(fade->_targetImage->color().a, 0.0f);
  EXPECT_LT(fade->_targetImage->color().a, 1.0f) << "fading out";
  Pass(1.5f, 0.05f);
  EXPECT_FALSE(g->activeSelf()) << "hidden after in, idle and out";
  EXPECT_FALSE(fade->Fading());
  EXPECT_NEAR(fade->_targetText->color().a, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Corvane::Test
