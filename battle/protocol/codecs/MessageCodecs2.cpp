// Readers and writers of the battle message classes RejoinMainState to MoveMultipleCards.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/CardInfo.h"
#include "battle/protocol/messages/CounterPlayedCard.h"
#include "battle/protocol/messages/CreateCard.h"
#include "battle/protocol/messages/CreateCardFaces.h"
#include "battle/protocol/messages/CreateCards.h"
#include "battle/protocol/messages/CreateLand.h"
#include "battle/protocol/messages/DestroyCardDetailAndShowBack.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/protocol/messages/RejoinMainState.h"

namespace Corvane::detail {

// Adds ten message classes about cards and rejoining to the table it is given. As the table comes
// by reference, entries made by other groups can sit in the same object.
void AddMessageCodecs2(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, RejoinMainState);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCard);
  // The plural is a class of its own beside CreateCard, with a separate header; a dropped or added
  // "s" would still compile and name the other class.
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCards);
  CORVANE_ADD_MESSAGE_CODEC(table, CardInfo);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateCardFaces);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateLand);
  CORVANE_ADD_MESSAGE_CODEC(table, CounterPlayedCard);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyCardDetailAndShowBack);
  CORVANE_ADD_MESSAGE_CODEC(table, MoveCard);
  // The plural of MoveCard is spelled out here, unlike the CreateCard and CreateCards pair.
  CORVANE_ADD_MESSAGE_CODEC(table, MoveMultipleCards);
}

}  // namespace Corvane::detail
