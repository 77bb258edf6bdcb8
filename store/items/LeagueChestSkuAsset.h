#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/ui/Image.h"
#include "store/items/BundleSkuAsset.h"

namespace Corvane {

// A league chest's picture, chosen by chest type; the template's picture
// stays for a type the map does not know.
class LeagueChestSkuAsset : public SkuAssetT<LeagueChestMetaData> {
 public:
  BundleToItemImageMap _itemImageMap;
  engine::Ref<engine::Image> PreviewObject;
  // Declared for the template; never raised.
  engine::Event<const std::string&> OnDescriptionSet;

  using SkuAssetT<LeagueChestMetaData>::SetMetaData;
  void SetMetaData(LeagueChestMetaData meta, SkuSpecification::SkuContext context) override;

  BOOST_DESCRIBE_CLASS(LeagueChestSkuAsset, (SkuAsset), (PreviewObject), (), ())
};

}  // namespace Corvane
