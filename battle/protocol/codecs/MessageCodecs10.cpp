// Readers and writers of the battle message classes UserSelectTargetUpdate to Note.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/ClearNotes.h"
#include "battle/link/messages/InitializePlayer.h"
#include "battle/link/messages/Note.h"
#include "battle/link/messages/PlayVO.h"
#include "battle/link/messages/ReadyToStart.h"
#include "battle/link/messages/UpdateCard.h"
#include "battle/link/messages/UserSelectEnd.h"
#include "battle/link/messages/UserSelectTargetUpdate.h"
#include "battle/link/messages/UserTimeoutRequest.h"

namespace Corvane::detail {

void AddMessageCodecs10(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectTargetUpdate);
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectEnd);
  CORVANE_ADD_MESSAGE_CODEC(table, UserTimeoutRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, InitializePlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, ReadyToStart);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateCard);
  CORVANE_ADD_MESSAGE_CODEC(table, ClearNotes);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayVO);
  CORVANE_ADD_MESSAGE_CODEC(table, Note);
}

}  // namespace Corvane::detail
