/*
 * Shows the player's materials by reading the crafting info from the view model, ordering its
 * inventory and handing it to CraftingRows::Lay. Enabling waits for the model, subscribes to its
 * two events and then refreshes; each event later starts another refresh. Disabling removes the
 * subscriptions.
 */
#include "collection/CraftingItemList.h"

#include <algorithm>

#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CraftingItemList, engine::Behaviour);

namespace Corvane {

std::vector<CraftingAmount> CraftingItemList::LayoutOrder(const std::vector<CraftingAmount>& items) {
  std::vector<CraftingAmount> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CraftingAmount& a, const CraftingAmount& b) {
    return static_cast<int32_t>(a.Currency) < static_cast<int32_t>(b.Currency);
  });
  // Materials 1 to 8 come out as 1, 2, 3, 4, 5, 6, 8, 7. With exactly seven entries the moved one
  // is already last, so the order stays.
  if (sorted.size() > MovedEntry) {
    const CraftingAmount moved = sorted[MovedEntry];
    sorted.erase(sorted.begin() + MovedEntry);
    sorted.push_back(moved);
  }
  return sorted;
}

CraftingItemList::CraftingItemList() : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

CraftingItemList::~CraftingItemList() = default;

void CraftingItemList::OnEnable() { StartCoroutine(EnableRoutine()); }

engine::Routine CraftingItemList::EnableRoutine() {
  co_await _craftingViewModel->Wait();
  // The model subscribed to is kept, so OnDisable removes the handlers from that same object.
  _subscribed = _craftingViewModel->Value();
  if (!_subscribed) co_return;
  _subscribed->OnShowCraftingUpdated.Add(this, &CraftingItemList::UpdateUi);
  _subscribed->CraftingInfoInvalidated.Add(this, &CraftingItemList::UpdateUi);
  co_await Refresh();
}

void CraftingItemList::OnDisable() {
  if (!_subscribed) return;
  _subscribed->OnShowCraftingUpdated.RemoveAll(this);
  _subscribed->CraftingInfoInvalidated.RemoveAll(this);
  _subscribed = {};
}

void CraftingItemList::UpdateUi() {
  // An inactive list can skip the event, since OnEnable refreshes anyway.
  if (isActiveAndEnabled()) StartCoroutine(Refresh());
}

engine::Routine CraftingItemList::Refresh() {
  if (_uiRoot) _uiRoot->SetActive(true);
  engine::Ref<CraftingViewModel> model = _craftingViewModel->Value();
  if (!model) co_return;
  auto info = model->GetCraftingInfo();
  co_await engine::EnumPtr(info);
  // A failed read keeps the rows.
  if (info->IsFaulted() || !info->Result()) co_return;
  // An absent inventory counts as empty, which clears the rows, unlike the failed read above.
  SetItems(info->Result()->PlayerInfo.CraftingInventory.value_or(std::vector<CraftingAmount>{}));
}

void CraftingItemList::SetItems(const std::vector<CraftingAmount>& items) {
  CraftingRows::Lay(LayoutOrder(items), _rowTemplate, _layoutGroup, _rowInstances, false, false);
}

}  // namespace Corvane
