/*
 * Lets the localized text build its flat mesh, then moves each visible character's four vertices
 * along the curve. The base call has to come first, since the bending reads the layout and
 * vertices it makes.
 */
#include "cards/view/CurvedCardText.h"

#include <algorithm>
#include <cmath>

#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Corvane {

void CurvedCardText::OnPopulateMesh(engine::VertexHelper& vh) {
  Harrowfen::Localization::LocalizedMeshText::OnPopulateMesh(vh);
  CurveText(vh);
}

void CurvedCardText::CurveText(engine::VertexHelper& vh) {
  Curve.preWrapMode = engine::WrapMode::Once;
  Curve.postWrapMode = engine::WrapMode::Once;
  const engine::TextInfo& info = textInfo();
  if (info.characterCount() == 0) return;
  const engine::RectTransform* rect = rectTransform();
  if (!rect) return;
  const float xMin = rect->rect().xMin();
  const float width = rect->rect().xMax() - xMin;
  if (width <= 0.0f) return;
  std::vector<engine::UIVertex>& vertices = vh.vertices();
  for (const engine::TextCharacterInfo& ci : info.characterInfo) {
    if (!ci.isVisible || ci.vertexIndex < 0) continue;
    const auto first = static_cast<std::size_t>(ci.vertexIndex);
    // A character needs four vertices; one whose quad runs past the end is skipped.
    if (first + 3 >= vertices.size()) continue;
    const float midX = (vertices[first].position.x + vertices[first + 2].position.x) / 2.0f;
    const engine::Vector3 offset{midX, ci.baseline, 0.0f};
    // Position across the rectangle: with xMin -200 and width 400, a centre at 0 gives 0.5, where
    // the default curve yields 0.3.
    const float x0 = (midX - xMin) / width;
    const float x1 = x0 + 0.0001f;
    const float y0 = Curve.Evaluate(x0);
    const float y1 = Curve.Evaluate(x1);
    const engine::Vector3 tangent = engine::Vector3{xMin + width * x1 - midX, y1 - y0, 0.0f}.normalized();
    float angle = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * 57.29578f;
    // acos can't tell up from down, so a slope falling by 30 degrees becomes 330. A level one
    // becomes 360, a full turn that changes nothing.
    if (tangent.y <= 0.0f) angle = 360.0f - angle;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward());
    for (std::size_t v = first; v < first + 4; ++v) {
      // Turning happens about the character's centre on its baseline, so it tilts in place before
      // being raised by y0.
      const engine::Vector3 local = vertices[v].position - offset;
      vertices[v].position = turn * local + engine::Vector3{0.0f, y0, 0.0f} + offset;
    }
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CurvedCardText, Harrowfen::Localization::LocalizedMeshText);
