/*
 * Asks the server to play the card LivingID at a board slot, with the card as subject.
 */
#pragma once

#include <cstdint>

#include "battle/link/IServerMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Plays a creature card.
class PlayCreatureRequest : public NetMessage, public IServerMessage, public ISubjectMessage {
 public:
  PlayCreatureRequest() : NetMessage(IDs::PlayCreatureRequest) {}

  int32_t LivingID = 0;
  int32_t FieldIndex = 0;
  // A plain integer, so unset reads as 0; PlayWayriderAuraRequest has an optional under this name.
  int32_t LivingIdToReplace = 0;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(PlayCreatureRequest, (NetMessage), (LivingID, FieldIndex, LivingIdToReplace), (), ())
};

}  // namespace Corvane
