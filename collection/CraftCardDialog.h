#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "app/UnixTimeConverter.h"
#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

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
// The dialog stays hidden while it refreshes; when the crafting info cannot
// be read it dismisses itself and shows the generic error. Main thread only.
class CraftCardDialog : public CanvasDialog {
 public:
  static constexpr size_t CostSlotCount = 4;

  engine::Ref<CraftingCostAsset> _cost0, _cost1, _cost2, _cost3;
  engine::Ref<CardLoader> _cardLoader;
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
  const std::optional<CraftingInfo::RecipeInfo>& Recipe() const { return _recipeInfo; }
  void Craft();
  void OnRequestDonationsButton(CraftingCurrency currency, engine::Ref<engine::Sprite> currencySprite);
  void HandleDonationResult(bool success);
  void OnInvalidate();

  BOOST_DESCRIBE_CLASS(CraftCardDialog, (CanvasDialog),
                       (_cost0, _cost1, _cost2, _cost3, _cardLoader, _craftButtonText, _descriptionText,
                        _nextRequestTimerText, _craftButtonHighlight, _craftButton, _cancelConfirmDialog),
                       (), ())

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine RefreshUi();
  engine::Routine CraftRoutine();
  static engine::Routine AskForDonations(engine::Ref<CraftCardDialog> dialog, CraftingCurrency currency);
  void SetCanvasShown(bool on);

  std::optional<CraftingInfo::RecipeInfo> _recipeInfo;
  bool _invalidated = true;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  std::shared_ptr<DynamicRef<UI::Teams::TeamsViewModel>> _teamsViewModel;
  engine::Ref<CraftingViewModel> _subscribed;
};

}  // namespace Corvane
