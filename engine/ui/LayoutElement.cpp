#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::LayoutElement, engine::Behaviour, engine::ILayoutElement, engine::ILayoutIgnorer);
ENGINE_TYPE(engine::ContentSizeFitter, engine::Behaviour, engine::ILayoutSelfController);

namespace engine {

void LayoutElement::SetDirty() {
  if (!gameObject().activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

#define ELEMENT_SETTER(Name, member, T) \
  void LayoutElement::Set##Name(T v) {  \
    if (member == v) return;            \
    member = v;                         \
    SetDirty();                         \
  }
ELEMENT_SETTER(IgnoreLayout, ignoreLayout_, bool)
ELEMENT_SETTER(MinWidth, minWidth_, float)
ELEMENT_SETTER(MinHeight, minHeight_, float)
ELEMENT_SETTER(PreferredWidth, preferredWidth_, float)
ELEMENT_SETTER(PreferredHeight, preferredHeight_, float)
ELEMENT_SETTER(FlexibleWidth, flexibleWidth_, float)
ELEMENT_SETTER(FlexibleHeight, flexibleHeight_, float)
ELEMENT_SETTER(LayoutPriority, layoutPriority_, int32_t)
#undef ELEMENT_SETTER

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  horizontalFit_ = m;
  SetDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  verticalFit_ = m;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (!gameObject().activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
  if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetDirty();
}

void ContentSizeFitter::Fit(int32_t axis) {
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  RectTransform* rt = RectTransform::Of(transform());
  if (!rt || mode == FitMode::Unconstrained) return;
  const auto a = static_cast<RectTransform::Axis>(axis);
  rt->SetSizeWithCurrentAnchors(a, mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                            : LayoutUtility::GetPreferredSize(*rt, axis));
}

}  // namespace engine
