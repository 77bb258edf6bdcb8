/*
 * Serves the forge options from one shared request and sends the player's selection to the server.
 * Quest claims, inventory updates and selections lead to InvalidateActiveForgeItem, which empties
 * the cache so that the next ask fetches again. Start subscribes to the two outside sources once
 * their view models are found, and OnDestroy takes the handlers off again.
 */
#include "progression/quests/ForgeViewModel.h"

#include "common/App.h"
#include "common/ErrorInfo.h"
#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "progression/quests/ForgeService.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::ForgeViewModel, Corvane::MetaViewModel);

namespace Corvane {

ForgeViewModel::ForgeViewModel()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()) {}

MetaViewModel::RequestPtr<ForgeResponse> ForgeViewModel::GetForgeOptions() {
  return CachedRequest(_cachedForge,
                       [this](Request<ForgeResponse>::Setter r) { return Fetch(std::move(r)); });
}

engine::Routine ForgeViewModel::Fetch(Request<ForgeResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _forgeService->GetForgeOptions();
  co_await call->Call();
  result(ResponseOrThrowApiResponse(call));
}

// The cache is emptied before the event is raised, so a listener that asks for the options from
// its handler gets a new request and not the stale one.
void ForgeViewModel::InvalidateActiveForgeItem() {
  _cachedForge.reset();
  OnForgeSelectionInvalidated();
}

MetaViewModel::RequestPtr<bool> ForgeViewModel::SetActiveForgeItem(std::string id) {
  return StartRequest<bool>(
      [this, id = std::move(id)](Request<bool>::Setter r) { return Select(id, std::move(r)); });
}

// The id is taken by value, so the coroutine keeps its own string across the awaits.
engine::Routine ForgeViewModel::Select(std::string id, Request<bool>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _forgeService->SelectForgeOption(id);
  co_await call->Call();
  if (!call->IsError && call->Response.Error) {
    ShowError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Rewards", LocalizedOrEmpty("genericError"),
                        Format("WebCall for SelectForgeOption returned error: {0}",
                               ApiErrorCodeText(call->Response.Error->ErrorCode))));
    // A refusal ends here: the cached options stay, no listener is called, and the request
    // completes with false although result is never called.
    co_return;
  }
  InvalidateActiveForgeItem();
  // The caller's result waits for the tutorial's menu refresh; without a tutorial it is set
  // straight away.
  if (engine::Ref<MetaNue> nue = MetaNue::Current()) co_await nue->WaitForMenuUpdate(false);
  result(!call->IsError && call->Response.Success);
}

void ForgeViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine ForgeViewModel::StartRoutine() {
  co_await _inventoryViewModel->Wait();
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->UpdateForge.Add(this, &ForgeViewModel::InvalidateActiveForgeItem);
  co_await _questViewModel->Wait();
  if (engine::Ref<QuestViewModel> quests = _questViewModel->Value())
    quests->OnQuestClaimed.Add(this, &ForgeViewModel::InvalidateActiveForgeItem);
}

void ForgeViewModel::OnDestroy() {
  // The reference may still be unresolved when the object goes; then there is no handler to take
  // off.
  if (_inventoryViewModel->HasValue()) {
    if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
      inventory->UpdateForge.Remove(this, &ForgeViewModel::InvalidateActiveForgeItem);
  }
  if (_questViewModel->HasValue()) {
    if (engine::Ref<QuestViewModel> quests = _questViewModel->Value())
      quests->OnQuestClaimed.Remove(this, &ForgeViewModel::InvalidateActiveForgeItem);
  }
}

}  // namespace Corvane
