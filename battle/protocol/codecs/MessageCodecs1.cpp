// Readers and writers of the battle message classes PadMessage to UpdatePlayerDeckSize.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/BeginAcceptingMessages.h"
#include "battle/protocol/messages/CoinToss.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/DeclinedToRejoinMatch.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "battle/protocol/messages/ForcePlayerLeave.h"
#include "battle/protocol/messages/JoinGame.h"
#include "battle/protocol/messages/LeftMatch.h"
#include "battle/protocol/messages/PadMessage.h"
#include "battle/protocol/messages/PlayerLeft.h"
#include "battle/protocol/messages/QuitMatch.h"
#include "battle/protocol/messages/ReJoinGame.h"
#include "battle/protocol/messages/RejoinPlayerInfo.h"
#include "battle/protocol/messages/ShowWaitingMessage.h"
#include "battle/protocol/messages/StartBattleMessage.h"
#include "battle/protocol/messages/StartLobbyTimer.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/protocol/messages/UpdatePlayerDeckSize.h"

namespace Corvane::detail {

// Enters nineteen message classes in the table, which the caller passes by reference and finds
// filled afterwards. Each class has a header of its own name among the includes; those are sorted
// by name, while these lines keep a different order, from PadMessage to UpdatePlayerDeckSize. A
// new class needs both its include and its line, and one placed first or last also changes the
// range given in the comment at the top.
void AddMessageCodecs1(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, PadMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, JoinGame);
  // Written with a capital J, unlike RejoinPlayerInfo and EndRejoinMessages. C++ names are
  // case-sensitive, so the spelling here has to match the class exactly.
  CORVANE_ADD_MESSAGE_CODEC(table, ReJoinGame);
  CORVANE_ADD_MESSAGE_CODEC(table, EndRejoinMessages);
  CORVANE_ADD_MESSAGE_CODEC(table, AssignLocalPlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, BeginAcceptingMessages);
  CORVANE_ADD_MESSAGE_CODEC(table, CoinToss);
  CORVANE_ADD_MESSAGE_CODEC(table, ShowWaitingMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, StartBattleMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, StartLobbyTimer);
  CORVANE_ADD_MESSAGE_CODEC(table, CreatePlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayerLeft);
  // LeftMatch and PlayerLeft are two classes with near-mirrored names, and each has its own line.
  CORVANE_ADD_MESSAGE_CODEC(table, LeftMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, QuitMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, DeclinedToRejoinMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, RejoinPlayerInfo);
  CORVANE_ADD_MESSAGE_CODEC(table, ForcePlayerLeave);
  // Shares its prefix with UpdatePlayer above but is a separate class, so neither line stands in
  // for the other.
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePlayerDeckSize);
}

}  // namespace Corvane::detail
