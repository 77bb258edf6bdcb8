// Readers and writers of the battle message classes RejoinMainState to MoveMultipleCards.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/CardInfo.h"
#include "battle/link/messages/CounterPlayedCard.h"
#include "battle/link/messages/CreateCard.h"
#include "battle/link/messages/CreateCardFaces.h"
#include "battle/link/messages/CreateCards.h"
#include "battle/link/messages/CreateLand.h"
#include "battle/link/messages/DestroyCardDetailAndShowBack.h"
#include "battle/link/messages/MoveCard.h"
#include "battle/link/messages/MoveMultipleCards.h"
#include "battle/link/messages/RejoinMainState.h"

namespace Corvane::detail {

void AddMessageCodecs2(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, RejoinMainState);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCard);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCards);
  CORVANE_ADD_MESSAGE_CODEC(table, CardInfo);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCardFaces);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateLand);
  CORVANE_ADD_MESSAGE_CODEC(table, CounterPlayedCard);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyCardDetailAndShowBack);
  CORVANE_ADD_MESSAGE_CODEC(table, MoveCard);
  CORVANE_ADD_MESSAGE_CODEC(table, MoveMultipleCards);
}

}  // namespace Corvane::detail
