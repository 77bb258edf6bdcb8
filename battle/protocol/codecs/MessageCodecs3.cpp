// Readers and writers of the battle message classes DiscardCards to OutOfActions.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/AddTurnTimer.h"
#include "battle/protocol/messages/BeginDefense.h"
#include "battle/protocol/messages/BeginMainPhase.h"
#include "battle/protocol/messages/CardData.h"
#include "battle/protocol/messages/DiscardCards.h"
#include "battle/protocol/messages/DisplayMessage.h"
#include "battle/protocol/messages/DrawACard.h"
#include "battle/protocol/messages/GameOver.h"
#include "battle/protocol/messages/MoveToNextState.h"
#include "battle/protocol/messages/OutOfActions.h"
#include "battle/protocol/messages/PresentACard.h"
#include "battle/protocol/messages/RequestUserChoiceDiscard.h"
#include "battle/protocol/messages/RunAttackConfirmed.h"
#include "battle/protocol/messages/ShowAttacker.h"
#include "battle/protocol/messages/StartNextTurn.h"
#include "battle/protocol/messages/StartSecondMainPhase.h"
#include "battle/protocol/messages/ToggleAttacker.h"
#include "battle/protocol/messages/UpdateDefense.h"
#include "battle/protocol/messages/UpdateTurnTimer.h"

namespace Corvane::detail {

// Adds nineteen message classes, from DiscardCards to OutOfActions, to the caller's table. The
// lines do not follow the alphabetical order of the includes, so check a class by searching for
// its name in both places rather than by comparing positions.
void AddMessageCodecs3(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, DiscardCards);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestUserChoiceDiscard);
  CORVANE_ADD_MESSAGE_CODEC(table, PresentACard);
  CORVANE_ADD_MESSAGE_CODEC(table, DrawACard);
  // Easily confused with CardInfo, which AddMessageCodecs2 enters; the two are distinct classes.
  CORVANE_ADD_MESSAGE_CODEC(table, CardData);
  CORVANE_ADD_MESSAGE_CODEC(table, DisplayMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, MoveToNextState);
  CORVANE_ADD_MESSAGE_CODEC(table, StartNextTurn);
  CORVANE_ADD_MESSAGE_CODEC(table, BeginMainPhase);
  CORVANE_ADD_MESSAGE_CODEC(table, ToggleAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, ShowAttacker);
  CORVANE_ADD_MESSAGE_CODEC(table, RunAttackConfirmed);
  // The two main phases use different verbs: this one says Start, while BeginMainPhase above says
  // Begin.
  CORVANE_ADD_MESSAGE_CODEC(table, StartSecondMainPhase);
  // The defense messages are split over two groups: BeginDefense and UpdateDefense are entered
  // here, EndDefense as the first line of AddMessageCodecs4.
  CORVANE_ADD_MESSAGE_CODEC(table, BeginDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, GameOver);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateTurnTimer);
  // UpdateTurnTimer and AddTurnTimer both belong here, while StartLobbyTimer is in
  // AddMessageCodecs1.
  CORVANE_ADD_MESSAGE_CODEC(table, AddTurnTimer);
  CORVANE_ADD_MESSAGE_CODEC(table, OutOfActions);
}

}  // namespace Corvane::detail
