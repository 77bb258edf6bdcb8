// Readers and writers of the battle message classes DiscardCards to OutOfActions.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/AddTurnTimer.h"
#include "battle/link/messages/BeginDefense.h"
#include "battle/link/messages/BeginMainPhase.h"
#include "battle/link/messages/CardData.h"
#include "battle/link/messages/DiscardCards.h"
#include "battle/link/messages/DisplayMessage.h"
#include "battle/link/messages/DrawACard.h"
#include "battle/link/messages/GameOver.h"
#include "battle/link/messages/MoveToNextState.h"
#include "battle/link/messages/OutOfActions.h"
#include "battle/link/messages/PresentACard.h"
#include "battle/link/messages/RequestUserChoiceDiscard.h"
#include "battle/link/messages/RunAttackConfirmed.h"
#include "battle/link/messages/ShowAttacker.h"
#include "battle/link/messages/StartNextTurn.h"
#include "battle/link/messages/StartSecondMainPhase.h"
#include "battle/link/messages/ToggleAttacker.h"
#include "battle/link/messages/UpdateDefense.h"
#include "battle/link/messages/UpdateTurnTimer.h"

namespace Corvane::detail {

void AddMessageCodecs3(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, DiscardCards);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestUserChoiceDiscard);
  CORVANE_ADD_MESSAGE_CODEC(table, PresentACard);
  CORVANE_ADD_MESSAGE_CODEC(table, DrawACard);
  CORVANE_ADD_MESSAGE_CODEC(table, CardData);
  CORVANE_ADD_MESSAGE_CODEC(table, DisplayMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, MoveToNextState);
  CORVANE_ADD_MESSAGE_CODEC(table, StartNextTurn);
  CORVANE_ADD_MESSAGE_CODEC(table, BeginMainPhase);
  CORVANE_ADD_MESSAGE_CODEC(table, ToggleAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, ShowAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, RunAttackConfirmed);
  CORVANE_ADD_MESSAGE_CODEC(table, StartSecondMainPhase);
  CORVANE_ADD_MESSAGE_CODEC(table, BeginDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, GameOver);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateTurnTimer);
  CORVANE_ADD_MESSAGE_CODEC(table, AddTurnTimer);
  CORVANE_ADD_MESSAGE_CODEC(table, OutOfActions);
}

}  // namespace Corvane::detail
