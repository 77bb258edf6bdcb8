#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftRecipeDialog.h"
#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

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
// It refreshes as every recipe dialog does (CraftRecipeDialog); a recipe
// without a price dismisses it with the generic error. Main thread only.
class CraftCardConfirmDialog : public CraftRecipeDialog {
 public:
  static constexpr int32_t DiscountPerUnit = 10;

  engine::Ref<CraftCardCost> _price, _discount, _total, _playerOwnedTotal;
  std::vector<engine::Ref<engine::GameObject>> _discountContainers;
  engine::Ref<engine::TextGraphic> _descriptionText, _discountMultiplierText;
  engine::Ref<engine::Image> _glow;
  // The buttons wired to OnCraftClicked and OnCloseClicked; optional.
  engine::Ref<engine::Button> _craftControl, _closeControl;

  CraftCardConfirmDialog();
  ~CraftCardConfirmDialog() override;

  // Nothing when the recipe has no undiscounted price.
  static std::optional<CraftPriceBreakdown> Breakdown(const CraftingInfo::RecipeInfo& recipe,
                                                      const CraftingInfo& info);

  // On the template: the shown instance holding the recipe.
  engine::Ref<CraftCardConfirmDialog> Show(const CraftingInfo::RecipeInfo& recipeInfo) const;
  void OnCraftClicked();
  void OnCloseClicked() { Dismiss(); }

  BOOST_DESCRIBE_CLASS(CraftCardConfirmDialog, (CraftRecipeDialog),
                       (_price, _discount, _total, _playerOwnedTotal, _discountContainers, _descriptionText,
                        _discountMultiplierText, _glow, _craftControl, _closeControl),
                       (), ())

 protected:
  void Awake() override;
  engine::Routine ShowRecipe(const CraftingInfo& info, engine::Ref<CraftingViewModel> model,
                             bool& shown) override;

 private:
  static engine::Routine Craft(engine::Ref<CraftCardConfirmDialog> dialog, CraftingInfo::RecipeInfo recipe);
};

}  // namespace Corvane
