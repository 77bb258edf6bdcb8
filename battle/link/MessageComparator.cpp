/*
 * Ranks battle messages for sorting, by a fixed table of class priorities and by rules that look
 * inside card moves and pawn spawns. Compare tries the pairwise rules first and falls back to
 * PriorityOf, which looks the class up in TypePriority and then adjusts moves to the mulligan. The
 * table is the only shared data and is never changed after it is built, so the order depends on
 * nothing but the two messages.
 */
#include "battle/link/MessageComparator.h"

#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/BeginDefense.h"
#include "battle/protocol/messages/BeginMainPhase.h"
#include "battle/protocol/messages/CardInfo.h"
#include "battle/protocol/messages/CreateCard.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "battle/protocol/messages/GameOver.h"
#include "battle/protocol/messages/InitializePlayer.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/RejoinMainState.h"
#include "battle/protocol/messages/SendPlayerBlackboard.h"
#include "battle/protocol/messages/ShowAttacker.h"
#include "battle/protocol/messages/SpawnArtifact.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/StartNextTurn.h"
#include "battle/protocol/messages/StartSecondMainPhase.h"
#include "battle/protocol/messages/UpdateAuraVariables.h"
#include "battle/protocol/messages/UpdateDefense.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/protocol/messages/UpdateTurnTimer.h"
#include "battle/protocol/messages/UserSelectRequest.h"

namespace Corvane {

// Built on the first call and shared by later ones. Lower numbers come first. A class missing here
// gets 100, which places it after SpawnArtifact (60) and before StartNextTurn (105).
const std::unordered_map<std::type_index, int32_t>& MessageComparator::TypePriority() {
  static const std::unordered_map<std::type_index, int32_t> priorities{
      {typeid(CreatePlayer), 5},
      {typeid(AssignLocalPlayer), 10},
      {typeid(InitializePlayer), 15},
      {typeid(UpdatePlayer), 20},
      {typeid(SendPlayerBlackboard), 25},
      {typeid(UpdateAuraVariables), 27},
      {typeid(CreateCard), 30},
      {typeid(CardInfo), 35},
      {typeid(MoveCard), 40},
      {typeid(DisplayMulligan), 50},
      {typeid(SpawnPawn), 55},
      {typeid(SpawnArtifact), 60},
      {typeid(StartNextTurn), 105},
      {typeid(BeginMainPhase), 107},
      {typeid(StartSecondMainPhase), 110},
      {typeid(RejoinMainState), 115},
      {typeid(ShowAttacker), 117},
      {typeid(BeginDefense), 125},
      {typeid(UpdateDefense), 130},
      {typeid(DraftRequest), 135},
      {typeid(UserSelectRequest), 140},
      {typeid(UpdateTurnTimer), 170},
      {typeid(EndRejoinMessages), 180},
      {typeid(GameOver), 200},
  };
  return priorities;
}

int32_t MessageComparator::PriorityOf(const NetMessage& message) {
  const auto& table = TypePriority();
  // typeid gives the object's own class, and the lookup matches it exactly: a class derived from a
  // listed one would get the default.
  auto it = table.find(std::type_index(typeid(message)));
  int32_t priority = it == table.end() ? DefaultPriority : it->second;
  if (const auto* move = dynamic_cast<const MoveCard*>(&message);
      move && move->MoveTo == SharedConstants::CardLocation::Mulligan) {
    // 40 becomes 39: ahead of other card moves, yet still after CardInfo at 35.
    priority -= 1;
  }
  return priority;
}

int32_t MessageComparator::Compare(const NetMessage& x, const NetMessage& y) const {
  const auto* moveX = dynamic_cast<const MoveCard*>(&x);
  const auto* moveY = dynamic_cast<const MoveCard*>(&y);
  if (moveX && moveY) {
    const bool mulliganX = moveX->MoveTo == SharedConstants::CardLocation::Mulligan;
    const bool mulliganY = moveY->MoveTo == SharedConstants::CardLocation::Mulligan;
    if (mulliganX && mulliganY) {
      if (moveX->CardIndex && moveY->CardIndex) {
        return *moveX->CardIndex < *moveY->CardIndex ? -1 : (*moveX->CardIndex > *moveY->CardIndex ? 1 : 0);
      }
      // Without both indices the two moves tie, and the sort decides their order.
      return 0;
    }
  }
  const auto* spawnX = dynamic_cast<const SpawnPawn*>(&x);
  const auto* spawnY = dynamic_cast<const SpawnPawn*>(&y);
  // Equal slots fall through to the priorities, where two SpawnPawn messages tie at 55.
  if (spawnX && spawnY && spawnX->FieldIndex != spawnY->FieldIndex) {
    return spawnX->FieldIndex < spawnY->FieldIndex ? -1 : 1;
  }
  const int32_t a = PriorityOf(x);
  const int32_t b = PriorityOf(y);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace Corvane
