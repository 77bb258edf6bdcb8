#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The running match found at login, and the record of a match to rejoin. An
// empty or absent MatchId means there is none, whatever the rest holds.
// Payload is the battle server's "X-PayloadKey" cookie: never logged.
struct ActiveGameResponse {
  std::string MatchId;
  std::string ArenaId;       // arena scene name
  std::string DediUrl;       // WebSocket URL of the battle server
  std::string DediHostname;  // battle server host name
  std::string Payload;

  bool HasRunningMatch() const { return !MatchId.empty(); }
};
BOOST_DESCRIBE_STRUCT(ActiveGameResponse, (), (MatchId, ArenaId, DediUrl, DediHostname, Payload))
CORVANE_JSON(ActiveGameResponse, CamelCase)

}  // namespace Corvane
