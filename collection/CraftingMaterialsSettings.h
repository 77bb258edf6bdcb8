#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// The build's material settings: entry n describes material n (the icon
// comes from the crafting bundle by the material's number).
class CraftingMaterialsSettings : public engine::DataAsset {
 public:
  struct MaterialSettings {
    std::string Name;
    engine::Color GlowColor{};
  };

  std::vector<MaterialSettings> Materials;

  // The glow of material n; none for a number without an entry.
  std::optional<engine::Color> GlowColorOf(CraftingCurrency currency) const;

  BOOST_DESCRIBE_CLASS(CraftingMaterialsSettings, (engine::DataAsset), (Materials), (), ())
};
BOOST_DESCRIBE_STRUCT(CraftingMaterialsSettings::MaterialSettings, (), (Name, GlowColor))

// A material's icon sprite from the crafting bundle; none when it does not
// load (or before the application is ready).
engine::Ref<engine::Sprite> LoadMaterialIcon(CraftingCurrency currency);

}  // namespace Corvane
