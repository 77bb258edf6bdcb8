/*
 * Checks the bar values that a cost map produces, and that bars given one shared material end up
 * with separate copies. Curve builds the widget, SetCount feeds it, and Shown reads the result
 * back.
 */
#include "decks/ManaCurve.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace Corvane {
namespace {

// A curve whose first seven bars fill and whose last bar cuts off a material
// shared with the first in the template.
struct Curve {
  Curve() {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Curve");
    // Kept inactive until the bars are assigned, so that Awake runs at SetActive(true) and finds
    // materials to copy.
    object->SetActive(false);
    curve = object->AddComponent<ManaCurve>();
    shared = engine::Material::Create(engine::Ref<engine::Shader>());
    engine::Ref<engine::Image>* bars[] = {&curve->Cost1, &curve->Cost2, &curve->Cost3, &curve->Cost4,
                                          &curve->Cost5, &curve->Cost6, &curve->Cost7, &curve->Cost8};
    for (engine::Ref<engine::Image>* bar : bars) {
      *bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
      (*bar)->SetType(engine::Image::Type::Filled);
      (*bar)->SetMaterial(shared);
    }
    curve->Cost8->SetType(engine::Image::Type::Simple);
    object->SetActive(true);
  }
  // Reads back the property that UpdateUi writes for the bar's type, so both kinds compare as one
  // list of ratios.
  std::vector<float> Shown() const {
    std::vector<float> out;
    for (const auto& bar : curve->CostBars())
      out.push_back(bar->type() == engine::Image::Type::Filled
                        ? bar->fillAmount()
                        : bar->material()->GetFloat(ManaCurve::Cutoff()));
    return out;
  }
  engine::Ref<ManaCurve> curve;
  engine::Ref<engine::Material> shared;
};

TEST(ManaCurveTest, CostsClampToTheEightBarsAndBarsScaleToTheTallest) {
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> costs;
    std::vector<float> bars;
  };
  // In the first case costs 0 and 1 add up to 3, level with cost 9, so both end bars show 1. In
  // the last, the tallest bar is 4, giving 2/4 for cost 3 and 1/4 for cost -5.
  const std::vector<Case> cases = {
      {"costs 0 and 9 join the end bars", {{0, 2}, {1, 1}, {9, 3}}, {1, 0, 0, 0, 0, 0, 0, 1}},
      {"empty curve", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"halves", {{2, 4}, {3, 2}, {-5, 1}}, {0.25f, 1, 0.5f, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curve f;
    f.curve->SetCount(c.costs);
    // Exact comparison of floats works here because 0, 0.25, 0.5 and 1 have exact binary forms.
    EXPECT_EQ(f.Shown(), c.bars);
    EXPECT_NE(f.curve->Cost8->material(), f.shared) << "each bar draws with a copy of its own";
    EXPECT_NE(f.curve->Cost8->material(), f.curve->Cost1->material());
  }
}

}  // namespace
}  // namespace Corvane
