#pragma once

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// The two looks of a deck slot, both overridable by the asset's JSON file.
class DeckSelectPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(DeckSelectPreferences)
 public:
  engine::Ref<engine::Sprite> EmptyDeckSprite;
  engine::Ref<engine::Sprite> FilledDeckSprite;

  BOOST_DESCRIBE_CLASS(DeckSelectPreferences, (Tolvar::PrefScriptableObject),
                       (EmptyDeckSprite, FilledDeckSprite), (), ())
};

}  // namespace Corvane
