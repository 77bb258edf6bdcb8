/*
 * Puts the sprite with a given number on an image, leaving the image alone when there is none.
 */
#include "collection/CollectionFilterIcons.h"

#include <utility>

#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(Corvane::CollectionFilterIcons, engine::DataAsset);

namespace Corvane {

bool CollectionFilterIcons::TrySetSpriteForImage(const engine::Ref<engine::Image>& image,
                                                 const std::vector<engine::Ref<engine::Sprite>>& sprites,
                                                 int32_t index) {
  // in_range turns away negative numbers before the cast: with 3 sprites, 0 to 2 pass, while -1
  // and 3 return false.
  if (!image || !std::in_range<std::size_t>(index) || static_cast<std::size_t>(index) >= sprites.size())
    return false;
  const engine::Ref<engine::Sprite>& sprite = sprites[static_cast<std::size_t>(index)];
  if (!sprite) return false;
  image->SetSprite(sprite);
  return true;
}

}  // namespace Corvane
