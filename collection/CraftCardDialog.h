#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/UnixTimeConverter.h"
#include "collection/CraftingInfo.h"

namespace Corvane {

// What one cost slot of the recipe dialog shows.
struct CraftingCostSlot {
  bool Visible = false;
  std::optional<CraftingCurrency> Currency;
  int32_t Owned = 0;
  int32_t Needed = 0;
  std::string CountText;  // "<owned>/<needed>"
  bool ShowRequestButton = false;
};

// The recipe dialog's texts and slots, worked out from one recipe and the
// player's materials: the craft button's label carries the price, up to
// four cost slots, and the countdown to the next team request.
class CraftCardDialog {
 public:
  static constexpr size_t CostSlotCount = 4;

  // One "<sprite ...> owned/needed " per replacement cost, then the
  // localised "craft_button".
  static std::string CraftButtonLabel(const CraftingInfo::RecipeInfo& recipe, const CraftingInfo& info);
  // Slot i shows cost i when it exists and needs more than 0; owned counts
  // are never shown below 0.
  static std::array<CraftingCostSlot, CostSlotCount> CostSlots(const CraftingInfo::RecipeInfo& recipe,
                                                               const CraftingInfo& info,
                                                               bool canCreateDonationRequest);
  static const char* DescriptionKey(const CraftingInfo::RecipeInfo& recipe);
  // The countdown runs while the player is on a team, may not ask yet, and
  // the known next time lies more than one second ahead.
  static bool ShowsRequestCountdown(bool hasTeamsModel, bool isOnTeam, bool canCreateDonationRequest,
                                    DateTime nextRequestAvailableAt, DateTime now);
};

}  // namespace Corvane
