/*
 * Turns each wheel event into a jump of whole viewport sizes along one axis. Start must run first,
 * since it caches the viewport that PageSize measures; until then the page size is zero and the
 * content stays put. OnScroll moves the content itself, then forwards the event to the scroll
 * rect, whose own sensitivity Start has zeroed.
 */
#include "store/StoreScrollwheel.h"

#include <cmath>
#include <limits>

#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(Corvane::Store::StoreScrollwheel, engine::Behaviour, engine::IScrollHandler);

namespace Corvane::Store {

void StoreScrollwheel::Start() {
  if (!_scrollRect) return;
  _scrollRect->scrollSensitivity = 0.0f;
  _viewport = _scrollRect->viewport;
}

engine::Vector2 StoreScrollwheel::PageSize() {
  if (!_viewport) return {};
  _corners = _viewport->GetLocalCorners();
  return {_corners[2].x - _corners[0].x, _corners[2].y - _corners[0].y};
}

int32_t StoreScrollwheel::Pages(float delta) {
  const float magnitude = std::fabs(delta);
  // Below 1 the page rule gives no page (and no finite count near zero).
  if (!std::isfinite(magnitude) || magnitude < 1.0f) return 0;
  // For -250, log10(250) + 1 is about 3.4, so the floor is 3 and the result -3.
  const double pages = std::floor(std::log10(static_cast<double>(magnitude)) + 1.0);
  const int32_t n = pages > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                : static_cast<int32_t>(pages);
  return delta < 0.0f ? -n : n;
}

void StoreScrollwheel::OnScroll(engine::PointerEventData& eventData) {
  if (!_scrollRect || !_scrollRect->content) return;
  const bool vertical = IsVertical();
  // Vertical input is negated: a scrollDelta.y of -1 at scale 1 gives +1, raising the content's y
  // by one page height.
  const float d = _moveScale * (vertical ? -eventData.scrollDelta.y : eventData.scrollDelta.x);
  const int32_t pages = Pages(d);
  const engine::Vector2 page = PageSize();
  const engine::Vector2 before = _scrollRect->content->anchoredPosition();
  engine::Vector2 after = before;
  if (vertical)
    after.y += static_cast<float>(pages) * page.y;
  else
    after.x += static_cast<float>(pages) * page.x;
  _scrollRect->content->SetAnchoredPosition(after);
  const bool wasEnabled = _scrollRect->enabled();
  _scrollRect->SetEnabled(true);
  _scrollRect->OnScroll(eventData);
  _scrollRect->SetEnabled(wasEnabled);
  // Uses the positions computed above, so any movement during the forwarded call is not counted.
  const engine::Vector2 change{after.x - before.x, after.y - before.y};
  if (change.sqrMagnitude() >= 1e-10f) _scrollRect->onValueChanged.Invoke(change);
}

}  // namespace Corvane::Store
