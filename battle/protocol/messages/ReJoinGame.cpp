/*
 * Fills AppVersion from JoinGame, so joining and rejoining share one version source.
 */
#include "battle/protocol/messages/ReJoinGame.h"

#include "battle/protocol/messages/JoinGame.h"

namespace Corvane {

ReJoinGame::ReJoinGame() : NetMessage(IDs::ReJoinGame), AppVersion(JoinGame::CurrentAppVersion()) {}

}  // namespace Corvane
