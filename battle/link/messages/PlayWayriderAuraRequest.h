/*
 * Carries a hero power use to the server; the target and the replaced object may each be absent.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "app/SharedConstants.h"
#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Uses the hero power.
class PlayWayriderAuraRequest : public NetMessage, public IServerMessage {
 public:
  PlayWayriderAuraRequest() : NetMessage(IDs::PlayWayriderAuraRequest) {}

  int32_t LivingID = 0;
  std::optional<int32_t> TargetLivingID;
  std::optional<int32_t> LivingIdToReplace;
  SharedConstants::WayriderAuraType ActiveType = {};

  BOOST_DESCRIBE_CLASS(PlayWayriderAuraRequest, (NetMessage), (LivingID, TargetLivingID, LivingIdToReplace, ActiveType), (), ())
};

// Stands after the class because it names it, and gives the enum field ActiveType the AnyInteger
// JSON rule.
CORVANE_JSON(PlayWayriderAuraRequest, AsIs, (ActiveType, AnyInteger))

}  // namespace Corvane
