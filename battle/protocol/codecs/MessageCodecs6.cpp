// Readers and writers of the battle message classes AttackAnimation to UserSelectRequest.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/AttackAnimation.h"
#include "battle/protocol/messages/AttackLaunched.h"
#include "battle/protocol/messages/CleanupMulligan.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/FinalizeMulligan.h"
#include "battle/protocol/messages/MulliganInput.h"
#include "battle/protocol/messages/RemoveFromGame.h"
#include "battle/protocol/messages/RequestPlayTrick.h"
#include "battle/protocol/messages/UserSelectRequest.h"

namespace Corvane::detail {

// Adds ten message classes to the caller's table, from AttackAnimation to UserSelectRequest, in an
// order that differs from the sorted includes.
void AddMessageCodecs6(MessageCodecTable& table) {
  // CombatAnimation, close in name, is another class and is entered by AddMessageCodecs5.
  CORVANE_ADD_MESSAGE_CODEC(table, AttackAnimation);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveFromGame);
  CORVANE_ADD_MESSAGE_CODEC(table, AttackLaunched);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestPlayTrick);
  // The four mulligan classes, from here to CleanupMulligan, stand together, each with its own
  // header and line.
  CORVANE_ADD_MESSAGE_CODEC(table, DisplayMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, MulliganInput);
  CORVANE_ADD_MESSAGE_CODEC(table, FinalizeMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, CleanupMulligan);
  CORVANE_ADD_MESSAGE_CODEC(table, DraftRequest);
  // The classes UserSelectTargetUpdate and UserSelectEnd are entered by AddMessageCodecs10, so the
  // family is not complete here.
  CORVANE_ADD_MESSAGE_CODEC(table, UserSelectRequest);
}

}  // namespace Corvane::detail
