#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// An artifact activation was confirmed.
class ActivationConfirmed : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  ActivationConfirmed() : GraphMessage(IDs::ActivationConfirmed) {}

  // The artifact.
  int32_t LivingID = 0;
  // Its owner.
  int32_t PlayerLivingID = 0;
  // The turn number of this activation.
  int32_t LastTurnActivated = 0;
  // The artifact's variables after the activation.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ActivationConfirmed, (GraphMessage),
                       (LivingID, PlayerLivingID, LastTurnActivated, BBVariables), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ActivationConfirmed);
