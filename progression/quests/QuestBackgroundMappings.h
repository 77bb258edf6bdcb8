#pragma once

#include <map>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/DataAsset.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// The quest tile background per quest type, with a default for the rest.
class QuestBackgroundMappings : public engine::DataAsset {
 public:
  engine::Ref<engine::Sprite> _defaultSprite;
  std::map<SharedConstants::QuestType, engine::Ref<engine::Sprite>> _mappings;

  // The mapped sprite, else the default; throws when the default is needed
  // and missing, naming this asset.
  engine::Ref<engine::Sprite> GetOrDefault(SharedConstants::QuestType type) const;

  BOOST_DESCRIBE_CLASS(QuestBackgroundMappings, (engine::DataAsset), (), (), (_defaultSprite))
};

}  // namespace Corvane
