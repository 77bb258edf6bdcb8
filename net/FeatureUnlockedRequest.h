#pragma once

#include <boost/describe/class.hpp>

namespace Corvane::Net {

// The body of a feature unlock query (teams, events): an empty JSON object.
struct FeatureUnlockedRequest {};
BOOST_DESCRIBE_STRUCT(FeatureUnlockedRequest, (), ())

}  // namespace Corvane::Net
