/*
 * Runs crafting, recycling and material requests for the player and opens the dialogs that go with
 * them. The crafting info is fetched once and shared as a cached request; InvalidateCraftingInfo
 * drops it and tells listeners, who then ask for it again. Inventory updates, crafts and recycles
 * lead to that drop. Gateway work runs in routines that first wait for the application to be
 * ready, and a craft stays in flight until its dialogs are closed.
 */
#include "collection/CraftingViewModel.h"

#include "app/Localization.h"
#include "collection/CraftCardConfirmDialog.h"
#include "collection/CraftCardDialog.h"
#include "collection/CraftCardRewardsDialog.h"
#include "collection/CraftingMaterialsSettings.h"
#include "collection/CraftingService.h"
#include "collection/MaterialInspectDialog.h"
#include "collection/RecycleCardsDialog.h"
#include "collection/RecycleRewardsDialog.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Format.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "net/ApiErrorCode.h"
#include "platform/json/Json.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamMaterialRequestDialog.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CraftingViewModel, Corvane::MetaViewModel);
ENGINE_TYPE_INSTANTIATE(Corvane::CraftingViewModel);

namespace Corvane {

using Tolvar::WebManager::WebCallExtension;

// Both searches begin here, and the routines that need these models wait on them before use, so
// the models may appear later than this one.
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
  // Kept so that OnDestroy unsubscribes from this very object; it stays empty when no inventory
  // was found, and then there is nothing to remove.
  _subscribedInventory = inventory;
}

void CraftingViewModel::OnDestroy() {
  if (_subscribedInventory)
    _subscribedInventory->CollectionInventoryUpdated.Remove(this, &CraftingViewModel::InvalidateCraftingInfo);
  _subscribedInventory = {};
}

MetaViewModel::RequestPtr<std::optional<CraftingInfo>> CraftingViewModel::GetCraftingInfo() {
  // The request is cached, not its result, so callers that come while the fetch is running share
  // it instead of sending another. It stays until InvalidateCraftingInfo resets it.
  if (!_craftingInfo) {
    _craftingInfo = StartRequest<std::optional<CraftingInfo>>(
        [this](Request<std::optional<CraftingInfo>>::Setter r) { return FetchCraftingInfo(std::move(r)); });
  }
  return _craftingInfo;
}

engine::Routine CraftingViewModel::FetchCraftingInfo(Request<std::optional<CraftingInfo>>::Setter result) {
  co_await Tolvar::App::IsReady();
  auto call = _craftingService->GetCraftingInfo();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  // Ending without a result leaves the request finished but empty, so a reader has to test
  // Result() as well as IsFaulted(), as CraftingItemList::Refresh does.
  if (!response.Success) co_return;
  result(response.Payload);
}

// The last request is kept after it ends, so the pointer alone does not mean that a craft is
// running.
bool CraftingViewModel::IsCrafting() const { return _craftInFlight && _craftInFlight->IsExecuting; }

MetaViewModel::RequestPtr<std::vector<LockerItem>> CraftingViewModel::Craft(
    const CraftingInfo::RecipeInfo& recipeInfo) {
  // A second call during a craft gets the running request, even if it names another recipe, so a
  // double tap does not craft twice.
  if (IsCrafting()) return _craftInFlight;
  _craftInFlight =
      StartRequest<std::vector<LockerItem>>([this, recipeInfo](Request<std::vector<LockerItem>>::Setter r) {
        return CraftRoutine(recipeInfo, std::move(r));
      });
  return _craftInFlight;
}

engine::Routine CraftingViewModel::CraftRoutine(CraftingInfo::RecipeInfo recipeInfo,
                                                Request<std::vector<LockerItem>>::Setter result) {
  // A recipe marked as not craftable is answered here with a message, and no craft call is sent.
  if (!recipeInfo.CanBeCrafted) {
    auto info = GetCraftingInfo();
    co_await engine::EnumPtr(info);
    // The flag tells the two reasons apart: if the card is still available, materials are lacking;
    // if not, the set is full.
    const char* message =
        recipeInfo.AvailableToBeCrafted ? "craftCardInvalidInsufficientMaterial" : "craftCardInvalidFullSet";
    if (_errorDialog) {
      // Waiting for the dialog to close keeps the request executing, so IsCrafting stays true
      // while the message is up.
      engine::Ref<MessageDialog> shown =
          _errorDialog->ShowMessageDialog(Localization::GetLocalizedString("craftCardInvalidTitle"),
                                          Localization::GetLocalizedString(message), nullptr);
      while (shown && shown->IsOpen()) co_await engine::NextFrame();
    }
    co_return;
  }
  co_await Tolvar::App::IsReady();
  auto call = _craftingService->Craft(recipeInfo, [this](const MirelleApiError& e) { ErrorHandler(e); });
  co_await call->Call();
  // This branch takes a reply that arrived normally but carries an error in its envelope; the
  // handler passed to Craft above covers the 400 replies. The info is dropped because the recipe
  // it was based on may be out of date.
  if (!call->IsError && call->Response.Error) {
    ShowGenericCraftingError(
        Format("WebCall for Craft returned error: {0}", ApiErrorCodeText(call->Response.Error->ErrorCode)));
    InvalidateCraftingInfo();
    co_return;
  }
  const auto payload = WebCallExtension::ResponseOrThrow(call).Payload;
  // A granted item that does not read is kept out of the rewards; the
  // collection refresh still shows the card.
  std::vector<LockerItem> granted;
  for (const boost::json::value& item : payload) {
    // The try sits inside the loop so that one bad item costs only itself: of three items with one
    // unreadable, two are granted.
    try {
      granted.push_back(platform::json::FromValue<LockerItem>(item));
    } catch (const std::exception& e) {
      Tolvar::Log::Warn("CraftingViewModel", std::string("A crafted item did not read: ") + e.what());
    }
  }
  result(granted);
  // With nothing to show, both dialogs are skipped, but the info is still dropped because the
  // gateway has accepted the craft and the amounts held may have changed.
  if (granted.empty()) {
    InvalidateCraftingInfo();
    co_return;
  }
  // The two dialogs follow one another: the rewards open after this one has closed, or straight
  // away if its template is not set.
  if (_craftCardRewardsDialogTemplate) {
    engine::Ref<CraftCardRewardsDialog> animation = _craftCardRewardsDialogTemplate->Show(recipeInfo);
    while (animation && animation->IsOpen()) co_await engine::NextFrame();
  }
  if (_rewardsDialogTemplate) {
    engine::Ref<RewardsDialog> rewards =
        _rewardsDialogTemplate->Show(granted, GameConstants::RewardSource::None, [this] { OnCardCrafted(); });
    while (rewards && rewards->IsOpen()) co_await engine::NextFrame();
  }
  // Dropped after the dialogs, so this refresh of the lists does not happen behind them.
  InvalidateCraftingInfo();
}

void CraftingViewModel::ShowMessage(const std::string& titleKey, const std::string& messageKey) {
  // Works on the model found by type, not on this object's members, and falls back to a log line
  // when there is no model or no dialog.
  engine::Ref<CraftingViewModel> model = DynamicRef<>::FindByType<CraftingViewModel>();
  if (!model || !model->_errorDialog) {
    Tolvar::Log::Warn("CraftingViewModel", "No message dialog for " + titleKey + "/" + messageKey);
    return;
  }
  model->_errorDialog->ShowMessageDialog(Localization::GetLocalizedString(titleKey),
                                         Localization::GetLocalizedString(messageKey), nullptr);
}

void CraftingViewModel::ErrorHandler(const MirelleApiError& error) {
  if (!_errorDialog) return;
  _errorDialog->ShowMessageDialog(Localization::GetLocalizedString("error"),
                                  Localization::GetLocalizedString(error.Message), nullptr);
}

MetaViewModel::RequestPtr<RecycleInfo> CraftingViewModel::RecycleAll() {
  return StartRequest<RecycleInfo>(
      [this](Request<RecycleInfo>::Setter r) { return RecycleRoutine(std::move(r)); });
}

engine::Routine CraftingViewModel::RecycleRoutine(Request<RecycleInfo>::Setter result) {
  co_await Tolvar::App::IsReady();
  auto call = _craftingService->RecycleAll();
  co_await call->Call();
  if (!call->IsError && call->Response.Error) {
    ShowGenericCraftingError(Format("WebCall for RecycleAll returned error: {0}",
                                    ApiErrorCodeText(call->Response.Error->ErrorCode)));
    // After a refused recycle the collection is read anew, since the client's view of the extra
    // cards may no longer match the gateway's.
    co_await InvalidateCollectionInventory();
    co_return;
  }
  const RecycleInfo answer = WebCallExtension::ResponseOrThrow(call).Payload;
  // The result is set before the dialog and the refreshes, so it does not depend on either.
  result(answer);
  if (_recycleRewardsDialogTemplate) _recycleRewardsDialogTemplate->Show(answer);
  co_await InvalidateCollectionInventory();
  InvalidateCraftingInfo();
}

MetaViewModel::RequestPtr<bool> CraftingViewModel::PreviewRecycleAll() {
  return StartRequest<bool>([this](Request<bool>::Setter r) { return PreviewRoutine(std::move(r)); });
}

engine::Routine CraftingViewModel::PreviewRoutine(Request<bool>::Setter /*result*/) {
  co_await Tolvar::App::IsReady();
  // A call of its own rather than the cached request; it is handed over unstarted for the dialog
  // to run.
  auto call = _craftingService->GetCraftingInfo();
  if (_recycleCardsDialogTemplate) _recycleCardsDialogTemplate->Show(call);
  co_await InvalidateCollectionInventory();
}

MetaViewModel::RequestPtr<engine::Ref<CraftCardDialog>> CraftingViewModel::ViewRecipeDialog(
    const CraftingInfo::RecipeInfo& recipeInfo) {
  // Showing the dialog needs no waiting, so the request is returned already finished. Without a
  // template it holds an empty reference, which callers must test; the three methods below work
  // the same way.
  return Finished(_craftCardDialogTemplate ? _craftCardDialogTemplate->Show(recipeInfo)
                                           : engine::Ref<CraftCardDialog>());
}

MetaViewModel::RequestPtr<engine::Ref<CraftCardConfirmDialog>>
CraftingViewModel::ViewCraftCardConfirmationDialog(const CraftingInfo::RecipeInfo& recipeInfo) {
  return Finished(_craftCardConfirmDialog ? _craftCardConfirmDialog->Show(recipeInfo)
                                          : engine::Ref<CraftCardConfirmDialog>());
}

MetaViewModel::RequestPtr<engine::Ref<MaterialInspectDialog>> CraftingViewModel::ViewMaterialInspectDialog(
    const CraftingAmount& craftingAmount) {
  return Finished(_materialInspectDialog ? _materialInspectDialog->Show(craftingAmount)
                                         : engine::Ref<MaterialInspectDialog>());
}

MetaViewModel::RequestPtr<engine::Ref<::TeamMaterialRequestDialog>>
CraftingViewModel::ViewTeamMaterialRequestDialog(const CraftingInfo::RecipeInfo& recipeInfo) {
  return Finished(_teamMaterialRequestDialog ? _teamMaterialRequestDialog->Show(recipeInfo)
                                             : engine::Ref<::TeamMaterialRequestDialog>());
}

engine::Routine CraftingViewModel::InvalidateCollectionInventory() {
  co_await _inventoryViewModel->Wait();
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->InvalidateCollectionInventory();
}

void CraftingViewModel::InvalidateCraftingInfo() {
  // The reset has to come before the event: listeners such as CraftingItemList ask for the info as
  // soon as they are told, and would otherwise get the old request back. Anyone still holding that
  // request keeps it alive.
  _craftingInfo.reset();
  CraftingInfoInvalidated();
}

void CraftingViewModel::ShowGenericCraftingError(const std::string& debugMessage) {
  ShowError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Locker", LocalizedOrEmpty("craftingInfoNotFound"),
                      debugMessage));
}

// Each way through reports to the callback once: false when there is no team model or the donation
// fails, true when it was created. An empty callback is allowed.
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
  // The caller is told before any navigation, as the next steps may move the player to another
  // menu.
  if (callback) callback(true);
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
    analytics->LogCraftingMatsRequestedEvent();
  // The player is taken to the team chat where possible; the confirmation dialog is the fallback
  // for other scenes and menu positions.
  if (ShowTeamChatFromHud()) co_return;
  if (_confirmTeamMaterialRequestDialog) _confirmTeamMaterialRequestDialog->Show([] {}, nullptr);
}

bool CraftingViewModel::ShowTeamChatFromHud() {
  if (!engine::SceneManager::GetActiveScene().name().starts_with("HUD")) return false;
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  engine::Ref<MenuSlide> slide = host ? host->MainMenuSlide() : engine::Ref<MenuSlide>();
  // Menu positions 1 and 2 are the ones that allow the jump; from 0 or 3, or without a slide, the
  // caller shows its dialog instead.
  if (!slide || (slide->CurrentIndex() != 1 && slide->CurrentIndex() != 2)) return false;
  slide->SnapToMenu(MenuSlide::TeamsScene);
  // The slide has already moved by now, so the method returns true even when no header is found,
  // and the fallback dialog stays closed.
  if (auto header = engine::FindObjectOfType<UI::Teams::TeamsHeaderMenu>()) header->ShowTeamChat();
  return true;
}

}  // namespace Corvane
