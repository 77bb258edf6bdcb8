// Readers and writers of the battle message classes PlayCard to SendCardBlackBoard.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/ArmOrDisarmTrick.h"
#include "battle/protocol/messages/PlayArtifactRequest.h"
#include "battle/protocol/messages/PlayCard.h"
#include "battle/protocol/messages/PlayCardRejected.h"
#include "battle/protocol/messages/PlayCreatureRequest.h"
#include "battle/protocol/messages/PlaySpellRequest.h"
#include "battle/protocol/messages/PlayWayriderAuraRejected.h"
#include "battle/protocol/messages/PlayWayriderAuraRequest.h"
#include "battle/protocol/messages/SendCardBlackBoard.h"

namespace Corvane::detail {

// Fills the same kind of table as AddMessageCodecs7 and AddMessageCodecs8, from its own set of
// classes, and leaves the table with the caller.
void AddMessageCodecs9(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCard);
  CORVANE_ADD_MESSAGE_CODEC(table, PlaySpellRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCreatureRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayArtifactRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCardRejected);
  // The header of this class ends in PLATFORM_JSON_EXTERN, and ArmOrDisarmTrick.cpp has the
  // matching PLATFORM_JSON_INSTANTIATE; keep the two together if the class is renamed or moved.
  CORVANE_ADD_MESSAGE_CODEC(table, ArmOrDisarmTrick);
  CORVANE_ADD_MESSAGE_CODEC(table, SendCardBlackBoard);
}

}  // namespace Corvane::detail
