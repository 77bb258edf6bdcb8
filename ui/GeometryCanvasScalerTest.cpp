/*
 * Puts a 300 by 200 rectangle against the default reference of 100 by 100, which gives the ratios
 * 3 and 2, and checks what each aspect mode makes of them. A second test covers scaling the
 * children and rejecting an unknown mode.
 */
#include "ui/GeometryCanvasScaler.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

using Mode = GeometryCanvasScaler::AspectModes;

TEST(GeometryCanvasScalerTest, AspectModesScaleByTheRectangleOverTheReference) {
  Corvane::Test::Stage stage;
  struct Case {
    Mode mode;
    bool scaleZ;
    engine::Vector3 expected;
  };
  // The starting depth scale of 7 differs from both ratios, so a 7 in the result proves that z was
  // left alone, as with None or with ScaleZ off.
  for (const Case& c :
       {Case{Mode::FitInParent, true, {2, 2, 2}}, Case{Mode::EnvelopeParent, true, {3, 3, 3}},
        Case{Mode::WidthControlsHeight, true, {3, 3, 3}}, Case{Mode::HeightControlsWidth, true, {2, 2, 2}},
        Case{Mode::None, true, {3, 2, 7}}, Case{Mode::FitInParent, false, {2, 2, 7}}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Content");
    // The object stays inactive during the set-up, so the scale is first computed on activation
    // with the case's own settings. On an active object, adding the scaler would apply the
    // defaults at once and overwrite the 7.
    g->SetActive(false);
    g->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
    g->transform().SetLocalScale({1, 1, 7});
    engine::Ref<GeometryCanvasScaler> scaler = g->AddComponent<GeometryCanvasScaler>();
    scaler->AspectMode = c.mode;
    scaler->ScaleZ = c.scaleZ;
    g->SetActive(true);
    EXPECT_EQ(g->transform().localScale(), c.expected);
  }
}

TEST(GeometryCanvasScalerTest, ExpandChildrenScalesTheChildrenAndBadModesThrow) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Content");
  g->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
  engine::Ref<engine::GameObject> child = engine::GameObject::Create("Model");
  child->transform().SetParent(&g->transform(), false);
  engine::Ref<GeometryCanvasScaler> scaler = g->AddComponent<GeometryCanvasScaler>();
  g->transform().SetLocalScale({1, 1, 1});  // undo the scale it took when it was enabled
  scaler->ExpandChildren = true;
  scaler->UpdateScale();
  // The smaller ratio, 200 / 100 = 2, goes to the child while the parent keeps its scale of 1.
  EXPECT_EQ(child->transform().localScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(g->transform().localScale(), (engine::Vector3{1, 1, 1}));
  // One past the last named mode, so the switch reaches its default branch.
  scaler->AspectMode = static_cast<Mode>(5);
  EXPECT_THROW(scaler->UpdateScale(), std::out_of_range);
}

}  // namespace
