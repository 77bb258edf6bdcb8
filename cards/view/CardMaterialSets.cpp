/*
 * Picks the material set a card is drawn with from its variant id and a quality level, which
 * callers can read from the registered detector.
 */
#include "cards/view/CardMaterialSets.h"

#include "common/DynamicRef.h"

namespace Corvane {

std::shared_ptr<MaterialSet> CardMaterialSets::VariantOrDefault(std::string_view variant,
                                                                Level quality) const {
  if (quality == Level::LowQuality) return BaseSet;
  for (const auto& entry : Variants) {
    // The first entry with the name decides, so a later duplicate is never reached.
    if (entry.Name == variant) return entry.Set ? entry.Set : BaseSet;
  }
  return BaseSet;
}

CardMaterialSets::Level CardMaterialSets::CurrentQualityLevel() {
  engine::Ref<QualitySettingsDetector> detector = DynamicRef<>::FindByType<QualitySettingsDetector>();
  return detector ? detector->CurrentQualitySettingLevel : Level::Invalid;
}

}  // namespace Corvane
