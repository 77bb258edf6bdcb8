#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "net/MirelleApiErrorHandler.h"
#include "rewards/LockerItem.h"

class SimpleDialog;
class MessageDialog;
class TeamMaterialRequestDialog;

namespace Corvane {
class InventoryViewModel;
class CraftingMaterialsSettings;
class CraftingService;
class CraftCardConfirmDialog;
class CraftCardDialog;
class CraftCardRewardsDialog;
class MaterialInspectDialog;
class RecycleCardsDialog;
class RecycleRewardsDialog;
class RewardsDialog;
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace Corvane::UI::Teams {
class TeamsViewModel;
}

namespace Corvane {

// The shared model of crafting: it caches the player's crafting
// information, drops it whenever the collection inventory changes (or a
// caller says it is stale) and tells its listeners, and asks the player's
// team for materials. Other components find it by type; nothing else calls
// the crafting service for the information. Main thread only.
class CraftingViewModel : public MetaViewModel {
 public:
  // Shown after a material request from outside the team screens.
  engine::Ref<::SimpleDialog> _confirmTeamMaterialRequestDialog;
  engine::Ref<::Corvane::CraftingMaterialsSettings> CraftingMaterialsSettings;
  // The message dialog of refused crafts; the rewards dialog of a craft.
  engine::Ref<::MessageDialog> _errorDialog;
  engine::Ref<RewardsDialog> _rewardsDialogTemplate;
  engine::Ref<RecycleCardsDialog> _recycleCardsDialogTemplate;
  engine::Ref<RecycleRewardsDialog> _recycleRewardsDialogTemplate;
  engine::Ref<CraftCardDialog> _craftCardDialogTemplate;
  engine::Ref<CraftCardConfirmDialog> _craftCardConfirmDialog;
  engine::Ref<MaterialInspectDialog> _materialInspectDialog;
  engine::Ref<::TeamMaterialRequestDialog> _teamMaterialRequestDialog;
  engine::Ref<CraftCardRewardsDialog> _craftCardRewardsDialogTemplate;

  // Raised whenever the cached information is dropped.
  engine::Event<> CraftingInfoInvalidated;
  // Raised each time the collection screen shows its crafting tab.
  engine::Event<> OnShowCraftingUpdated;
  engine::Event<> OnCardCrafted;

  CraftingViewModel();
  ~CraftingViewModel() override;

  // The crafting service its calls go to; given by whoever places this view model.
  void GiveCraftingService(GivenService<CraftingService>::Source source) {
    _craftingService.Give(std::move(source));
  }

  // The cached request, whatever its state (a faulted one stays until the
  // next invalidation), or a new fetch that becomes the cache. A reply whose
  // envelope carries an error reports no information; a failed call faults.
  RequestPtr<std::optional<CraftingInfo>> GetCraftingInfo();
  // Drops the cache (requests handed out keep running) and raises
  // CraftingInfoInvalidated.
  void InvalidateCraftingInfo();
  void ShowCraftingPanel() { OnShowCraftingUpdated(); }
  // The generic crafting error on the application's error modal.
  static void ShowGenericCraftingError(const std::string& debugMessage);

  // Crafts the recipe and shows what it granted. A recipe that cannot be
  // crafted only tells the player why. While a craft runs, another press
  // gets the running request: one craft is sent per press, however often
  // the button is pressed meanwhile. The crafting info is dropped after
  // every answered craft, so what the player sees next is the server's.
  RequestPtr<std::vector<LockerItem>> Craft(const CraftingInfo::RecipeInfo& recipeInfo);
  // Opens the recycle dialog with a fresh listing call and drops the
  // collection inventory; completes without a value.
  RequestPtr<bool> PreviewRecycleAll();
  // Recycles every extra copy and reports the answer; the collection
  // inventory and the crafting info are dropped after it.
  RequestPtr<RecycleInfo> RecycleAll();
  bool IsCrafting() const;
  // The dialogs of the inspect sections, each shown and reported.
  RequestPtr<engine::Ref<CraftCardDialog>> ViewRecipeDialog(const CraftingInfo::RecipeInfo& recipeInfo);
  RequestPtr<engine::Ref<CraftCardConfirmDialog>> ViewCraftCardConfirmationDialog(
      const CraftingInfo::RecipeInfo& recipeInfo);
  RequestPtr<engine::Ref<MaterialInspectDialog>> ViewMaterialInspectDialog(
      const CraftingAmount& craftingAmount);
  RequestPtr<engine::Ref<::TeamMaterialRequestDialog>> ViewTeamMaterialRequestDialog(
      const CraftingInfo::RecipeInfo& recipeInfo);

  // The localised title and message in the registered model's message
  // dialog; logged when there is none.
  static void ShowMessage(const std::string& titleKey, const std::string& messageKey);
  // Shows a gateway refusal's message in the message dialog.
  void ErrorHandler(const MirelleApiError& error);

  // Asks the player's team for one material; callback (when given) hears
  // whether the request was made. The team model shows its own errors.
  // A request made from the hub's HUD while it shows the collection
  // islands jumps to the team chat instead of confirming in a dialog.
  engine::Routine RequestMaterials(CraftingCurrency craftingCurrency, std::function<void(bool)> callback);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SubscribeToInventory();
  engine::Routine FetchCraftingInfo(Request<std::optional<CraftingInfo>>::Setter result);
  engine::Routine CraftRoutine(CraftingInfo::RecipeInfo recipeInfo,
                               Request<std::vector<LockerItem>>::Setter result);
  engine::Routine RecycleRoutine(Request<RecycleInfo>::Setter result);
  engine::Routine PreviewRoutine(Request<bool>::Setter result);
  engine::Routine InvalidateCollectionInventory();
  // The jump to the team chat; false when the player is not on the hub's HUD at a collection island.
  bool ShowTeamChatFromHud();

  RequestPtr<std::vector<LockerItem>> _craftInFlight;

  RequestPtr<std::optional<CraftingInfo>> _craftingInfo;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<UI::Teams::TeamsViewModel>> _teamsViewModel;
  engine::Ref<InventoryViewModel> _subscribedInventory;
  GivenService<CraftingService> _craftingService{"crafting service"};
};

BOOST_DESCRIBE_STRUCT(CraftingViewModel, (MetaViewModel),
                      (CraftingMaterialsSettings, _errorDialog, _rewardsDialogTemplate,
                       _recycleCardsDialogTemplate, _recycleRewardsDialogTemplate, _craftCardDialogTemplate,
                       _craftCardConfirmDialog, _materialInspectDialog, _teamMaterialRequestDialog,
                       _craftCardRewardsDialogTemplate))

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::CraftingViewModel);
