// Readers and writers of the battle message classes EmoteRequested to UserTargetResponse.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/CombatAnimation.h"
#include "battle/link/messages/DebutPawn.h"
#include "battle/link/messages/DefendAttacker.h"
#include "battle/link/messages/DestroyPawn.h"
#include "battle/link/messages/EmoteRequested.h"
#include "battle/link/messages/OnSpawn.h"
#include "battle/link/messages/PawnDefenseRejected.h"
#include "battle/link/messages/RemovePawn.h"
#include "battle/link/messages/RemovePawns.h"
#include "battle/link/messages/SendBlackboard.h"
#include "battle/link/messages/SendPawnBlackboard.h"
#include "battle/link/messages/SpawnPawn.h"
#include "battle/link/messages/SpellwardPawn.h"
#include "battle/link/messages/TogglePlayerCardSelect.h"
#include "battle/link/messages/TransformCard.h"
#include "battle/link/messages/TransformPawn.h"
#include "battle/link/messages/UndeadPawn.h"
#include "battle/link/messages/UpdatePawn.h"
#include "battle/link/messages/UserTargetResponse.h"

namespace Corvane::detail {

void AddMessageCodecs5(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, EmoteRequested);
  CORVANE_ADD_MESSAGE_CODEC(table, SpawnPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, OnSpawn);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePawn);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, DefendAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, SendPawnBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, RemovePawn);
  CORVANE_ADD_MESSAGE_CODEC(table, RemovePawns);
  CORVANE_ADD_MESSAGE_CODEC(table, SpellwardPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, PawnDefenseRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, UndeadPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, CombatAnimation);
  CORVANE_ADD_MESSAGE_CODEC(table, DebutPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, SendBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, TransformPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, TransformCard);
  CORVANE_ADD_MESSAGE_CODEC(table, TogglePlayerCardSelect);
  CORVANE_ADD_MESSAGE_CODEC(table, UserTargetResponse);
}

}  // namespace Corvane::detail
