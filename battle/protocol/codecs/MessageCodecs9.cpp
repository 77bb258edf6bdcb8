// Readers and writers of the battle message classes PlayCard to SendCardBlackBoard.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/ArmOrDisarmTrick.h"
#include "battle/link/messages/PlayArtifactRequest.h"
#include "battle/link/messages/PlayCard.h"
#include "battle/link/messages/PlayCardRejected.h"
#include "battle/link/messages/PlayCreatureRequest.h"
#include "battle/link/messages/PlaySpellRequest.h"
#include "battle/link/messages/PlayWayriderAuraRejected.h"
#include "battle/link/messages/PlayWayriderAuraRequest.h"
#include "battle/link/messages/SendCardBlackBoard.h"

namespace Corvane::detail {

void AddMessageCodecs9(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCard);
  CORVANE_ADD_MESSAGE_CODEC(table, PlaySpellRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCreatureRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayArtifactRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayCardRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, ArmOrDisarmTrick);
  CORVANE_ADD_MESSAGE_CODEC(table, SendCardBlackBoard);
}

}  // namespace Corvane::detail
