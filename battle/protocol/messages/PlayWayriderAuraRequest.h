#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Uses the hero power.
class PlayWayriderAuraRequest : public NetMessage, public IServerMessage {
 public:
  PlayWayriderAuraRequest() : NetMessage(IDs::PlayWayriderAuraRequest) {}

  // The local player's living id.
  int32_t LivingID = 0;
  // Target of a targeted power; null otherwise.
  std::optional<int32_t> TargetLivingID;
  // For a creature-spawning power: the pawn to replace, or null.
  std::optional<int32_t> LivingIdToReplace;
  // Which form of power is used.
  SharedConstants::WayriderAuraType ActiveType = {};

  BOOST_DESCRIBE_CLASS(PlayWayriderAuraRequest, (NetMessage), (LivingID, TargetLivingID, LivingIdToReplace, ActiveType), (), ())
};

CORVANE_JSON(PlayWayriderAuraRequest, AsIs, (ActiveType, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlayWayriderAuraRequest);
