#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "collection/CraftingInfo.h"

namespace Corvane {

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

class CraftCardConfirmDialog {
 public:
  static constexpr int32_t DiscountPerUnit = 10;

  // Nothing when the recipe has no undiscounted price; the dialog then
  // cannot show a price and is dismissed with an error.
  static std::optional<CraftPriceBreakdown> Breakdown(const CraftingInfo::RecipeInfo& recipe,
                                                      const CraftingInfo& info);
};

}  // namespace Corvane
