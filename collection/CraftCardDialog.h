#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "collection/CraftRecipeDialog.h"
#include "collection/CraftingInfo.h"
#include "common/UnixTimeConverter.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

class CancelConfirmDialog;

namespace Corvane {

class CardLoader;
class CraftingCostAsset;
class CraftingViewModel;
template <class T>
class DynamicRef;
namespace UI::Teams {
class TeamsViewModel;
}

// What one cost slot of the recipe dialog shows.
struct CraftingCostSlot {
  bool Visible = false;
  std::optional<CraftingCurrency> Currency;
  int32_t Owned = 0;
  int32_t Needed = 0;
  std::string CountText;  // "<owned>/<needed>"
  bool ShowRequestButton = false;
};

// One card with its recipe: up to four material costs, whether it can be
// crafted, a craft button whose label carries the price, and the countdown
// to the next team material request. Pressing craft hands the recipe to the
// crafting view model, which tells the player why a card cannot be crafted.
// It refreshes as every recipe dialog does (CraftRecipeDialog). Main thread
// only.
class CraftCardDialog : public CraftRecipeDialog {
 public:
  static constexpr size_t CostSlotCount = 4;

  engine::Ref<CraftingCostAsset> _cost0, _cost1, _cost2, _cost3;
  engine::Ref<engine::TextGraphic> _craftButtonText, _descriptionText, _nextRequestTimerText;
  engine::Ref<engine::GameObject> _craftButtonHighlight;
  engine::Ref<engine::Button> _craftButton;
  engine::Ref<::CancelConfirmDialog> _cancelConfirmDialog;

  CraftCardDialog();
  ~CraftCardDialog() override;

  // One "<sprite ...> owned/needed " per replacement cost, then the
  // localised "craft_button"; owned counts are never shown below 0.
  static std::string CraftButtonLabel(const CraftingInfo::RecipeInfo& recipe, const CraftingInfo& info);
  // Slot i shows cost i when it exists and needs more than 0.
  static std::array<CraftingCostSlot, CostSlotCount> CostSlots(const CraftingInfo::RecipeInfo& recipe,
                                                               const CraftingInfo& info,
                                                               bool canCreateDonationRequest);
  static const char* DescriptionKey(const CraftingInfo::RecipeInfo& recipe);
  // The countdown runs while the player is on a team, may not ask yet, and
  // the known next time lies more than one second ahead.
  static bool ShowsRequestCountdown(bool hasTeamsModel, bool isOnTeam, bool canCreateDonationRequest,
                                    DateTime nextRequestAvailableAt, DateTime now);

  std::array<engine::Ref<CraftingCostAsset>, CostSlotCount> Costs() const {
    return {_cost0, _cost1, _cost2, _cost3};
  }
  // On the template: the shown instance holding the recipe.
  engine::Ref<CraftCardDialog> Show(const CraftingInfo::RecipeInfo& recipeInfo) const;
  void Craft();
  void OnRequestDonationsButton(CraftingCurrency currency, engine::Ref<engine::Sprite> currencySprite);
  void HandleDonationResult(bool success);

  BOOST_DESCRIBE_CLASS(CraftCardDialog, (CraftRecipeDialog),
                       (_cost0, _cost1, _cost2, _cost3, _craftButtonText, _descriptionText,
                        _nextRequestTimerText, _craftButtonHighlight, _craftButton, _cancelConfirmDialog),
                       (), ())

 protected:
  // The craft button crafts.
  void Awake() override;
  // The card view is fitted again to a resized dialog.
  void OnRectTransformDimensionsChange() override;
  engine::Routine ShowRecipe(const CraftingInfo& info, engine::Ref<CraftingViewModel> model,
                             bool& shown) override;

 private:
  engine::Routine CraftRoutine();
  static engine::Routine AskForDonations(engine::Ref<CraftCardDialog> dialog, CraftingCurrency currency);

  std::shared_ptr<DynamicRef<UI::Teams::TeamsViewModel>> _teamsViewModel;
};

}  // namespace Corvane
