#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Announces the start of the battle.
class StartBattleMessage : public NetMessage, public IClientMessage {
 public:
  StartBattleMessage() : NetMessage(IDs::StartBattleMessage) {}
  StartBattleMessage(bool hasInitialScenario, int32_t startingTurn)
      : NetMessage(IDs::StartBattleMessage),
        HasInitialScenario(hasInitialScenario),
        StartingTurn(startingTurn) {}

  // The battle starts from a scripted tutorial scenario.
  bool HasInitialScenario = false;
  // The turn at which that scenario starts.
  int32_t StartingTurn = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(StartBattleMessage, (NetMessage), (HasInitialScenario, StartingTurn), (), ())
};

}  // namespace Corvane
