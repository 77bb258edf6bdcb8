#include "battle/link/messages/ReJoinGame.h"

#include "battle/link/messages/JoinGame.h"

namespace Corvane {

ReJoinGame::ReJoinGame() : NetMessage(IDs::ReJoinGame), AppVersion(JoinGame::CurrentAppVersion()) {}

}  // namespace Corvane
