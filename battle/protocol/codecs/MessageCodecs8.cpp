// Readers and writers of the battle message classes CopyGraphFromBundle to PlayerSessionDeprecated.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/CleanupSubstitution.h"
#include "battle/protocol/messages/CopyGraphFromBundle.h"
#include "battle/protocol/messages/CreateDeadEnchantment.h"
#include "battle/protocol/messages/CreateEnchantment.h"
#include "battle/protocol/messages/DestroyEnchantment.h"
#include "battle/protocol/messages/DrawBlockerReticle.h"
#include "battle/protocol/messages/PlayerSessionDeprecated.h"
#include "battle/protocol/messages/RemoveCardBeforePlay.h"
#include "battle/protocol/messages/SubstitutePawn.h"
#include "battle/protocol/messages/UpdateAuraVariables.h"
#include "battle/protocol/messages/UpdatePawnDeathDuringCombatStatus.h"
#include "battle/protocol/messages/UpdatePlayerReservedProperties.h"

namespace Corvane::detail {

// Works on the caller's table in the same way as AddMessageCodecs7, with a different set of
// classes and no class in common. The entries do not follow the alphabetical order of the
// includes, so compare the two lists by name when adding or removing a class.
void AddMessageCodecs8(MessageCodecTable& table) {
  // GUIDToCopyFrom is a std::optional string in this class, so null and an empty string are two
  // different values here, unlike in the plain string fields beside it.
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
