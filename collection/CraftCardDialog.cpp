#include "collection/CraftCardDialog.h"

#include <algorithm>
#include <chrono>

#include "app/Format.h"
#include "app/Localization.h"

namespace Corvane {

std::string CraftCardDialog::CraftButtonLabel(const CraftingInfo::RecipeInfo& recipe,
                                              const CraftingInfo& info) {
  std::string label;
  if (recipe.ReplacementCost) {
    for (const CraftingAmount& cost : *recipe.ReplacementCost) {
      label +=
          Format("<sprite=\"Custom\" name=\"{0}\"> {1}/{2} ", CraftingAssetUtil::GetSpriteName(cost.Currency),
                 std::max(0, info.GetOwnedCount(cost.Currency)), cost.Amount);
    }
  }
  label += Localization::GetLocalizedString("craft_button");
  return label;
}

std::array<CraftingCostSlot, CraftCardDialog::CostSlotCount> CraftCardDialog::CostSlots(
    const CraftingInfo::RecipeInfo& recipe, const CraftingInfo& info, bool canCreateDonationRequest) {
  std::array<CraftingCostSlot, CostSlotCount> slots;
  const size_t costs = recipe.Costs ? recipe.Costs->size() : 0;
  for (size_t i = 0; i < CostSlotCount && i < costs; ++i) {
    const CraftingAmount& cost = (*recipe.Costs)[i];
    CraftingCostSlot& slot = slots[i];
    slot.Currency = cost.Currency;
    slot.Needed = cost.Amount;
    slot.Owned = std::max(0, info.GetOwnedCount(cost.Currency));
    slot.Visible = cost.Amount > 0;
    if (!slot.Visible) continue;
    slot.CountText = Format("{0}/{1}", slot.Owned, slot.Needed);
    slot.ShowRequestButton = canCreateDonationRequest;
  }
  return slots;
}

const char* CraftCardDialog::DescriptionKey(const CraftingInfo::RecipeInfo& recipe) {
  return recipe.CanBeCrafted ? "craftCardDescription" : "craftCardDescriptionCannotCraft";
}

bool CraftCardDialog::ShowsRequestCountdown(bool hasTeamsModel, bool isOnTeam, bool canCreateDonationRequest,
                                            DateTime nextRequestAvailableAt, DateTime now) {
  return hasTeamsModel && isOnTeam && nextRequestAvailableAt != DateTime::max() &&
         !canCreateDonationRequest && nextRequestAvailableAt - now > std::chrono::seconds(1);
}

}  // namespace Corvane
