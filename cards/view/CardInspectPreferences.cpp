/*
 * Holds one process-wide tuning set behind a shared pointer and falls back to a default-built one
 * while none is installed.
 */
#include "cards/view/CardInspectPreferences.h"

namespace Corvane {
namespace {
std::shared_ptr<const CardInspectPreferences>& InstalledPreferences() {
  static std::shared_ptr<const CardInspectPreferences> installed;
  return installed;
}
}  // namespace

std::optional<TooltipPrefabModel> CardInspectPreferences::GetPrefabModel(const std::string& named) const {
  for (const TooltipPrefabModel& model : TooltipPrefabs) {
    if (model.ID == named) return model;
  }
  // No match gives an empty result; of two models with the same ID, the earlier one is returned.
  return std::nullopt;
}

const CardInspectPreferences& CardInspectPreferences::Active() {
  static const CardInspectPreferences defaults;
  return InstalledPreferences() ? *InstalledPreferences() : defaults;
}

// Installing null brings the defaults back.
void CardInspectPreferences::SetActive(std::shared_ptr<const CardInspectPreferences> preferences) {
  InstalledPreferences() = std::move(preferences);
}

}  // namespace Corvane
