#include "collection/CraftCardConfirmDialog.h"

#include <algorithm>

namespace Corvane {

std::optional<CraftPriceBreakdown> CraftCardConfirmDialog::Breakdown(const CraftingInfo::RecipeInfo& recipe,
                                                                     const CraftingInfo& info) {
  if (!recipe.OriginalReplacementCost || recipe.OriginalReplacementCost->empty()) return std::nullopt;
  const CraftingAmount& price = recipe.OriginalReplacementCost->front();
  CraftPriceBreakdown out;
  out.PriceCurrency = price.Currency;
  out.Price = price.Amount;
  out.OwnedOfPrice = std::max(0, info.GetOwnedCount(price.Currency));
  if (recipe.Costs && !recipe.Costs->empty()) {
    const CraftingAmount& own = recipe.Costs->front();
    out.DiscountCurrency = own.Currency;
    const int32_t cap = std::max(0, price.Amount / DiscountPerUnit);
    out.DiscountUnits = std::clamp(info.GetOwnedCount(own.Currency), 0, cap);
    out.ShowDiscount = out.DiscountUnits > 0;
    if (out.ShowDiscount) {
      out.DiscountMultiplier = "x" + std::to_string(out.DiscountUnits);
      out.DiscountAmount = "-" + std::to_string(out.DiscountUnits * DiscountPerUnit);
    }
  }
  out.Total =
      recipe.ReplacementCost && !recipe.ReplacementCost->empty() ? recipe.ReplacementCost->front().Amount : 0;
  return out;
}

}  // namespace Corvane
