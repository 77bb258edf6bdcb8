#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "common/SerializableDictionary.h"
#include "engine/DataAsset.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// The hero and player portraits by key, an asset of the "avatar_sprites"
// bundle made with the art; keys are whatever the menus pass.
class AvatarSpriteMapping : public engine::DataAsset {
 public:
  class AvatarSpriteDict : public SerializableDictionary<std::string, engine::Ref<engine::Sprite>> {};

  static constexpr const char* AssetAddress = "AvatarSpriteMapping";

  std::string AssetName;
  engine::Ref<engine::Sprite> DefaultSprite;  // for a key the mapping lacks
  AvatarSpriteDict Sprites;

  // The sprite of key, or DefaultSprite when the mapping lacks it.
  engine::Ref<engine::Sprite> SpriteFor(const std::string& key) const {
    auto it = Sprites.find(key);
    return it == Sprites.end() ? DefaultSprite : it->second;
  }

  // Sprites is left out of the described fields: the engine's field table
  // cannot yet hold a dictionary of object references, so it is filled in
  // code.
  BOOST_DESCRIBE_CLASS(AvatarSpriteMapping, (engine::DataAsset), (AssetName, DefaultSprite), (), ())
};

}  // namespace Corvane
