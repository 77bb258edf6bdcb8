#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"

namespace Corvane {

// The root component of a hero's battle template ("WayriderGraph" in the
// hero's bundle). The battle's hero behaviour builds on it; here it only
// names the hero.
class Wayrider : public engine::Behaviour {
 public:
  std::string WayriderId;

  BOOST_DESCRIBE_CLASS(Wayrider, (engine::Behaviour), (WayriderId), (), ())
};

// A hero's record in the shared "wayrider_info" bundle, stored under the hero id.
class WayriderInfo : public engine::DataAsset {
 public:
  std::string WayriderId;
  // Localization key of the hero's name (the id followed by "_Name").
  std::string NameKey;
  // The hero's character identity asset (an opponent-specific key of the
  // other hero's character events); none when the record names none.
  engine::Ref<engine::DataAsset> CharacterID;

  BOOST_DESCRIBE_CLASS(WayriderInfo, (engine::DataAsset), (WayriderId, NameKey, CharacterID), (), ())
};

}  // namespace Corvane
