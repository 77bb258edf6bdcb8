/*
 * Takes the widget through a fade in that is turned back about halfway, checking alpha, input and
 * graphics as it goes. The fixture wires it to a canvas and three plain objects, and the stage's
 * frames move the fade forward.
 */
#include "social/screens/TeamsNextRequestWidget.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using Corvane::UI::Teams::TeamsNextRequestWidget;

struct WidgetFixture : ::testing::Test {
  WidgetFixture() {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("NextRequest");
    // Inactive until the fields are set: Awake hides the canvas, and would skip that if _canvas
    // were still empty.
    g->SetActive(false);
    canvas = g->AddComponent<engine::CanvasGroup>();
    widget = g->AddComponent<TeamsNextRequestWidget>();
    widget->_canvas = canvas;
    widget->_requestCountBadge = engine::GameObject::Create("Badge");
    widget->_duelRequestGraphic = engine::GameObject::Create("Duel");
    widget->_otherRequestGraphic = engine::GameObject::Create("Other");
    g->SetActive(true);
  }
  // Declared first, so it is built before the refs and destroyed after them.
  Corvane::Test::Stage stage;
  engine::Ref<engine::CanvasGroup> canvas;
  engine::Ref<TeamsNextRequestWidget> widget;
};

TEST_F(WidgetFixture, ShowFadesInAndHideDuringTheFadeTurnsItBack) {
  EXPECT_FLOAT_EQ(canvas->alpha(), 0);
  EXPECT_FALSE(canvas->interactable());
  widget->Show(1, true);
  EXPECT_TRUE(widget->_duelRequestGraphic->activeSelf());
  EXPECT_FALSE(widget->_otherRequestGraphic->activeSelf());
  EXPECT_FALSE(widget->_requestCountBadge->activeSelf()) << "one request: no badge";
  EXPECT_TRUE(canvas->interactable());
  stage.Frames(6);  // 0.12 s of 0.25 s
  const float midway = canvas->alpha();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  widget->Show(3, false);
  EXPECT_TRUE(widget->_requestCountBadge->activeSelf());
  EXPECT_TRUE(widget->_duelRequestGraphic->activeSelf()) << "a Show while fading in changes only the badge";
  widget->Hide();
  EXPECT_FALSE(widget->FadingIn());
  EXPECT_FALSE(canvas->interactable());
  // From about half alpha the way back takes some 0.12 s, so 20 frames of 0.02 s are ample.
  stage.Frames(20);
  EXPECT_FLOAT_EQ(canvas->alpha(), 0);
  EXPECT_FALSE(widget->Fading());
}

}  // namespace
