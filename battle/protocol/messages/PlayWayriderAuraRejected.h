#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A hero power use was refused.
class PlayWayriderAuraRejected : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayWayriderAuraRejected() : NetMessage(IDs::PlayWayriderAuraRejected) {}

  // The player whose power use was refused.
  int32_t LivingID = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayWayriderAuraRejected, (NetMessage), (LivingID), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlayWayriderAuraRejected);
