// Readers and writers of the battle message classes EmoteRequested to UserTargetResponse.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/CombatAnimation.h"
#include "battle/protocol/messages/DebutPawn.h"
#include "battle/protocol/messages/DefendAttacker.h"
#include "battle/protocol/messages/DestroyPawn.h"
#include "battle/protocol/messages/EmoteRequested.h"
#include "battle/protocol/messages/OnSpawn.h"
#include "battle/protocol/messages/PawnDefenseRejected.h"
#include "battle/protocol/messages/RemovePawn.h"
#include "battle/protocol/messages/RemovePawns.h"
#include "battle/protocol/messages/SendBlackboard.h"
#include "battle/protocol/messages/SendPawnBlackboard.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/SpellwardPawn.h"
#include "battle/protocol/messages/TogglePlayerCardSelect.h"
#include "battle/protocol/messages/TransformCard.h"
#include "battle/protocol/messages/TransformPawn.h"
#include "battle/protocol/messages/UndeadPawn.h"
#include "battle/protocol/messages/UpdatePawn.h"
#include "battle/protocol/messages/UserTargetResponse.h"

namespace Corvane::detail {

// Adds nineteen message classes, most of them about pawns, to the caller's table. It runs from
// EmoteRequested to UserTargetResponse, the range the comment at the top gives, so that comment
// has to follow if either end changes.
void AddMessageCodecs5(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, EmoteRequested);
  CORVANE_ADD_MESSAGE_CODEC(table, SpawnPawn);
  // The name leaves out what is spawned; it is separate from SpawnPawn above.
  CORVANE_ADD_MESSAGE_CODEC(table, OnSpawn);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePawn);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, DefendAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, SendPawnBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, RemovePawn);
  // RemovePawn and RemovePawns differ by one letter and both exist, so a slip between them would
  // still compile, entering one class twice and the other not at all.
  CORVANE_ADD_MESSAGE_CODEC(table, RemovePawns);
  CORVANE_ADD_MESSAGE_CODEC(table, SpellwardPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, PawnDefenseRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, UndeadPawn);
  CORVANE_ADD_MESSAGE_CODEC(table, CombatAnimation);
  CORVANE_ADD_MESSAGE_CODEC(table, DebutPawn);
  // The name without an owner is a class of its own, not a shorthand for SendPawnBlackboard above.
  CORVANE_ADD_MESSAGE_CODEC(table, SendBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, TransformPawn);
  // TransformCard stands here beside TransformPawn, although the card classes CreateCard and
  // MoveCard are in AddMessageCodecs2.
  CORVANE_ADD_MESSAGE_CODEC(table, TransformCard);
  CORVANE_ADD_MESSAGE_CODEC(table, TogglePlayerCardSelect);
  CORVANE_ADD_MESSAGE_CODEC(table, UserTargetResponse);
}

}  // namespace Corvane::detail
