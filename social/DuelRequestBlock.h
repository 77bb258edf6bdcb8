#pragma once

// The friendly duel records: one open duel as the team chat shows it, and
// the request of the open-duels operation (whose reply is a bare list of
// blocks). See TeamRecords.h for the conventions.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "engine/Object.h"
#include "platform/json/JsonSpec.h"
#include "social/ChannelMessage.h"

namespace engine {
class Sprite;
}

namespace Corvane::Net {

class DuelRequestMessage;
struct TeamInfo;

// An open duel lasts 15 minutes from its creation, whatever the server says.
struct DuelRequestBlock : ITimestamped {
  static constexpr std::chrono::minutes Lifetime{15};

  std::string RequestorExternalPlayerId;
  std::string DisplayName;
  // The requestor's portrait; held by the client only. Empty shows the
  // default portrait.
  engine::Ref<engine::Sprite> WayrderPortrait;
  std::string DuelID;
  DateTime CreatedAt{};
  DateTime ExpiresAt{};  // CreatedAt + Lifetime, set by Init
  bool Developer = false;
  bool BetaUser = false;

  DateTime Timestamp() const override { return CreatedAt; }

  // Fills the block from the message and the requestor's entry in the
  // team's roster. Without a team or without the requestor in its roster the
  // name is empty, the portrait the default and both flags false.
  void Init(const DuelRequestMessage& duelRequestMessage, const TeamInfo* teamInfo);

  // The portrait of a player icon value; the team screens install theirs.
  // Unset, or answering empty, gives the default portrait.
  static inline std::function<engine::Ref<engine::Sprite>(const std::string& iconValue)> PortraitSource;
};
BOOST_DESCRIBE_STRUCT(DuelRequestBlock, (),
                      (RequestorExternalPlayerId, DisplayName, DuelID, CreatedAt, ExpiresAt, Developer,
                       BetaUser))
CORVANE_JSON(DuelRequestBlock, AsIs | CaseInsensitive)

struct GetDuelsRequests {};
BOOST_DESCRIBE_STRUCT(GetDuelsRequests, (), ())

// Declared for the wire's sake: the open-duels operation answers a bare list.
struct GetOpenDuelsResponse {
  std::vector<DuelRequestBlock> DuelRequestMessages;
};
BOOST_DESCRIBE_STRUCT(GetOpenDuelsResponse, (), (DuelRequestMessages))
CORVANE_JSON(GetOpenDuelsResponse, AsIs | CaseInsensitive)

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::GetDuelsRequests);
