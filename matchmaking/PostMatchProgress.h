#pragma once

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The progress record of a finished match. Its parts are kept as the gateway
// wrote them until the league, quest and level records are part of the client.
struct PostMatchProgress {
  boost::json::value LeagueProgress;
  boost::json::value QuestsProgress;
  boost::json::value PreMatchLevelProgress;
  boost::json::value PostMatchLevelProgress;
};
BOOST_DESCRIBE_STRUCT(PostMatchProgress, (),
                      (LeagueProgress, QuestsProgress, PreMatchLevelProgress, PostMatchLevelProgress))
CORVANE_JSON(PostMatchProgress, CamelCase)

}  // namespace Corvane
