// A card text bent along its curve: characters rise by the curve's value at
// their centre and turn with its slope.
#include "cards/view/CurvedCardText.h"

#include <gtest/gtest.h>

#include "cards/view/CardViewTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Corvane {
namespace {

template <class T>
engine::Ref<T> TextOn(const std::string& name, const std::string& text) {
  auto g = engine::GameObject::Create(name);
  g->AddComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 60.0f});
  auto t = g->template AddComponent<T>();
  t->SetEnableWordWrapping(false);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetText(text);
  t->Rebuild();
  return t;
}

// The centre of each visible character's quad.
std::vector<engine::Vector3> Centres(const engine::TextGraphic& text) {
  std::vector<engine::Vector3> out;
  const auto& v = text.mesh().vertices();
  for (const auto& ci : text.textInfo().characterInfo) {
    if (ci.vertexIndex < 0) continue;
    const auto i = static_cast<std::size_t>(ci.vertexIndex);
    out.push_back((v[i].position + v[i + 2].position) * 0.5f);
  }
  return out;
}

TEST(CurvedCardTextTest, CharactersRiseAlongTheCurveAndTurnWithItsSlope) {
  Corvane::Test::CardViewWorld world;
  auto plain = TextOn<engine::MeshText>("Plain", "Wolf of the Pale Moor");
  auto curved = TextOn<CurvedCardText>("Curved", "Wolf of the Pale Moor");
  curved->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 40.0f);
  curved->Rebuild();
  const auto flat = Centres(*plain);
  const auto bent = Centres(*curved);
  ASSERT_EQ(flat.size(), bent.size());
  ASSERT_GT(flat.size(), 3u);
  const engine::RectTransform& rect = *curved->gameObject().GetComponent<engine::RectTransform>();
  for (std::size_t i = 0; i < flat.size(); ++i) {
    const float x = (flat[i].x - rect.rect().xMin()) / rect.rect().width;
    EXPECT_NEAR(bent[i].x, flat[i].x, 3.0f) << "turned about its baseline, not moved along";
    EXPECT_GT(bent[i].y, flat[i].y + 40.0f * x - 2.0f) << "raised by the curve at its centre";
  }
  // A rising line turns each character counter-clockwise: its top edge
  // leans left.
  const auto& v = curved->mesh().vertices();
  const auto first = static_cast<std::size_t>(curved->textInfo().characterInfo.front().vertexIndex);
  EXPECT_LT(v[first + 1].position.x, v[first].position.x) << "top-left left of bottom-left";

  // Outside [0, 1] the end keys hold; an empty text is left alone.
  auto empty = TextOn<CurvedCardText>("Empty", "");
  EXPECT_EQ(empty->mesh().vertices().size(), 0u);
  EXPECT_EQ(curved->Curve.preWrapMode, engine::WrapMode::Once);
}

}  // namespace
}  // namespace Corvane
