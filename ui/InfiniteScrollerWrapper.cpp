/*
 * Connects a screen's callbacks to a recycling list view and runs the optional pull-past-the-end
 * bumper. Awake registers the templates and starts the list empty; the screen then passes its
 * callbacks to Init and sets a count, after which the list asks OnGetItemByIndex for its rows.
 * Dragging opens or closes the bumper, and releasing it while open starts a routine that waits for
 * the scroll to settle before running the screen's work.
 */
#include "ui/InfiniteScrollerWrapper.h"

#include <cmath>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/InfiniteScrollerBumper.h"

ENGINE_TYPE(Corvane::UI::InfiniteScrollerWrapper, engine::Behaviour);

namespace Corvane::UI {

const engine::ListViewInitParam& SerializableListViewInitParam::InitParam() {
  if (!_built) {
    _built = engine::ListViewInitParam{
        DistanceForRecycle0, DistanceForNew0,     DistanceForRecycle1, DistanceForNew1,
        SmoothDumpRate,      SnapFinishThreshold, SnapVecThreshold,    ItemDefaultWithPaddingSize};
  }
  return *_built;
}

void InfiniteScrollerWrapper::Awake() {
  _listView = gameObject().GetComponent<engine::ListView>();
  if (!_listView) {
    Tolvar::Log::Assert(false, "The recycling list wrapper needs a list view on its object.");
    return;
  }
  // Without a bumper mode the list's drag callbacks are left alone, which is why OnDragging
  // asserts if it is reached in that mode.
  if (BumperType != BumperTypes::None) {
    _listView->onDragging = [this] { OnDragging(); };
    _listView->onEndDrag = [this] { OnEndDrag(); };
  }
  for (const ElementData& data : ListElementData) {
    if (!data.Prefab) continue;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*data.Prefab, &transform());
    // The copy takes the prefab's own name because rows are requested by that name in
    // OnGetItemByIndex.
    copy->SetName(data.Prefab->name());
    _listView->AddTemplate(copy, data.Padding, data.InitialPoolSize, data.XPosOffset);
    if (data.IsBumper) _bumperPrefabName = copy->name();
  }
  if (BumperType != BumperTypes::None && _bumperPrefabName.empty())
    Tolvar::Log::Assert(false, "Bumper modes require a bumper prefab.");
  std::optional<engine::ListViewInitParam> param;
  if (_useOverrideInitParam) param = _initParam.InitParam();
  // Starting at 0 items means no row is needed before Init has supplied the name lookup.
  _listView->InitListView(
      0, [this](engine::ListView& list, int32_t index) { return OnGetItemByIndex(list, index); }, param);
}

// This does not refresh the list, so it belongs before SetListItemCount: without a name lookup
// each ordinary index yields no item.
void InfiniteScrollerWrapper::Init(NameLookup prefabNameLookupFunc, ItemInitializer newListItemInitializer,
                                   std::function<void()> onBumperTriggered,
                                   std::function<bool()> shouldShowBumper) {
  _prefabNameLookupFunc = std::move(prefabNameLookupFunc);
  _newItemInitializer = std::move(newListItemInitializer);
  _onBumperTriggered = std::move(onBumperTriggered);
  _shouldShowBumper = std::move(shouldShowBumper);
}

engine::Ref<engine::ListViewItem> InfiniteScrollerWrapper::OnGetItemByIndex(engine::ListView& listView,
                                                                            int32_t index) {
  // For a screen count of 10 the list holds 11 items, and index 10 is the bumper. It bypasses the
  // screen's lookup and initializer.
  if (BumperType != BumperTypes::None && index == listView.ItemTotalCount() - 1) {
    engine::Ref<engine::ListViewItem> item = listView.NewListViewItem(_bumperPrefabName);
    if (!item) return {};
    _bumperInstance = item->gameObject().GetComponent<InfiniteScrollerBumper>();
    if (_bumperInstance) _bumperInstance->ResetState();
    return item;
  }
  const std::string name = _prefabNameLookupFunc ? _prefabNameLookupFunc(index) : std::string();
  if (name.empty()) return {};
  engine::Ref<engine::ListViewItem> item = listView.NewListViewItem(name);
  if (item && _newItemInitializer) _newItemInitializer(index, item->gameObject());
  return item;
}

void InfiniteScrollerWrapper::SetListItemCount(int32_t count, bool resetScrollPos, bool manualRefresh,
                                               bool filterHasChanged) {
  if (!_listView) return;
  if (BumperType != BumperTypes::None) {
    // At INT32_MAX the count stays as it is, because adding one would overflow.
    count = count < INT32_MAX ? count + 1 : count;
    if (_bumperInstance) _bumperInstance->ResetState();
  }
  // Read before the call below replaces it; both numbers include the bumper.
  const int32_t before = _listView->ItemTotalCount();
  _listView->SetListItemCount(count, resetScrollPos);
  // With the default arguments, going from 5 to 8 items makes no extra refresh here, while 5 to 5
  // does, so changed data behind an equal count is still redrawn.
  if (filterHasChanged || (!resetScrollPos && !manualRefresh) || count == before)
    _listView->RefreshAllShownItem();
}

void InfiniteScrollerWrapper::OnItemSizeChanged(int32_t itemIndex) {
  if (_listView) _listView->OnItemSizeChanged(itemIndex);
}

void InfiniteScrollerWrapper::ScrollToItem(int32_t itemIndex) {
  if (_listView) _listView->MovePanelToItemIndex(itemIndex, 0);
}

engine::Ref<engine::ScrollRect> InfiniteScrollerWrapper::GetScrollRect() const {
  return _listView ? _listView->scrollRect : engine::Ref<engine::ScrollRect>{};
}

std::vector<engine::Ref<engine::ListViewItem>> InfiniteScrollerWrapper::ItemList() const {
  return _listView ? _listView->ItemList() : std::vector<engine::Ref<engine::ListViewItem>>{};
}

void InfiniteScrollerWrapper::OnDragging() {
  if (BumperType == BumperTypes::None) {
    Tolvar::Log::Assert(false, "Drag handlers are only used for Bumpers");
    return;
  }
  if (!_bumperInstance || !_listView) return;
  // An empty callback counts as yes.
  if (_shouldShowBumper && !_shouldShowBumper()) return;
  engine::Ref<engine::ScrollRect> scroll = _listView->scrollRect;
  engine::RectTransform* container = _listView->ContainerTrans();
  if (!scroll || !scroll->content || !container) return;
  const float p = scroll->content->anchoredPosition().y;
  const float v = _listView->ViewPortSize();
  const float h = container->rect().height;
  const float height = static_cast<float>(_bumperInstance->BumperHeight());
  using State = InfiniteScrollerBumper::BumperState;
  // With a view of 600, a container of 1000 and a bumper of 80, Lower reacts once p passes 400:
  // 450 asks for Hidden, 480 still does, and 481 asks for Shown. Upper mirrors this below -400,
  // opening at -481. Between the limits the state is left as it is.
  if (BumperType == BumperTypes::Upper && p < v - h)
    _bumperInstance->SetState(v - h - p > height ? State::Shown : State::Hidden);
  else if (BumperType == BumperTypes::Lower && p > h - v)
    _bumperInstance->SetState(p > h - v + height ? State::Shown : State::Hidden);
}

void InfiniteScrollerWrapper::OnEndDrag() {
  if (_bumperInstance && _bumperInstance->State() == InfiniteScrollerBumper::BumperState::Shown)
    StartCoroutine(BumperWaitForScrollStop());
}

engine::Routine InfiniteScrollerWrapper::BumperWaitForScrollStop() {
  // Leaving Shown at once keeps a second release from starting another wait while this one runs.
  if (_bumperInstance) _bumperInstance->SetState(InfiniteScrollerBumper::BumperState::DoWork);
  // The bumper is the last item, and its DoWork setup may have changed its size.
  if (_listView) _listView->OnItemSizeChanged(_listView->ItemTotalCount() - 1);
  engine::Ref<engine::ScrollRect> scroll = GetScrollRect();
  if (!scroll || !scroll->content) co_return;
  float last = scroll->content->transform().position().y;
  while (true) {
    co_await engine::NextFrame{};
    // Checked again after each wait, since the scroll view or its content can be destroyed between
    // frames.
    if (!scroll || !scroll->content) co_return;
    const float now = scroll->content->transform().position().y;
    // At rest means moving less than 0.001 between two frames, so the work starts one frame after
    // the release at the earliest.
    if (std::abs(now - last) < 0.001f) break;
    last = now;
  }
  // Runs a copy, so work that calls Init and replaces the stored callback does not destroy the
  // function while it is executing.
  if (std::function<void()> work = _onBumperTriggered) work();
}

}  // namespace Corvane::UI
