/*
 * Checks ScaleFactorFor directly through a table of sizes, match values and modes. No monitor is
 * needed, since the trimmed size is passed in as arguments.
 */
#include "ui/TrimmedCanvasScaler.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"

namespace Corvane {
namespace {

TEST(TrimmedCanvasScalerTest, TheTrimmedAreaDecidesTheScale) {
  Corvane::Test::Stage stage;
  engine::Ref<TrimmedCanvasScaler> scaler =
      engine::GameObject::Create("Canvas")->AddComponent<TrimmedCanvasScaler>();
  // Against this reference 2160 x 1920 is twice as wide and equally high, so the two ratios are 2
  // and 1.
  scaler->referenceResolution = {1080, 1920};
  struct Case {
    float w, h, match;
    engine::CanvasScaler::ScreenMatchMode mode;
    float expected;
  };
  using M = engine::CanvasScaler::ScreenMatchMode;
  // Match 0.5 lands halfway between the logs 1 and 0, giving 2^0.5. Match 7 is clamped to 1 and
  // follows the height alone. Mode 9 fits no case and gets the 0 after the switch.
  for (const Case& c :
       {Case{1080, 1920, 0.3f, M::MatchWidthOrHeight, 1}, Case{2160, 1920, 0, M::MatchWidthOrHeight, 2},
        Case{2160, 1920, 1, M::MatchWidthOrHeight, 1},
        Case{2160, 1920, 0.5f, M::MatchWidthOrHeight, std::sqrt(2.0f)},
        Case{2160, 1920, 7, M::MatchWidthOrHeight, 1}, Case{2160, 1920, 0, M::Expand, 1},
        Case{2160, 1920, 0, M::Shrink, 2}, Case{2160, 1920, 0, static_cast<M>(9), 0}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    scaler->matchWidthOrHeight = c.match;
    scaler->screenMatchMode = c.mode;
    EXPECT_NEAR(scaler->ScaleFactorFor(c.w, c.h), c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace Corvane
