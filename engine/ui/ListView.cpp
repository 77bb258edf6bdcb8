/*
 * Shows a long list with few views: Layout walks the indices from the top, finds from a running
 * sum of sizes which ones lie near the viewport, asks the provider for missing views, places them
 * and recycles the others. The public methods that change the count, the scroll position or a
 * measured size end in Layout. shown_ holds the views in use, each template's pool the idle ones,
 * and sizes_ keeps an index's measured size after its view has gone. Templates the provider draws
 * on must be added before InitListView, which already lays out.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

ENGINE_TYPE(engine::ListViewItem, engine::Behaviour);
ENGINE_TYPE(engine::ListView, engine::Behaviour, engine::IDragHandler, engine::IEndDragHandler);

namespace engine {

void ListView::Awake() {
  if (!scrollRect) scrollRect = gameObject().GetComponent<ScrollRect>();
}

RectTransform* ListView::ContainerTrans() const {
  return scrollRect && scrollRect->content ? scrollRect->content.get() : nullptr;
}

float ListView::ViewPortSize() const {
  if (!scrollRect) return 0;
  RectTransform* view = scrollRect->viewRect();
  return view ? view->rect().height : 0;
}

void ListView::AddTemplate(Ref<GameObject> prefab, float padding, int32_t initialPoolSize, float xOffset) {
  if (!prefab) return;
  TemplateInfo& info = templates_[prefab->name()];
  info.prefab = prefab;
  info.padding = padding;
  info.xOffset = xOffset;
  // The template object itself stays hidden; NewListViewItem activates the views it hands out.
  prefab->SetActive(false);
  for (int32_t i = 0; i < initialPoolSize; ++i) {
    Ref<ListViewItem> made = NewListViewItem(prefab->name());
    if (!made) break;
    made->gameObject().SetActive(false);
    info.pool.push_back(made);
  }
}

Ref<ListViewItem> ListView::NewListViewItem(const std::string& templateName) {
  auto found = templates_.find(templateName);
  if (found == templates_.end() || !found->second.prefab) return {};
  TemplateInfo& info = found->second;
  while (!info.pool.empty()) {
    Ref<ListViewItem> pooled = info.pool.back();
    info.pool.pop_back();
    // A pooled view may have been destroyed meanwhile; its empty reference is dropped and the next
    // one tried.
    if (pooled) {
      pooled->gameObject().SetActive(true);
      return pooled;
    }
  }
  Ref<GameObject> made =
      Instantiate(*info.prefab, ContainerTrans() ? &ContainerTrans()->transform() : &transform());
  made->SetName(templateName);
  made->SetActive(true);
  Ref<ListViewItem> item = made->GetComponent<ListViewItem>();
  if (!item) item = made->AddComponent<ListViewItem>();
  // This name is the key by which Recycle finds the pool and Measure and Layout find the padding
  // and x offset. Changing it on a live view sends that view to another pool, or to none.
  item->TemplateName = templateName;
  return item;
}

void ListView::InitListView(int32_t count, ItemProvider provider, std::optional<ListViewInitParam> param) {
  if (param) param_ = *param;
  provider_ = std::move(provider);
  // Must be set before the count, because Layout returns at once on an uninitialised list.
  initialized_ = true;
  SetListItemCount(count, true);
}

void ListView::SetListItemCount(int32_t count, bool resetScrollPos) {
  count = std::max(count, 0);
  for (auto it = sizes_.begin(); it != sizes_.end();)
    it = it->first >= count ? sizes_.erase(it) : std::next(it);
  // The indices are collected first because Recycle erases from shown_, which would break the loop
  // over it. Views past the new count must go here: Layout walks indices below count_ and would
  // not reach them.
  std::vector<int32_t> gone;
  for (const auto& [index, item] : shown_)
    if (index >= count || resetScrollPos) gone.push_back(index);
  for (int32_t index : gone) Recycle(index);
  count_ = count;
  // The scroll position is reset before Layout reads it, and the movement stopped so that leftover
  // speed does not carry the list away from the top.
  if (resetScrollPos) {
    if (RectTransform* content = ContainerTrans())
      content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    if (scrollRect) scrollRect->StopMovement();
  }
  Layout();
}

void ListView::RefreshAllShownItem() {
  std::vector<int32_t> indices;
  for (const auto& [index, item] : shown_) indices.push_back(index);
  for (int32_t index : indices) Recycle(index);
  Layout();
}

void ListView::OnItemSizeChanged(int32_t index) {
  if (Ref<ListViewItem> item = GetShownItemByIndex(index)) {
    Measure(index, *item);
  }
  Layout();
}

void ListView::MovePanelToItemIndex(int32_t index, float offset) {
  if (index < 0 || index >= count_) return;
  RectTransform* content = ContainerTrans();
  if (!content) return;
  float total = ItemTop(count_);
  // The inner max keeps the upper bound at 0 or more when the content is shorter than the
  // viewport; std::clamp needs its bounds in order. With 100 items of 40 and a viewport of 100,
  // index 99 has its top at 3960 and is clamped to 3900.
  float target = std::clamp(ItemTop(index) - offset, 0.0f, std::max(0.0f, total - ViewPortSize()));
  content->SetAnchoredPosition({content->anchoredPosition().x, target});
  if (scrollRect) scrollRect->StopMovement();
  Layout();
}

void ListView::UpdateListView() { Layout(); }

std::vector<Ref<ListViewItem>> ListView::ItemList() const {
  // shown_ is unordered, so the entries are copied and sorted by index.
  std::vector<std::pair<int32_t, Ref<ListViewItem>>> sorted(shown_.begin(), shown_.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Ref<ListViewItem>> list;
  for (auto& [index, item] : sorted)
    if (item) list.push_back(item);
  return list;
}

Ref<ListViewItem> ListView::GetShownItemByIndex(int32_t index) const {
  auto found = shown_.find(index);
  return found == shown_.end() ? Ref<ListViewItem>{} : found->second;
}

void ListView::Measure(int32_t index, const ListViewItem& item) {
  RectTransform* rect = RectTransform::Of(item.transform());
  if (!rect) return;
  auto info = templates_.find(item.TemplateName);
  sizes_[index] = rect->rect().height + (info == templates_.end() ? 0 : info->second.padding);
}

float ListView::ItemSize(int32_t index) const {
  auto found = sizes_.find(index);
  return found == sizes_.end() ? param_.ItemDefaultWithPaddingSize : found->second;
}

float ListView::ItemTop(int32_t index) const {
  float top = 0;
  // An index past the end gives the total height, which MovePanelToItemIndex relies on. The cost
  // grows with the index.
  for (int32_t i = 0; i < std::min(index, count_); ++i) top += ItemSize(i);
  return top;
}

void ListView::Recycle(int32_t index) {
  auto found = shown_.find(index);
  if (found == shown_.end()) return;
  Ref<ListViewItem> item = found->second;
  // The reference was copied before this erase, which invalidates found. The measured size stays
  // in sizes_, so the rows below keep their places.
  shown_.erase(found);
  if (!item) return;
  item->gameObject().SetActive(false);
  item->ItemIndex = -1;
  auto info = templates_.find(item->TemplateName);
  if (info != templates_.end()) info->second.pool.push_back(item);
}

namespace {
// Puts the item's top edge `top` below the content's top, whatever anchors
// and pivot its template has: its vertical anchors and pivot go to the top
// (its height kept), its horizontal ones stay as the template has them.
void PlaceBelowTop(RectTransform& rect, float x, float top) {
  if (rect.anchorMin().y != 1.0f || rect.anchorMax().y != 1.0f || rect.pivot().y != 1.0f) {
    // The height is read before the anchors move, because a rectangle stretched between its
    // anchors changes height with them; it is restored below.
    const float height = rect.rect().height;
    rect.SetAnchorMin({rect.anchorMin().x, 1.0f});
    rect.SetAnchorMax({rect.anchorMax().x, 1.0f});
    rect.SetPivot({rect.pivot().x, 1.0f});
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  }
  rect.SetAnchoredPosition({x, -top});
}
}  // namespace

void ListView::Layout() {
  // The provider runs inside this pass and may call methods that lay out again; laying_ turns
  // those nested calls into no-ops.
  if (!initialized_ || laying_) return;
  laying_ = true;
  RectTransform* content = ContainerTrans();
  const float scroll = content ? content->anchoredPosition().y : 0;
  const float view = ViewPortSize();
  const float from = scroll - param_.DistanceForNew0;
  const float to = scroll + view + param_.DistanceForNew1;
  float top = 0;
  for (int32_t i = 0; i < count_; ++i) {
    // Both comparisons are strict, so an item that merely touches the range is out. With a range
    // of 0 to 100 and items of 40, tops 0, 40 and 80 are in and 120 is out.
    const bool inRange = top + ItemSize(i) > from && top < to;
    if (!inRange) {
      Recycle(i);
    } else if (!GetShownItemByIndex(i) && provider_) {
      // Removes an entry whose view was destroyed, so that none remains if the provider returns
      // nothing. Such an index is asked for again at each layout while in range.
      shown_.erase(i);
      Ref<ListViewItem> item = provider_(*this, i);
      if (item) {
        item->ItemIndex = i;
        shown_[i] = item;
        Measure(i, *item);
      }
    }
    if (Ref<ListViewItem> item = GetShownItemByIndex(i)) {
      auto info = templates_.find(item->TemplateName);
      const float x = info == templates_.end() ? 0 : info->second.xOffset;
      if (RectTransform* rect = RectTransform::Of(item->transform())) PlaceBelowTop(*rect, x, top);
    }
    // Read again after Measure: a view just made may have replaced the estimate, and the items
    // below must start from its real size.
    top += ItemSize(i);
  }
  if (content) content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, top);
  // This is the position read at the start; if the content moved during the pass, LateUpdate sees
  // a difference and lays out again.
  lastScroll_ = scroll;
  laying_ = false;
}

void ListView::LateUpdate() {
  RectTransform* content = ContainerTrans();
  // Catches scrolling without a drag step, such as inertia. A resized item does not trigger it;
  // that needs OnItemSizeChanged.
  if (content && std::abs(content->anchoredPosition().y - lastScroll_) > 0.0f) Layout();
}

void ListView::OnDrag(PointerEventData&) {
  // Laid out first, so the callback sees the views for the new position.
  Layout();
  if (onDragging) onDragging();
}

void ListView::OnEndDrag(PointerEventData&) {
  if (onEndDrag) onEndDrag();
}

}  // namespace engine
