#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "matchmaking/DebugMatchArgs.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// The body of the init-match call: one compact object, members in this order,
// absent values written as null:
// {"gameMode":"FriendlyMatchByCode","deckId":null,"locale":"en_US","duelId":null,
//  "eventId":null,"code":"ABCD","debugMatchArgs":null}
struct PlayerMatchRequest {
  SharedConstants::MatchType GameMode = SharedConstants::MatchType::Default;  // written as its name
  std::optional<std::string> DeckID;
  std::string Locale;  // such as "en_US"
  std::optional<std::string> DuelId;
  std::optional<std::string> EventId;
  std::optional<std::string> Code;
  std::optional<Scripts::Net::DebugMatchArgs> DebugMatchArgs;
};
BOOST_DESCRIBE_STRUCT(PlayerMatchRequest, (),
                      (GameMode, DeckID, Locale, DuelId, EventId, Code, DebugMatchArgs))
CORVANE_JSON(PlayerMatchRequest, CamelCase, (GameMode, EnumAsName), (DeckID, Name("deckId")))

}  // namespace Corvane
