#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// An artifact activation was refused.
class ActivationRejected : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  ActivationRejected() : NetMessage(IDs::ActivationRejected) {}

  // The artifact.
  int32_t LivingID = 0;
  // Its owner.
  int32_t PlayerLivingID = 0;
  // The artifact's variables (not used by the client).
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ActivationRejected, (NetMessage), (LivingID, PlayerLivingID, BBVariables), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ActivationRejected);
