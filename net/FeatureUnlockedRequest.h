#pragma once

#include <boost/describe/class.hpp>
#include "platform/json/JsonExtern.h"

namespace Corvane::Net {

// The body of a feature unlock query (teams, events): an empty JSON object.
struct FeatureUnlockedRequest {};
BOOST_DESCRIBE_STRUCT(FeatureUnlockedRequest, (), ())

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::FeatureUnlockedRequest);
