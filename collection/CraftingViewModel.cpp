#include "collection/CraftingViewModel.h"

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/ErrorInfo.h"
#include "app/GameServices.h"
#include "collection/CraftingService.h"
#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"
#include "social/TeamsViewModel.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CraftingViewModel, Corvane::MetaViewModel);

namespace Corvane {

using Tolvar::WebManager::WebCallExtension;

CraftingViewModel::CraftingViewModel()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _teamsViewModel(DynamicRef<>::SearchByType<UI::Teams::TeamsViewModel>()) {}

CraftingViewModel::~CraftingViewModel() = default;

void CraftingViewModel::Start() { StartCoroutine(SubscribeToInventory()); }

engine::Routine CraftingViewModel::SubscribeToInventory() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  inventory->CollectionInventoryUpdated.Add(this, &CraftingViewModel::InvalidateCraftingInfo);
  _subscribedInventory = inventory;
}

void CraftingViewModel::OnDestroy() {
  if (_subscribedInventory)
    _subscribedInventory->CollectionInventoryUpdated.Remove(this, &CraftingViewModel::InvalidateCraftingInfo);
  _subscribedInventory = {};
}

MetaViewModel::RequestPtr<std::optional<CraftingInfo>> CraftingViewModel::GetCraftingInfo() {
  if (!_craftingInfo) {
    _craftingInfo = StartRequest<std::optional<CraftingInfo>>(
        [this](Request<std::optional<CraftingInfo>>::Setter r) { return FetchCraftingInfo(std::move(r)); });
  }
  return _craftingInfo;
}

engine::Routine CraftingViewModel::FetchCraftingInfo(Request<std::optional<CraftingInfo>>::Setter result) {
  co_await Tolvar::App::IsReady();
  auto call = Services().CraftingService->GetCraftingInfo();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  if (!response.Success) co_return;
  result(response.Payload);
}

void CraftingViewModel::InvalidateCraftingInfo() {
  _craftingInfo.reset();
  CraftingInfoInvalidated();
}

void CraftingViewModel::ShowGenericCraftingError(const std::string& debugMessage) {
  ShowError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Locker", LocalizedOrEmpty("craftingInfoNotFound"),
                      debugMessage));
}

engine::Routine CraftingViewModel::RequestMaterials(CraftingCurrency craftingCurrency,
                                                    std::function<void(bool)> callback) {
  co_await _teamsViewModel->Wait();
  engine::Ref<UI::Teams::TeamsViewModel> teams = _teamsViewModel->Value();
  if (!teams) {
    if (callback) callback(false);
    co_return;
  }
  // The team model shows its own error messages.
  auto request = teams->CreateDonation(craftingCurrency, [](const ApiError&) {});
  co_await engine::EnumPtr(request);
  if (request->IsFaulted() || !request->Result().has_value()) {
    if (callback) callback(false);
    co_return;
  }
  if (callback) callback(true);
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
    analytics->LogCraftingMatsRequestedEvent();
  if (_confirmTeamMaterialRequestDialog) _confirmTeamMaterialRequestDialog->Show([] {}, nullptr);
}

}  // namespace Corvane
