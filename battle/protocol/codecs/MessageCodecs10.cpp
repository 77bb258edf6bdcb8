// Readers and writers of the battle message classes UserSelectTargetUpdate to Note.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/ClearNotes.h"
#include "battle/protocol/messages/InitializePlayer.h"
#include "battle/protocol/messages/Note.h"
#include "battle/protocol/messages/PlayVO.h"
#include "battle/protocol/messages/ReadyToStart.h"
#include "battle/protocol/messages/UpdateCard.h"
#include "battle/protocol/messages/UserSelectEnd.h"
#include "battle/protocol/messages/UserSelectTargetUpdate.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"

namespace Corvane::detail {

// Enters nine message classes in the caller's table, from UserSelectTargetUpdate to Note. The
// function's number is part of its name and sets it apart from AddMessageCodecs1, whose file sorts
// right beside this one.
void AddMessageCodecs10(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectTargetUpdate);
  // UserSelectRequest, which shares this prefix, is entered by AddMessageCodecs6, so a change to
  // the whole UserSelect family touches both functions.
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectEnd);
  CORVANE_ADD_MESSAGE_CODEC(table, UserTimeoutRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, InitializePlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, ReadyToStart);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateCard);
  CORVANE_ADD_MESSAGE_CODEC(table, ClearNotes);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayVO);
  // A class apart from ClearNotes above, despite the shared word.
  CORVANE_ADD_MESSAGE_CODEC(table, Note);
}

}  // namespace Corvane::detail
