/*
 * Steps a panel through shows, hides and moves to a third marker in fixed frames and compares its
 * positions, active flags and showing flag with worked values. The fixture starts the application,
 * so the slide time comes from the preferences; the last test starts it late to see the built-in
 * value first. A slide's first step runs inside the call that starts it, using the last frame's
 * time, so the frame counts here are one lower than the number of steps suggests.
 */
#include "ui/SlideUI.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A panel on a canvas with hidden (y -500), shown (0) and third (x 300)
// markers, a linear curve and a slide time of 0.5 s, stepped in 0.1 s frames.
class SlideTest : public WidgetTest {
 protected:
  static constexpr float kStep = 0.1f;
  SlideTest() {
    StartApp();
    uiPrefs->UISlideTime = 0.5f;
    root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    hideMarker = Marker("Hidden", {0, -500});
    showMarker = Marker("Shown", {0, 0});
    altMarker = Marker("Alt", {300, 0});
    extra = engine::GameObject::Create("Extra");
    panelObject = engine::GameObject::Create("Panel");
    // Off while it is being built, so that the panel is switched on only after the markers and the
    // curve are set.
    panelObject->SetActive(false);
    panelObject->transform().SetParent(&root->transform(), false);
    panel = panelObject->AddComponent<engine::RectTransform>();
    panel->SetAnchoredPosition({0, -500});
    slide = panelObject->AddComponent<SlideUI>();
    slide->_hidePosition = hideMarker;
    slide->_showPosition = showMarker;
    slide->_altPosition = altMarker;
    // The empty second entry checks that a missing object is skipped.
    slide->_additionalDisabled = {extra, {}};
    slide->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    panelObject->SetActive(true);
    // Lets the component take the slide time, and leaves 0.1 s as the last frame's time for the
    // first step of the next slide.
    Frame(kStep);
  }
  engine::Ref<engine::RectTransform> Marker(const char* name, engine::Vector2 at) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->transform().SetParent(&root->transform(), false);
    engine::Ref<engine::RectTransform> r = g->AddComponent<engine::RectTransform>();
    r->SetAnchoredPosition(at);
    return r;
  }
  // The panel's y after the call and after each of `frames` frames.
  std::vector<float> Ys(int frames) {
    std::vector<float> ys{panel->anchoredPosition().y};
    for (int i = 0; i < frames; ++i) {
      Frame(kStep);
      ys.push_back(panel->anchoredPosition().y);
    }
    return ys;
  }

  engine::Ref<engine::GameObject> root, panelObject, extra;
  engine::Ref<engine::RectTransform> panel, hideMarker, showMarker, altMarker;
  engine::Ref<SlideUI> slide;
};

void ExpectYs(const std::vector<float>& got, const std::vector<float>& want) {
  // Stops here on a length mismatch, as the loop would otherwise read past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "step " << i;
}

TEST_F(SlideTest, ALinearSlideReachesTheMarkerWhenItsFrameTimesAddUpToTheSlideTime) {
  EXPECT_FLOAT_EQ(slide->SlideTime(), 0.5f) << "taken from the preferences";
  slide->Hide(true, false);
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
  // 500 units over 0.5 s make 100 units per 0.1 s step, so the call itself already reaches -400.
  slide->Show(false, false);
  EXPECT_TRUE(panelObject->activeSelf()) << "on when the show begins";
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_TRUE(slide->IsShowing());
  // The first step runs in the call with the last frame's time.
  ExpectYs(Ys(6), {-400, -300, -200, -100, 0, 0, 0});

  slide->Hide(false, false);
  EXPECT_FALSE(slide->IsShowing()) << "changes when the hide begins";
  // The call and three frames cover 0.4 s, which puts the panel at -400. The fourth frame reaches
  // -500 and the fifth switches the panel off.
  Frames(3, kStep);
  EXPECT_TRUE(panelObject->activeSelf()) << "still sliding";
  Frames(3, kStep);
  EXPECT_FALSE(panelObject->activeSelf()) << "off at the end of the hiding slide";
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -500);
}

TEST_F(SlideTest, AShowStopsARunningHideWhereItStandsAndSlidesBack) {
  slide->Show(true, false);
  slide->Hide(false, false);
  Frames(2, kStep);  // 0.3 s of 0.5 s hidden
  EXPECT_NEAR(panel->anchoredPosition().y, -300, 1e-3);
  // The way back is 300 units but still takes the full 0.5 s, hence 60 units per step, starting
  // with -240 in the call.
  slide->Show(false, false);
  ExpectYs(Ys(5), {-240, -180, -120, -60, 0, 0});
  EXPECT_TRUE(panelObject->activeSelf()) << "the stopped hide never switches it off";
}

TEST_F(SlideTest, HidingAnInactivePanelMovesItAtOnceAndLeavesItOff) {
  slide->Show(true, false);
  panelObject->SetActive(false);
  // A slide was asked for, but the panel is off, so it has to arrive within the call.
  slide->Hide(false, false);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -500);
  EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(SlideTest, WithoutDisableOnHideHidingOnlyMoves) {
  slide->_disableOnHide = false;
  slide->Show(true, false);
  slide->Hide(false, false);
  // More than the five frames a slide needs, so the hide has surely ended.
  Frames(8, kStep);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -500);
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_TRUE(extra->activeSelf());
}

TEST_F(SlideTest, TheThirdPlacementLeavesTheShowingFlagAndAnchorsCanBeTakenOver) {
  slide->Hide(true, false);
  slide->AltPosition(true, false);
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_FALSE(slide->IsShowing());
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(300, 0));
  // Clearing the marker turns the next call into no move at all, which the unchanged position
  // shows.
  slide->_altPosition = {};
  slide->AltPosition(true, false);
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(300, 0)) << "nothing without a third marker";

  // Anchors taken while sliding keep the panel where it is on screen first.
  showMarker->SetAnchorMin({0, 1});
  // Both anchors now sit at the canvas's top left corner, 500 units left of its centre, so the
  // slide heads for x -500.
  showMarker->SetAnchorMax({0, 1});
  const engine::Vector3 before = panel->transform().localPosition();
  slide->Show(false, true);
  EXPECT_EQ(panel->anchorMin(), engine::Vector2(0, 1));
  // A frame of no length adds no progress. Only the step made in the call counts: 0.1 s of 0.5 s
  // is 0.2 of the way from 300 to -500, which gives x 140.
  Frame(0.0f);
  const engine::Vector3 now = panel->transform().localPosition();
  EXPECT_NEAR(now.x, before.x + (-500 - 300) * 0.2f, 1e-2) << "moving from where it stood, not jumping";
  slide->Show(true, true);
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(0, 0)) << "at once: the marker's anchored position";
}

TEST_F(SlideTest, TheRoutineFormsWaitForTheSlideOrOneFrame) {
  engine::RoutineHandle hide = slide->StartCoroutine(slide->CoroutineHide(false, false));
  int frames = 0;
  // The limit of 20 frames makes a routine that does not end fail the count below instead of
  // hanging the test.
  while (hide.running() && frames < 20) {
    Frame(kStep);
    ++frames;
  }
  // One step in the call and four frames fill the 0.5 s; the fifth frame ends the slide and the
  // routine waiting for it.
  EXPECT_EQ(frames, 5) << "the slide's frames";
  EXPECT_FALSE(panelObject->activeSelf());

  // The hide switched the panel off; it has to be on again for the next routine to start on it.
  panelObject->SetActive(true);
  engine::RoutineHandle show = slide->StartCoroutine(slide->CoroutineShow(true, false));
  EXPECT_TRUE(show.running());
  Frame(kStep);
  EXPECT_FALSE(show.running()) << "a move at once waits one frame";
}

TEST_F(SlideTest, ASlideTimeThatIsNoDurationMovesThePanelAtOnce) {
  struct Case {
    float slideTime;
    std::size_t warnings;
  };
  const Case cases[] = {{0.0f, 0},
                        {-1.0f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 1},
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slideTime);
    // Warnings pile up over the cases, so only the growth from here is counted.
    const std::size_t before = Lines(engine::LogType::Warning).size();
    uiPrefs->UISlideTime = c.slideTime;
    // A new panel for each case, because a component takes the slide time from the preferences
    // once and keeps it.
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Quick");
    g->transform().SetParent(&root->transform(), false);
    engine::Ref<engine::RectTransform> quick = g->AddComponent<engine::RectTransform>();
    quick->SetAnchoredPosition({0, -500});
    engine::Ref<SlideUI> s = g->AddComponent<SlideUI>();
    s->_hidePosition = hideMarker;
    s->_showPosition = showMarker;
    s->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Frame(kStep);  // takes the preferences
    s->Show(false, false);
    EXPECT_FLOAT_EQ(quick->anchoredPosition().y, 0) << "shown in the call";
    s->Hide(false, false);
    EXPECT_FLOAT_EQ(quick->anchoredPosition().y, -500);
    EXPECT_FALSE(g->activeSelf()) << "a hide at once switches the panel off";
    // The show and the hide each log a line for a bad time, hence the factor of 2; a time of 0
    // logs none.
    EXPECT_EQ(Lines(engine::LogType::Warning).size() - before, 2 * c.warnings) << "one line per move";
  }
}

TEST_F(WidgetTest, TheSlideTimeIsHalfASecondUntilThePreferencesGiveIt) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Panel");
  g->AddComponent<engine::RectTransform>();
  engine::Ref<SlideUI> s = g->AddComponent<SlideUI>();
  // A frame without a started application leaves the preferences untaken, so the built-in 0.5 s
  // still stands.
  Frame();
  EXPECT_FLOAT_EQ(s->SlideTime(), 0.5f);
  s->Show(true, false);  // no markers: nothing happens
  EXPECT_FALSE(s->IsShowing());
  StartApp();
  EXPECT_FLOAT_EQ(s->SlideTime(), 1.0f) << "the preference asset's value";
}

}  // namespace
}  // namespace Corvane::Test
