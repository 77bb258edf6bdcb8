/*
 * Makes every construction of StartLobbyTimer fail with std::logic_error, once its NetMessage base
 * is built.
 */
#include "battle/protocol/messages/StartLobbyTimer.h"

#include <stdexcept>

namespace Corvane {

StartLobbyTimer::StartLobbyTimer() : NetMessage(IDs::StartLobbyTimer) {
  throw std::logic_error("This message should not be sent by client.");
}

}  // namespace Corvane
