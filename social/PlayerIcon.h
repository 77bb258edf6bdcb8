#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// A player's portrait: its kind and the id of the picture (a hero id for
// hero portraits). An empty or unknown value shows the default portrait.
struct PlayerIcon {
  std::string Type;
  std::string Value;
};
BOOST_DESCRIBE_STRUCT(PlayerIcon, (), (Type, Value))
CORVANE_JSON(PlayerIcon, AsIs | CaseInsensitive)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlayerIcon);
