/*
 * Refills a tooltip list and fits it to its viewport. SetTooltips hides the area, drops the old
 * tips and lets InspectUtils::CreateTooltips build new ones, which a callback gathers in
 * _dynamicTips. The content is then laid out and Show trims the scrolling. The view area and its
 * parts may be missing, so they are tested before use and again after the wait.
 */
#include "cards/view/InspectTooltipView.h"

#include <utility>

#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/DialogStack.h"

namespace Corvane {

void InspectTooltipView::ShowList(bool shown) {
  if (!_viewArea) return;
  if (_viewArea->Slider) _viewArea->Slider->gameObject().SetActive(shown);
  if (_viewArea->ScrollView) _viewArea->ScrollView->SetEnabled(shown);
  if (_viewArea->Content) _viewArea->Content->gameObject().SetActive(shown);
}

engine::Routine InspectTooltipView::SetTooltips(TooltipRecords tooltips, bool resize) {
  if (resize) Resize();
  ShowList(false);
  for (const engine::Ref<engine::GameObject>& tip : _dynamicTips)
    if (tip) engine::Destroy(engine::Ref<engine::Object>(tip.get()));
  // Cleared before the area check, so DynamicTips is empty even when there is no area to fill.
  _dynamicTips.clear();
  if (!_viewArea || !_viewArea->Content) co_return;
  engine::Ref<InspectTooltipView> self(this);
  // The routine runs on this view: the callback cannot outlive it.
  InspectUtils::Callback keep = [self](engine::Ref<engine::GameObject> tip) {
    if (self && tip) self->_dynamicTips.push_back(std::move(tip));
  };
  engine::Ref<engine::Transform> content(&_viewArea->Content->transform());
  co_await InspectUtils::CreateTooltips(std::move(tooltips), content, std::move(keep), {}, true);
  if (!_viewArea || !_viewArea->Content) co_return;
  ShowList(true);
  // Must come before Show: ShowSlider compares the content's height, which could still be the one
  // from before the fill.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_viewArea->Content);
  if (_viewArea->ScrollView) _viewArea->ScrollView->SetVerticalNormalizedPosition(1.0f);
  Show();
}

void InspectTooltipView::Show() {
  // Show only switches things off; it relies on ShowList(true) having switched them on before.
  if (ShowSlider() || !_viewArea) return;
  if (_viewArea->Slider) _viewArea->Slider->gameObject().SetActive(false);
  if (_viewArea->ScrollView) _viewArea->ScrollView->SetEnabled(false);
}

bool InspectTooltipView::ShowSlider() const {
  if (!_viewArea || !_viewArea->Content || !_viewArea->View) return false;
  return _viewArea->Content->rect().height > _viewArea->View->rect().height;
}

void InspectTooltipView::Resize() {
  const engine::Ref<Tolvar::DialogStack> stack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  const engine::Ref<engine::Camera> camera = stack ? stack->DialogCamera() : engine::Ref<engine::Camera>();
  if (!camera || !_viewArea || !_viewArea->View) return;
  engine::RectTransform* area = _viewArea->gameObject().GetComponent<engine::RectTransform>().get();
  if (!area) return;
  const engine::Transform* parent = transform().parent();
  const float depth = parent ? parent->position().z : transform().position().z;
  const float bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, depth}).y;
  // Turns a world length into this view's units: with a world scale of 0.01 this is 100, so a
  // viewport at y 2 over a bottom edge at -1 gives a height of 300.
  const float scale = transform().worldToLocalMatrix().lossyScale().y;
  area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                  (_viewArea->View->transform().position().y - bottom) * scale);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::InspectTooltipView, engine::Behaviour);
