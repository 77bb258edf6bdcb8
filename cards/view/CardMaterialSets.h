#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "ui/QualitySettingsDetector.h"

namespace engine {
class Material;
}

namespace Corvane {

// The portrait and pawn materials of one finish of a card.
struct MaterialSet {
  engine::Ref<engine::Material> OpaqueBase, Breakout, InHand, Pawn;
};

// A card's material sets: the base set and one per variant id ("Foil").
// Lookups never fail: the low quality level, an unknown variant or a
// variant without a set give the base set.
struct CardMaterialSets {
  using Level = QualitySettingsDetector::QualitySettingLevel;
  static constexpr std::string_view FoilName = "Foil";
  struct NamedMaterialSet {
    std::string Name;
    std::shared_ptr<MaterialSet> Set;
  };
  std::shared_ptr<MaterialSet> BaseSet;
  std::vector<NamedMaterialSet> Variants;

  std::shared_ptr<MaterialSet> VariantOrDefault(std::string_view variant, Level quality) const;
  // The graphics quality level in force (the registered quality detector's);
  // Invalid when there is none.
  static Level CurrentQualityLevel();
  std::shared_ptr<MaterialSet> PawnMaterialSet(std::string_view variant, Level quality) const {
    return VariantOrDefault(variant, quality);
  }
};

}  // namespace Corvane
