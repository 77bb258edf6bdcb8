/*
 * Divides the rectangle's size by the reference resolution, combines the two ratios as the aspect
 * mode says and writes the result as a local scale.
 */
#include "ui/GeometryCanvasScaler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(GeometryCanvasScaler, engine::Behaviour);

void GeometryCanvasScaler::UpdateScale() {
  if (!isActiveAndEnabled()) return;
  engine::RectTransform* rect = engine::RectTransform::Of(transform());
  if (!rect) return;
  float w = rect->rect().width / ReferenceResolution.x;
  float h = rect->rect().height / ReferenceResolution.y;
  // Read before the switch, because mode None and a cleared ScaleZ both fall back to it.
  const float z = transform().localScale().z;
  float d = z;
  switch (AspectMode) {
    case AspectModes::None:
      break;
    case AspectModes::WidthControlsHeight:
      h = d = w;
      break;
    case AspectModes::HeightControlsWidth:
      w = d = h;
      break;
    case AspectModes::FitInParent:
      w = h = d = std::min(w, h);
      break;
    case AspectModes::EnvelopeParent:
      w = h = d = std::max(w, h);
      break;
    default:
      // Thrown before a scale is written, so a bad mode leaves the transforms as they were.
      throw std::out_of_range("mode");
  }
  if (!ScaleZ) d = z;
  if (ExpandChildren) {
    // With ScaleZ off, the children receive this object's depth scale, not their own.
    for (int32_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i).SetLocalScale({w, h, d});
  } else {
    transform().SetLocalScale({w, h, d});
  }
}
