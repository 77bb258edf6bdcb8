#pragma once

#include <cstdint>
#include <memory>

#include "common/BattleEnums.h"
#include "engine/Object.h"

namespace Corvane {

class ClientStateBehaviour;

// What the hero characters read of the battle: whether the local player may
// act, the main phase and how many pawns attack for the player whose turn it
// is. Main thread only.
class IBattleSituation {
 public:
  virtual ~IBattleSituation() = default;
  virtual bool LocalPlayerIsActive() const = 0;
  virtual SharedConstants::MainStatePhase Phase() const = 0;
  virtual int32_t CurrentTurnAttackers() const = 0;
};

// The situation read from the battle hub; a hub that is gone, or has no
// local or current-turn player yet, reads as "not active, no attackers".
std::shared_ptr<IBattleSituation> HubBattleSituation(engine::Ref<ClientStateBehaviour> hub);

}  // namespace Corvane
