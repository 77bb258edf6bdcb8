/*
 * Only tests whether activation is allowed; LastTurnActivated is not updated here.
 */
#include "battle/state/NetArtifact.h"

#include "battle/state/NetGameState.h"

namespace Corvane {

bool NetArtifact::CanActivate(const NetGameState& gameState) const {
  return Health() >= 1 && LastTurnActivated != gameState.GlobalTurnCount;
}

}  // namespace Corvane
