/*
 * Tests the flying effect, the currency line and the reward context. The two fixtures build their
 * objects in code, and the effect tests set fields on the template before spawning, because the
 * effect takes its settings from there. Time passes in frames of a chosen length, so the expected
 * positions, alphas and totals follow from counting frames.
 */
#include <gtest/gtest.h>

#include "decks/CardVariation.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/RewardContext.h"
#include "rewards/RewardCurrencyDisplay.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/VfxController.h"

namespace Corvane::Test {
namespace {

using engine::AnimationCurve;

// A flying effect template (canvas group, text "T", one burst) and a target.
class VfxControllerTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is tested here
    // before anything is built on it.
    if (HasFatalFailure()) return;
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot("GoldVfx");
    root->AddComponent<engine::RectTransform>();
    vfxTemplate = root->AddComponent<VfxController>();
    vfxTemplate->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    vfxTemplate->_text = Child(*root, "Text")->AddComponent<engine::Text>();
    vfxTemplate->_text->SetText("T");
    engine::Ref<engine::ParticleSystem> burst = Child(*root, "Burst")->AddComponent<engine::ParticleSystem>();
    // A short burst that does not loop dies out by itself, which the effect waits for before it
    // destroys itself.
    burst->main().loop = false;
    burst->main().duration = 0.3f;
    vfxTemplate->_onTargetReachedVfxs = {burst};
    // The move curves end at 50 and -20 rather than 0, so an effect that ends at the origin shows
    // that the controller, not the curve, put it there.
    vfxTemplate->_xAxisToTargetMovement = AnimationCurve::Linear(0, 100, 1, 50);
    vfxTemplate->_yAxisToTargetMovement = AnimationCurve::Linear(0, -40, 1, -20);
    vfxTemplate->_scaleToTarget = AnimationCurve::Linear(0, 2, 1, 1);
    // The fade-out curves end at 0.5 s, which is the fade time the move test measures.
    vfxTemplate->_xAxisFadeOutMovement = AnimationCurve::Linear(0, 0, 0.5f, 10);
    vfxTemplate->_yAxisFadeOutMovement = AnimationCurve::Linear(0, 0, 0.5f, 10);
    vfxTemplate->_scaleFadeOut = AnimationCurve::Linear(0, 1, 0.5f, 0);
    target = engine::GameObject::Create("GoldIcon");
    target->AddComponent<engine::RectTransform>();
  }
  engine::Ref<engine::Transform> Target() const {
    return engine::Ref<engine::Transform>(&target->transform());
  }

  engine::Ref<VfxController> vfxTemplate;
  engine::Ref<engine::GameObject> target;
};

TEST_F(VfxControllerTest, SpawningNeedsATargetAndOnlyAGivenTextReplacesTheTemplatesText) {
  // Without a target no effect is returned, and none is left under the target object.
  EXPECT_FALSE(VfxController::SpawnVfx(vfxTemplate, {}, "+5"));
  EXPECT_EQ(target->transform().childCount(), 0);
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {{"+100", "+100"}, {"", "T"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Ref<VfxController> vfx = VfxController::SpawnVfx(vfxTemplate, Target(), c.text);
    ASSERT_TRUE(vfx);
    // The effect is a child of its target, so a local position of zero is the target's own
    // position.
    EXPECT_EQ(vfx->transform().parent(), &target->transform());
    EXPECT_EQ(vfx->_text->text(), c.shown);
  }
}

TEST_F(VfxControllerTest, TheMoveFollowsItsCurvesOnTheVirtualClockAndEndsExactlyOnTheTarget) {
  vfxTemplate->_enableMoveToTarget = true;
  vfxTemplate->_enableFadeOut = true;
  vfxTemplate->_fadeInDuration = 0.5f;
  engine::Ref<VfxController> vfx = VfxController::SpawnVfx(vfxTemplate, Target(), "+1");
  // Holds the time of each arrival, so one list shows both that the event came once and when the
  // fade-out began.
  std::vector<float> reachedAt;
  vfx->OnTargetReachedEvent.Add([&] { reachedAt.push_back(engine::Time::time); });
  const float spawnedAt = engine::Time::time;
  Frame(0.1f);  // the effect starts
  EXPECT_FLOAT_EQ(vfx->transform().localPosition().x, 100.0f);
  // Three more frames bring the move to 0.3 s: x is 100 - 50 * 0.3 = 85, the scale 2 - 0.3 = 1.7
  // and the alpha 0.3 / 0.5 = 0.6.
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_NEAR(vfx->transform().localPosition().x, 100.0f - 50.0f * 0.3f, 1e-3f);
  EXPECT_NEAR(vfx->transform().localScale().x, 2.0f - 0.3f, 1e-3f);
  EXPECT_NEAR(vfx->_canvasGroup->alpha(), 0.3f / 0.5f, 1e-3f) << "the fade-in ramp";
  EXPECT_FALSE(vfx->MoveToTargetFinished());
  ASSERT_TRUE(RunUntil([&] { return vfx->MoveToTargetFinished(); }, 0.1f));
  // The 1.1 s are one start frame of 0.1 s plus the 1 s length of the curves; the tolerance is
  // half a frame.
  EXPECT_NEAR(engine::Time::time - spawnedAt, 1.1f, 0.05f) << "one second of move after the start frame";
  EXPECT_EQ(vfx->transform().localPosition(), engine::Vector3(0, 0, 0)) << "whatever the curves end on";
  EXPECT_EQ(reachedAt.size(), 1u);
  // Read while the effect still exists, since it is destroyed before the test ends.
  engine::Ref<engine::ParticleSystem> burst = vfx->_onTargetReachedVfxs.front();
  ASSERT_TRUE(burst);
  EXPECT_EQ(burst->transform().parent(), &target->transform()) << "the burst plays at the target";
  ASSERT_TRUE(RunUntil([&] { return vfx->FadeOutFinished(); }, 0.1f));
  EXPECT_NEAR(engine::Time::time - reachedAt.front(), 0.5f, 0.15f);
  ASSERT_TRUE(RunUntil([&] { return !vfx; }, 0.1f)) << "the effect destroys itself once its bursts have died";
}

TEST_F(VfxControllerTest, WithoutTheMoveTheTargetIsReachedAtOnceAndWithoutFadeInTheAlphaStays) {
  // The first row has a fade-in but no move, the second a move but no fade-in, so each row
  // switches off one feature.
  struct Case {
    bool move;
    float fadeIn;
  } cases[] = {{false, 0.2f}, {true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    vfxTemplate->_enableMoveToTarget = c.move;
    vfxTemplate->_fadeInDuration = c.fadeIn;
    // An alpha of 0.7 is neither end of a fade, so forcing it to 0 or 1 would be noticed.
    vfxTemplate->_canvasGroup->SetAlpha(0.7f);
    engine::Ref<VfxController> vfx = VfxController::SpawnVfx(vfxTemplate, Target(), "");
    int reached = 0;
    // Added after spawning and still called in the first row, so the arrival is raised during the
    // first frame and not inside SpawnVfx.
    vfx->OnTargetReachedEvent.Add([&] { ++reached; });
    Frame(0.1f);
    EXPECT_EQ(reached, c.move ? 0 : 1);
    EXPECT_FALSE(vfx->_canvasGroup->interactable());
    EXPECT_FALSE(vfx->_canvasGroup->blocksRaycasts());
    if (c.move) {
      Frame(0.1f);
      EXPECT_FLOAT_EQ(vfx->_canvasGroup->alpha(), 0.7f);
    } else {
      EXPECT_FALSE(vfx->MoveToTargetFinished()) << "a disabled move never finishes";
    }
  }
}

// A currency line: gained and total texts, and a click animator.
class RewardCurrencyDisplayTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    if (HasFatalFailure()) return;
    // The banner image and the click animator stay null, so these tests also run the display's
    // branches for absent parts.
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Currency");
    display = g->AddComponent<RewardCurrencyDisplay>();
    display->_gainedText = Child(*g, "Gained")->AddComponent<engine::Text>();
    display->_inventoryText = Child(*g, "Total")->AddComponent<engine::Text>();
    display->_iconImage = Child(*g, "Icon")->AddComponent<engine::Image>();
  }
  std::string Total() const { return display->_inventoryText->text(); }

  engine::Ref<RewardCurrencyDisplay> display;
};

TEST_F(RewardCurrencyDisplayTest, TheTotalCountsUpOverTheTimeAndEndsOnTheSum) {
  // A gain of 100 over 1 s on a total of 50 stands at 50 + 50 = 100 half-way. Counts over zero or
  // negative time have ended by then, so their half-way value is not compared.
  struct Case {
    int gained;
    float totalTime;
    int halfWay;  // the total shown half-way, within a frame's share
  } cases[] = {{100, 1.0f, 100}, {0, 1.0f, 50}, {100, 0.0f, 150}, {100, -1.0f, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gained) + " over " + std::to_string(c.totalTime));
    display->Show("Gold", c.gained, 50);
    EXPECT_EQ(display->_gainedText->text(), std::to_string(c.gained) + " Gold");
    EXPECT_EQ(Total(), "50");
    engine::RoutineHandle count = Run(display->AnimateCount(c.totalTime));
    Pass(0.5f, 0.05f);
    if (c.totalTime > 0) {
      // One frame of 0.05 s is worth 5 of a gain of 100 and 0.5 covers rounding, so 94.5 to 105.5
      // passes.
      EXPECT_NEAR(std::stoi(Total()), c.halfWay, 0.05 * c.gained + 0.5);
      EXPECT_TRUE(count.running());
    }
    ASSERT_TRUE(Ended(count));
    // Compared exactly, since the last write does not depend on frame timing.
    EXPECT_EQ(Total(), std::to_string(50 + c.gained));
  }
}

TEST_F(RewardCurrencyDisplayTest, ShowWithoutSpritesKeepsTheDisplaysOwnImages) {
  engine::Ref<engine::Sprite> own = engine::Sprite::Create({}, {0, 0, 4, 4});
  display->_iconImage->SetSprite(own);
  // Banner and icon are left at their default empty references, which Show skips.
  display->Show("Gems", 3, 7);
  EXPECT_EQ(display->_iconImage->sprite(), own);
  EXPECT_TRUE(display->gameObject().activeSelf());
}

TEST(RewardContextTest, AContextKeepsIdVariantAndInfluenceButNoCount) {
  const CardVariation card("card-1", "Foil");
  const RewardContext fromRecord(card);
  EXPECT_EQ(fromRecord.CardId(), "card-1");
  EXPECT_EQ(fromRecord.Variant(), "Foil");
  EXPECT_EQ(fromRecord.Influence, 0);
  const RewardContext fromParts("card-2", 5, "", 12);
  EXPECT_EQ(fromParts.CardId(), "card-2");
  EXPECT_EQ(fromParts.Influence, 12);
}

}  // namespace
}  // namespace Corvane::Test
