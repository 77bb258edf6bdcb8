// Readers and writers of the battle message classes CopyGraphFromBundle to PlayerSessionDeprecated.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/CleanupSubstitution.h"
#include "battle/link/messages/CopyGraphFromBundle.h"
#include "battle/link/messages/CreateDeadEnchantment.h"
#include "battle/link/messages/CreateEnchantment.h"
#include "battle/link/messages/DestroyEnchantment.h"
#include "battle/link/messages/DrawBlockerReticle.h"
#include "battle/link/messages/PlayerSessionDeprecated.h"
#include "battle/link/messages/RemoveCardBeforePlay.h"
#include "battle/link/messages/SubstitutePawn.h"
#include "battle/link/messages/UpdateAuraVariables.h"
#include "battle/link/messages/UpdatePawnDeathDuringCombatStatus.h"
#include "battle/link/messages/UpdatePlayerReservedProperties.h"

namespace Corvane::detail {

void AddMessageCodecs8(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, CopyGraphFromBundle);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePawnDeathDuringCombatStatus);
  CORVANE_ADD_MESSAGE_CODEC(table, DrawBlockerReticle);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateEnchantment);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyEnchantment);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateDeadEnchantment);
  CORVANE_ADD_MESSAGE_CODEC(table, SubstitutePawn);
  CORVANE_ADD_MESSAGE_CODEC(table, CleanupSubstitution);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePlayerReservedProperties);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateAuraVariables);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveCardBeforePlay);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayerSessionDeprecated);
}

}  // namespace Corvane::detail
