/*
 * Keeps a list row's toggled state in its animator and has the scroller follow the row while its
 * size animates. Init must supply the index and the scroller first, since the resize watcher
 * reports that index every frame until resizing turns false, then settles the layout and scrolls
 * the row into view.
 */
#include "social/screens/EntryUIToggler.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/ScrollRectExtensions.h"

ENGINE_TYPE(Corvane::UI::Teams::EntryUIToggler, engine::Behaviour);

namespace Corvane::UI::Teams {

IToggleableEntryUI* EntryUIToggler::View() const {
  for (const auto& c : gameObject().GetAllComponents())
    if (auto* view = dynamic_cast<IToggleableEntryUI*>(c.get())) return view;
  return nullptr;
}

void EntryUIToggler::Init(int32_t index, EntryData entryData, bool isToggled,
                          engine::Ref<InfiniteScrollerWrapper> wrapper) {
  CurrentEntry = std::move(entryData);
  CurrentIndex = index;
  _infiniteScrollerWrapper = std::move(wrapper);
  if (auto* view = View()) view->SetToggledAnimationState(isToggled);
}

bool EntryUIToggler::IsSelected() const {
  auto* view = View();
  return view && _animator && _animator->GetBool(view->GetAnimatorToggledPropertyName());
}

void EntryUIToggler::SetIsSelected(bool value) {
  auto* view = View();
  // Setting the value it already has ends here, so OnEntryToggledChanged is raised only for a real
  // change.
  if (!view || !_animator || IsSelected() == value) return;
  _animator->SetBool(view->GetAnimatorToggledPropertyName(), value);
  OnEntryToggledChanged(*this);
}

void EntryUIToggler::StartResizeAnimWatcher() {
  resizing = true;
  StartCoroutine(WatchResize());
}

engine::Routine EntryUIToggler::WatchResize() {
  if (!_infiniteScrollerWrapper) co_return;
  while (resizing) {
    if (_infiniteScrollerWrapper) _infiniteScrollerWrapper->OnItemSizeChanged(CurrentIndex);
    co_await engine::NextFrame{};
  }
  // The loop's last report may predate the final size, so the layout is settled first and the size
  // reported once more before scrolling.
  CommitChanges(gameObject());
  // Checked again because the scroller can go away while the coroutine waits between frames.
  if (!_infiniteScrollerWrapper) co_return;
  _infiniteScrollerWrapper->OnItemSizeChanged(CurrentIndex);
  auto scroll = _infiniteScrollerWrapper->GetScrollRect();
  auto rect = gameObject().GetComponent<engine::RectTransform>();
  if (scroll && rect) ScrollRectExtensions::ScrollIntoViewVertical(*scroll, *rect);
}

void EntryUIToggler::CommitChanges(engine::GameObject& row) {
  auto animator = row.GetComponent<engine::Animator>();
  if (!animator) return;
  // A zero time step applies the animator's current values without advancing it, and the rebuild
  // after it then measures those.
  animator->Update(0);
  if (auto rect = row.GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace Corvane::UI::Teams
