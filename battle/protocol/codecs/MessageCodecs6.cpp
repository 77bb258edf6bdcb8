// Readers and writers of the battle message classes AttackAnimation to UserSelectRequest.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/AttackAnimation.h"
#include "battle/link/messages/AttackLaunched.h"
#include "battle/link/messages/CleanupMulligan.h"
#include "battle/link/messages/DisplayMulligan.h"
#include "battle/link/messages/DraftRequest.h"
#include "battle/link/messages/FinalizeMulligan.h"
#include "battle/link/messages/MulliganInput.h"
#include "battle/link/messages/RemoveFromGame.h"
#include "battle/link/messages/RequestPlayTrick.h"
#include "battle/link/messages/UserSelectRequest.h"

namespace Corvane::detail {

void AddMessageCodecs6(MessageCodecTable& table) {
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
}

}  // namespace Corvane::detail
