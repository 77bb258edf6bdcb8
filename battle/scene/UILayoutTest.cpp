/*
 * Checks the deck offsets for each orientation and the capped height by calling the calculations
 * directly, so neither a resolution monitor nor app preferences are needed.
 */
#include "battle/scene/UILayout.h"

#include <gtest/gtest.h>

#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {
namespace {

using Orientation = ResolutionMonitor::Orientation;

TEST(UILayoutTest, DecksArePlacedPerOrientationAndAnyCountsAsPortrait) {
  ::Corvane::Test::Stage stage;
  auto canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::RectTransform>();
  // Unequal sides show which dimension a fraction was applied to: landscape takes 0.4 of the
  // width, 400, and the other orientations 0.25 of the height, 500.
  canvas->SetSizeDelta({1000, 2000});
  auto layout = canvas->gameObject().AddComponent<UILayout>();
  layout->_mainCanvas = canvas;
  layout->DeckLandscapeLayout = 0.4f;
  layout->DeckPortraitLayout = 0.25f;
  layout->_deck = engine::GameObject::Create("Deck")->AddComponent<engine::RectTransform>();
  layout->_opponentDeck = engine::GameObject::Create("OpponentDeck")->AddComponent<engine::RectTransform>();
  layout->UpdateLayout(Orientation::Landscape);
  EXPECT_EQ(layout->_deck->anchoredPosition(), engine::Vector2(400, 0));
  EXPECT_EQ(layout->_opponentDeck->anchoredPosition(), engine::Vector2(-400, 0));
  // Running after the landscape case, this also proves that the old horizontal offset is set back
  // to 0.
  for (Orientation o : {Orientation::Portrait, Orientation::Any}) {
    layout->UpdateLayout(o);
    EXPECT_EQ(layout->_deck->anchoredPosition(), engine::Vector2(0, 500));
    EXPECT_EQ(layout->_opponentDeck->anchoredPosition(), engine::Vector2(0, -500));
  }
  // A negative limit, like 0 below, leaves 200 x 1.5 = 300 uncapped.
  EXPECT_FLOAT_EQ(VerticalAspectRatioLayoutGroup::PreferredHeight(200, 1.5f, -1), 300);
  EXPECT_FLOAT_EQ(VerticalAspectRatioLayoutGroup::PreferredHeight(200, 1.5f, 0), 300) << "0 does not cap";
  EXPECT_FLOAT_EQ(VerticalAspectRatioLayoutGroup::PreferredHeight(200, 1.5f, 250), 250);
}

}  // namespace
}  // namespace Corvane
