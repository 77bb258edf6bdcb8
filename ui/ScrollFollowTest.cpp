/*
 * Runs ScrollFollow through a table of settings, feeding scroll positions in and comparing what
 * its listener received with the expected list. A fresh component per case starts with no last
 * value, so the first position passes the flip check.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "ui/ScrollFollow.h"

namespace {

TEST(ScrollFollowTest, PublishesTheValueInvertedDelayedAndFlipProtectedAsAsked) {
  Corvane::Test::Stage stage;
  struct Case {
    const char* name;
    bool invert, delay, protect;
    std::vector<float> values;
    std::vector<float> published;
  };
  // In the dropped flip, 1 differs from 0 by a whole length and is not sent; 0.99 is then compared
  // with 0, not with 1, and passes.
  const Case cases[] = {
      {"plain", false, false, true, {0.25f}, {0.25f}},
      {"inverted", true, false, true, {0.25f}, {0.75f}},
      {"a whole flip is dropped and leaves the last value",
       false,
       false,
       true,
       {0.0f, 1.0f, 0.99f},
       {0.0f, 0.99f}},
      {"almost a flip passes", false, false, true, {0.0f, 0.99f}, {0.0f, 0.99f}},
      {"unprotected", false, false, false, {0.0f, 1.0f}, {0.0f, 1.0f}},
      {"delayed to the frame's end", false, true, true, {0.5f}, {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<ScrollFollow> f = engine::GameObject::Create("Follow")->AddComponent<ScrollFollow>();
    f->Invert = c.invert;
    f->OneFrameDelay = c.delay;
    f->FlipProtect = c.protect;
    std::vector<float> published;
    f->OnChange.AddListener(f.get(), [&published](float v) { published.push_back(v); });
    // The x of 0.3 appears in no expected list, so following the wrong axis would show.
    for (float v : c.values) f->FollowVerticalScroll({0.3f, v});
    if (c.delay) {
      EXPECT_TRUE(published.empty());
      stage.Frame(0.02f);
    }
    EXPECT_EQ(published, c.published);
  }
}

}  // namespace
