#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Plays a creature card.
class PlayCreatureRequest : public NetMessage, public IServerMessage, public ISubjectMessage {
 public:
  PlayCreatureRequest() : NetMessage(IDs::PlayCreatureRequest) {}

  // The creature card.
  int32_t LivingID = 0;
  // Slot of the pawn row where the pawn goes (the dropped slot, or the row's first empty slot).
  int32_t FieldIndex = 0;
  // The pawn that the new one replaces when it was dropped on one; -1 for none.
  int32_t LivingIdToReplace = 0;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(PlayCreatureRequest, (NetMessage), (LivingID, FieldIndex, LivingIdToReplace), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlayCreatureRequest);
