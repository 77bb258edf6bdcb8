#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class CardLoader;
class CraftCardCost;
class CraftingViewModel;
template <class T>
class DynamicRef;

// The confirmation dialog's price breakdown: the player's stock of the
// price material, the undiscounted price, the discount earned from the
// card's own material (10 off per unit held, up to the price) and the
// server's total.
struct CraftPriceBreakdown {
  CraftingCurrency PriceCurrency{};
  int32_t OwnedOfPrice = 0;
  int32_t Price = 0;
  std::optional<CraftingCurrency> DiscountCurrency;  // the first cost's material
  int32_t DiscountUnits = 0;
  bool ShowDiscount = false;       // the price, the discount and its containers
  std::string DiscountMultiplier;  // "x<units>"
  std::string DiscountAmount;      // "-<units * 10>"
  int32_t Total = 0;               // the server's figure, never recomputed
};

// Asks the player to confirm crafting one card, with the price worked out.
// The dialog stays hidden while it refreshes; when the recipe is gone it
// dismisses itself, and when the crafting info cannot be read or the recipe
// has no price it dismisses itself and shows the generic error. Main thread
// only.
class CraftCardConfirmDialog : public CanvasDialog {
 public:
  static constexpr int32_t DiscountPerUnit = 10;

  engine::Ref<CraftCardCost> _price, _discount, _total, _playerOwnedTotal;
  std::vector<engine::Ref<engine::GameObject>> _discountContainers;
  engine::Ref<engine::TextGraphic> _descriptionText, _discountMultiplierText;
  engine::Ref<engine::Image> _glow;
  engine::Ref<CardLoader> _cardLoader;

  CraftCardConfirmDialog();
  ~CraftCardConfirmDialog() override;

  // Nothing when the recipe has no undiscounted price.
  static std::optional<CraftPriceBreakdown> Breakdown(const CraftingInfo::RecipeInfo& recipe,
                                                      const CraftingInfo& info);

  // On the template: the shown instance holding the recipe.
  engine::Ref<CraftCardConfirmDialog> Show(const CraftingInfo::RecipeInfo& recipeInfo) const;
  const std::optional<CraftingInfo::RecipeInfo>& Recipe() const { return _recipeInfo; }
  bool Invalidated() const { return _invalidated; }
  void OnCraftClicked();
  void OnCloseClicked() { Dismiss(); }
  void OnInvalidate();

  BOOST_DESCRIBE_CLASS(CraftCardConfirmDialog, (CanvasDialog),
                       (_price, _discount, _total, _playerOwnedTotal, _discountContainers, _descriptionText,
                        _discountMultiplierText, _glow, _cardLoader),
                       (), ())

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine RefreshUi();
  static engine::Routine Craft(engine::Ref<CraftCardConfirmDialog> dialog, CraftingInfo::RecipeInfo recipe);
  void SetCanvasShown(bool on);
  void FailRefresh();

  std::optional<CraftingInfo::RecipeInfo> _recipeInfo;
  bool _invalidated = true;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<CraftingViewModel> _subscribed;
};

}  // namespace Corvane
