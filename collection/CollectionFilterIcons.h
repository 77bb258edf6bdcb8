#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CollectionListFilters.h"
#include "engine/DataAsset.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Corvane {

// The icons of a filter panel's three choice buttons, indexed by the
// member's number of the sort mode, the ownership filter and the foil
// filter.
class CollectionFilterIcons : public engine::DataAsset {
 public:
  std::vector<engine::Ref<engine::Sprite>> SortModeSprites, OwnershipSprites, FoilSprites;

  // Sets the icon to the sprite at index; the icon stays as it is without
  // an icon, past the list's end or for a missing sprite. True when set.
  static bool TrySetSpriteForImage(const engine::Ref<engine::Image>& image,
                                   const std::vector<engine::Ref<engine::Sprite>>& sprites, int32_t index);

  BOOST_DESCRIBE_CLASS(CollectionFilterIcons, (engine::DataAsset),
                       (SortModeSprites, OwnershipSprites, FoilSprites), (), ())
};

}  // namespace Corvane
