#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The answer of the init-match call. Payload is the match payload token: the
// matchmaker's "X-ZhetAccessToken" cookie and later the battle server's
// "X-PayloadKey" cookie. A secret: never logged.
struct PlayerMatchResponse {
  // Present when the server refuses the deck; Message is a localisation key.
  struct InvalidDeckPart {
    std::string Message;
  };
  std::string Payload;
  std::optional<InvalidDeckPart> InvalidDeck;
};
BOOST_DESCRIBE_STRUCT(PlayerMatchResponse::InvalidDeckPart, (), (Message))
CORVANE_JSON(PlayerMatchResponse::InvalidDeckPart, CamelCase)
BOOST_DESCRIBE_STRUCT(PlayerMatchResponse, (), (Payload, InvalidDeck))
CORVANE_JSON(PlayerMatchResponse, CamelCase)

}  // namespace Corvane
