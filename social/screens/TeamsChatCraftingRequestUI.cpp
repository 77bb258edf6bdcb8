#include "social/screens/TeamsChatCraftingRequestUI.h"

#include <algorithm>
#include <cmath>

#include "app/Format.h"
#include "app/LocalizationSource.h"
#include "collection/CraftingInfo.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"

namespace Corvane::UI::Teams {

float TeamsChatCraftingRequestUI::Fill(int32_t progress, int32_t goal) {
  if (goal <= 0) return 1.0f;
  return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

float TeamsChatCraftingRequestUI::Distance(int32_t deltaProgress, int32_t goal) {
  return Fill(deltaProgress, goal);
}

TeamsChatCraftingRequestUI::Names TeamsChatCraftingRequestUI::SplitName(
    const std::optional<std::string>& displayName, bool isSelf) {
  Names names;
  const std::string name = displayName.value_or(std::string());
  const auto hash = name.find('#');
  if (isSelf) {
    names.username = Harrowfen::Localization::LocalizationSource::GetText("teamChatYou");
    return names;
  }
  names.username = name.substr(0, hash);
  if (hash != std::string::npos) {
    const auto next = name.find('#', hash + 1);
    names.usernameId =
        Format("#{0}", name.substr(hash + 1, next == std::string::npos ? next : next - hash - 1));
  }
  return names;
}

bool TeamsChatCraftingRequestUI::IsDonateButtonInteractable(const Net::DonationRequestBlock& request,
                                                            const CraftingInfo* craftingInfo) {
  return request.AllowedToDonate && craftingInfo &&
         craftingInfo->GetOwnedCount(request.DonationCurrency) >= request.DonationAmount;
}

std::string TeamsChatCraftingRequestUI::FormatCooldown(std::chrono::duration<double> left) {
  const double total = std::max(left.count(), 0.0);
  const auto seconds = static_cast<int64_t>(std::min(total, 9.0e15));
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
                secs = seconds % 60;
  if (days > 0) return Format("{0}:{1}:{2:00}:{3:00}", days, hours, minutes, secs);
  return Format("{0}:{1:00}:{2:00}", hours, minutes, secs);
}

TeamsChatCraftingRequestUI::RequestButton TeamsChatCraftingRequestUI::RequestMaterialsButton(
    bool canCreateDonationRequest, DateTime nextRequestAvailableAt, DateTime now) {
  const std::chrono::duration<double> left = nextRequestAvailableAt - now;
  if (canCreateDonationRequest || left.count() < 1.0)
    return {true, Harrowfen::Localization::LocalizationSource::GetText("teamsRequestMaterials")};
  return {false, FormatCooldown(left)};
}

NextRequestCount NextRequestCount::For(const std::vector<Row>& rows, int32_t lastShownIndex,
                                       float viewportHeight, const CraftingInfo* craftingInfo) {
  NextRequestCount result;
  const auto count = static_cast<int32_t>(rows.size());
  for (int32_t k = 0; k < count; ++k) {
    const Row& row = rows[k];
    const auto* donation = dynamic_cast<const Net::DonationRequestBlock*>(row.item);
    const auto* duel = dynamic_cast<const Net::DuelRequestBlock*>(row.item);
    if (!donation && !duel) continue;
    if (donation && !TeamsChatCraftingRequestUI::IsDonateButtonInteractable(*donation, craftingInfo))
      continue;
    const int32_t index = count - 1 - k;
    const bool above = row.shown ? row.topY > viewportHeight : index > lastShownIndex;
    if (!above) continue;
    ++result.count;
    result.targetIndex = index;
    result.targetIsDuel = duel != nullptr;
  }
  return result;
}

}  // namespace Corvane::UI::Teams
