/*
 * Turns changes to an object's layout settings into requests for a layout pass, and sizes a
 * fitter's rectangle during that pass. Setters store a value and call SetDirty, which marks the
 * object's RectTransform with LayoutRebuilder; Fit later asks LayoutUtility for the size to apply.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/FiniteValue.h"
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
  // An inactive object queues nothing; OnEnable calls SetDirty, so values changed meanwhile are
  // taken up then.
  if (!gameObject().activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::SetSize(float& member, float v, const char* field) {
  // An unchanged size costs no layout pass. NaN equals nothing, not even itself, so it can't slip
  // past the first test and reaches AcceptFinite.
  if (member == v || !AcceptFinite(*this, field, v)) return;
  member = v;
  SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  SetDirty();
}
void LayoutElement::SetMinWidth(float v) { SetSize(minWidth_, v, "minWidth"); }
void LayoutElement::SetMinHeight(float v) { SetSize(minHeight_, v, "minHeight"); }
void LayoutElement::SetPreferredWidth(float v) { SetSize(preferredWidth_, v, "preferredWidth"); }
void LayoutElement::SetPreferredHeight(float v) { SetSize(preferredHeight_, v, "preferredHeight"); }
void LayoutElement::SetFlexibleWidth(float v) { SetSize(flexibleWidth_, v, "flexibleWidth"); }
void LayoutElement::SetFlexibleHeight(float v) { SetSize(flexibleHeight_, v, "flexibleHeight"); }
void LayoutElement::SetLayoutPriority(int32_t p) {
  if (layoutPriority_ == p) return;
  layoutPriority_ = p;
  SetDirty();
}

// Checks sizes written straight into the fields, which don't pass through SetSize.
void LayoutElement::OnFieldsSet() {
  // A refused size has no opinion (-1), as if it was never given.
  KeepFinite(*this, "minWidth", minWidth_, -1.0f);
  KeepFinite(*this, "minHeight", minHeight_, -1.0f);
  KeepFinite(*this, "preferredWidth", preferredWidth_, -1.0f);
  KeepFinite(*this, "preferredHeight", preferredHeight_, -1.0f);
  KeepFinite(*this, "flexibleWidth", flexibleWidth_, -1.0f);
  KeepFinite(*this, "flexibleHeight", flexibleHeight_, -1.0f);
}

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
  // Fit changes the rectangle during a layout pass and so may cause this call itself; marking then
  // would let each pass ask for another.
  if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetDirty();
}

// axis is 0 for horizontal and 1 for vertical, and is cast straight to RectTransform::Axis, so the
// two numberings must agree.
void ContentSizeFitter::Fit(int32_t axis) {
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  RectTransform* rt = RectTransform::Of(transform());
  // An unconstrained axis keeps the size it has.
  if (!rt || mode == FitMode::Unconstrained) return;
  const auto a = static_cast<RectTransform::Axis>(axis);
  rt->SetSizeWithCurrentAnchors(a, mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                            : LayoutUtility::GetPreferredSize(*rt, axis));
}

}  // namespace engine
