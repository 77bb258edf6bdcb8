// Readers and writers of the battle message classes PadMessage to UpdatePlayerDeckSize.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/AssignLocalPlayer.h"
#include "battle/link/messages/BeginAcceptingMessages.h"
#include "battle/link/messages/CoinToss.h"
#include "battle/link/messages/CreatePlayer.h"
#include "battle/link/messages/DeclinedToRejoinMatch.h"
#include "battle/link/messages/EndRejoinMessages.h"
#include "battle/link/messages/ForcePlayerLeave.h"
#include "battle/link/messages/JoinGame.h"
#include "battle/link/messages/LeftMatch.h"
#include "battle/link/messages/PadMessage.h"
#include "battle/link/messages/PlayerLeft.h"
#include "battle/link/messages/QuitMatch.h"
#include "battle/link/messages/ReJoinGame.h"
#include "battle/link/messages/RejoinPlayerInfo.h"
#include "battle/link/messages/ShowWaitingMessage.h"
#include "battle/link/messages/StartBattleMessage.h"
#include "battle/link/messages/StartLobbyTimer.h"
#include "battle/link/messages/UpdatePlayer.h"
#include "battle/link/messages/UpdatePlayerDeckSize.h"

namespace Corvane::detail {

void AddMessageCodecs1(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, PadMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, JoinGame);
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
  CORVANE_ADD_MESSAGE_CODEC(table, LeftMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePlayer);
  CORVANE_ADD_MESSAGE_CODEC(table, QuitMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, DeclinedToRejoinMatch);
  CORVANE_ADD_MESSAGE_CODEC(table, RejoinPlayerInfo);
  CORVANE_ADD_MESSAGE_CODEC(table, ForcePlayerLeave);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdatePlayerDeckSize);
}

}  // namespace Corvane::detail
