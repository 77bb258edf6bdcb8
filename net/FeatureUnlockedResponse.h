#pragma once

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane::Net {

// The payload of a feature unlock query: {"unlocked": true}.
struct FeatureUnlockedResponse {
  bool Unlocked = false;  // the feature is unlocked for this player
};
BOOST_DESCRIBE_STRUCT(FeatureUnlockedResponse, (), (Unlocked))
CORVANE_JSON(FeatureUnlockedResponse, CamelCase)

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::FeatureUnlockedResponse);
