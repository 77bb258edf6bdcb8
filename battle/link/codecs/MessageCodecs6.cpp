// Readers and writers of the battle message classes AttackAnimation to Note.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/AttackAnimation.h"
#include "battle/link/messages/AttackLaunched.h"
#include "battle/link/messages/CleanupMulligan.h"
#include "battle/link/messages/ClearNotes.h"
#include "battle/link/messages/DisplayMulligan.h"
#include "battle/link/messages/DraftRequest.h"
#include "battle/link/messages/FinalizeMulligan.h"
#include "battle/link/messages/InitializePlayer.h"
#include "battle/link/messages/MulliganInput.h"
#include "battle/link/messages/Note.h"
#include "battle/link/messages/PlayVO.h"
#include "battle/link/messages/ReadyToStart.h"
#include "battle/link/messages/RemoveFromGame.h"
#include "battle/link/messages/RequestPlayTrick.h"
#include "battle/link/messages/UpdateCard.h"
#include "battle/link/messages/UserSelectEnd.h"
#include "battle/link/messages/UserSelectRequest.h"
#include "battle/link/messages/UserSelectTargetUpdate.h"
#include "battle/link/messages/UserTimeoutRequest.h"

namespace Corvane::detail {

// Fills the caller's table in place, with one macro call for each message class of this group. A
// class whose header is included but which has no call here gets no codec from this group, so a
// new message needs both its include above and its line below. The includes are sorted by name and
// the calls are not, so the two lists have to be compared by class name and not by position.
void AddMessageCodecs6(MessageCodecTable& table) {
  // The macro takes the table and the bare class name, and the same name has to match the message
  // header's class.
  CORVANE_ADD_MESSAGE_CODEC(table, AttackAnimation);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveFromGame);
  CORVANE_ADD_MESSAGE_CODEC(table, AttackLaunched);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestPlayTrick);
  CORVANE_ADD_MESSAGE_CODEC(table, DisplayMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, MulliganInput);
  CORVANE_ADD_MESSAGE_CODEC(table, FinalizeMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, CleanupMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, DraftRequest);
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectRequest);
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
