/*
 * Drives the toaster through simulated frames and checks the order, timing, placement and cleanup
 * of its toasts, and a notifier badge besides. The fixture builds a toaster with a parsed
 * template; Run steps the stage and turns what ToastDisplay reports into a trace of in and out
 * entries with their game times. The toaster tests queue messages, run for a while and compare the
 * trace or the shown toast's layout with expected values. Timing checks allow two frames, 0.1 s,
 * of slack.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/DialogTestSupport.h"
#include "ui/Notifier.h"
#include "ui/Toaster.h"

namespace {

// A toaster on a canvas with a text-toast template, stepped in 50 ms frames.
class ToasterTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.05f;
  ToasterTest() {
    engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Toasts");
    canvas->AddComponent<engine::RectTransform>();
    toaster = canvas->AddComponent<Toaster>();
    toaster->_toasterCanvas = canvas->AddComponent<engine::Canvas>();
    toaster->_timeBetweenToasts = 1.0f;

    std::string error;
    // The height of 100 sets the slide distance. The two sets of bounds differ only in Left, 10
    // against 90, so a test can tell which one was applied.
    engine::Ref<engine::GameObject> t = engine::Template::Parse(R"({"components": [
        {"type": "RectTransform", "fields": {"sizeDelta": {"x": 400, "y": 100}}},
        {"type": "Toast", "fields": {
          "toastTextRect": {"$ref": "Text"}, "toastText": {"$ref": "Text"}, "toastIcon": {"$ref": "Icon"},
          "noIconBounds": {"Left": 10, "Top": 5, "Right": 20, "Bottom": 15},
          "iconBounds": {"Left": 90, "Top": 5, "Right": 20, "Bottom": 15}}}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "UiMeshText"}]},
                   {"name": "Icon", "components": [{"type": "Image"}]}]})",
                                                                "Toast", &error);
    EXPECT_TRUE(t) << error;
    engine::Ref<Toast> toast = t ? t->GetComponent<Toast>() : engine::Ref<Toast>();
    toaster->_toast = toast;
  }
  // Steps until `seconds` of game time passed, noting when each toast's text first shows and when it leaves.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.4 s gives 8 frames even if the float division
    // falls just short of 8.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) {
      stage.Frame(kStep);
      engine::Ref<Toastable> shown = toaster->ToastDisplay();
      // During the pause ToastDisplay already returns the next toast, so the on-display flag
      // decides. A toast with an empty message would leave no trace.
      const std::string now = shown && shown->IsOnDisplay() ? shown.as<Toast>()->ToastMessage.Message : "";
      if (now != current) {
        if (!current.empty()) trace.push_back({current + " out", engine::Time::time});
        if (!now.empty()) trace.push_back({now + " in", engine::Time::time});
        current = now;
      }
    }
  }

  // Declared first, so it exists before the constructor body creates any object and outlives the
  // refs below.
  Corvane::Test::Stage stage;
  engine::Ref<Toaster> toaster;
  std::vector<std::pair<std::string, float>> trace;
  std::string current;
};

TEST_F(ToasterTest, QueuedToastsShowOneAfterAnotherWithTheirFullTiming) {
  for (const char* m : {"one", "two", "three"}) toaster->CreateToast(ToastMessage{m, {}, {}, {1, 1, 1, 1}});
  EXPECT_TRUE(toaster->IsDisplayingToast());
  // Three toasts of 4 s, with a 1 s pause after each, take about 15 s, so the routine has ended by
  // 20 s.
  Run(20.0f);
  ASSERT_EQ(trace.size(), 6u);
  const std::vector<std::string> order{"one in", "one out", "two in", "two out", "three in", "three out"};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(trace[i].first, order[i]);
  for (std::size_t i = 0; i < 6; i += 2) {
    SCOPED_TRACE(trace[i].first);
    // 0.5 s in, 3 s shown, 0.5 s out.
    EXPECT_NEAR(trace[i + 1].second - trace[i].second, 4.0f, 2 * kStep);
    // 1 s between one toast leaving and the next coming in.
    if (i + 2 < 6) {
      EXPECT_NEAR(trace[i + 2].second - trace[i + 1].second, 1.0f, 2 * kStep);
    }
  }
  EXPECT_FALSE(toaster->IsDisplayingToast());
  EXPECT_EQ(toaster->_toasterCanvas->transform().childCount(), 0) << "each shown toast is destroyed";
}

TEST_F(ToasterTest, AToastSlidesInFromTheTopEdgeAndOutEarlyWhenHidden) {
  toaster->CreateToast(ToastMessage{"early", {}, {}, {1, 0, 0, 1}});
  toaster->CreateToast(ToastMessage{"next", {}, {}, {1, 1, 1, 1}});
  // Two frames in, the slide is still in its first half; it runs from y 50 to -50 and passes 0 at
  // 0.25 s.
  Run(0.1f);
  engine::Ref<Toast> shown = toaster->ToastDisplay().as<Toast>();
  ASSERT_TRUE(shown);
  engine::Ref<engine::RectTransform> rect = shown->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 1.0f}));
  EXPECT_GT(rect->anchoredPosition().y, 0.0f) << "starts above the top edge";
  EXPECT_EQ(shown->_toastText->color(), (engine::Color{1, 0, 0, 1}));
  // Left 10 and Bottom 15 become offsetMin; Right 20 and Top 5 are negated into offsetMax.
  EXPECT_EQ(shown->_toastTextRect->offsetMin(), (engine::Vector2{10, 15})) << "no icon: the no-icon margins";
  EXPECT_EQ(shown->_toastTextRect->offsetMax(), (engine::Vector2{-20, -5}));
  Run(1.0f);
  EXPECT_NEAR(rect->anchoredPosition().y, -50.0f, 1e-3f) << "slid in by its height";

  const float hideAt = engine::Time::time;
  // Runs on the toaster because HideToast stops the toast's own coroutines and would stop itself
  // there.
  toaster->StartCoroutine(shown->HideToast());
  Run(0.4f);
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[1].first, "early out");
  EXPECT_NEAR(trace[1].second - hideAt, 0.25f, 2 * kStep) << "half the pop-out time";
  // The slide out ends about 0.25 s after hiding and the pause about 1 s later, within the 1.9 s
  // run since then.
  Run(1.5f);
  EXPECT_EQ(trace.back().first, "next in");
}

TEST_F(ToasterTest, TheClientsToasterShowsTextToastsFromItsTemplates) {
  engine::Ref<engine::GameObject> toasterTemplate = Corvane::Test::DialogContentTemplate("Toaster");
  engine::Ref<engine::GameObject> toastTemplate = Corvane::Test::DialogContentTemplate("Toast");
  ASSERT_TRUE(toasterTemplate && toastTemplate);
  // Replaces the fixture's toaster, so that Run watches this one.
  toaster = engine::Instantiate(*toasterTemplate)->GetComponent<Toaster>();
  ASSERT_TRUE(toaster);
  toaster->_toast = toastTemplate->GetComponent<Toast>();
  ASSERT_TRUE(toaster->_toasterCanvas) << "toasts go on the toaster's own canvas";
  toaster->CreateToast(ToastMessage{"Deck saved", {}, {}, {1, 1, 1, 1}});
  Run(0.2f);
  engine::Ref<Toast> shown = toaster->ToastDisplay().as<Toast>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->transform().parent(), &toaster->_toasterCanvas->transform());
  EXPECT_EQ(shown->_toastText->text(), "Deck saved");
  // The 30 comes from the loaded template; the fixture's bounds would give 10.
  EXPECT_EQ(shown->_toastTextRect->offsetMin(), (engine::Vector2{30, 15}));
  Run(6.0f);
  EXPECT_EQ(trace.size(), 2u) << "in and out";
  EXPECT_FALSE(toaster->IsDisplayingToast());
}

TEST_F(ToasterTest, ANotifierBadgeIsActiveExactlyWhileItCountsSomething) {
  engine::Ref<engine::GameObject> badge = engine::GameObject::Create("Badge");
  // Kept inactive until the text is set, so the notifier is first enabled with its label in place.
  badge->SetActive(false);
  engine::Ref<Notifier> notifier = badge->AddComponent<Notifier>();
  notifier->_notificationText = engine::GameObject::Create("Count")->AddComponent<engine::UiMeshText>();
  badge->SetActive(true);
  EXPECT_FALSE(badge->activeSelf()) << "enabled with a count of 0: it hides";
  notifier->UpdateNotification();
  notifier->UpdateNotification();
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(notifier->_notificationText->text(), "2");
  // Switching the badge off and on must not lose the count of 2, which keeps it visible.
  badge->SetActive(false);
  badge->SetActive(true);
  EXPECT_TRUE(badge->activeSelf()) << "enabled with a count: it stays";
  notifier->ResetNotifier();
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(notifier->notificationCount, 0);
}

}  // namespace
