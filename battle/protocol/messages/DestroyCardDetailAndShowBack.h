/*
 * Tells the client to turn one opposing card back to its card back, identified by living id alone.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An opponent's card loses its face.
class DestroyCardDetailAndShowBack : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DestroyCardDetailAndShowBack() : NetMessage(IDs::DestroyCardDetailAndShowBack) {}

  int32_t LivingID = 0;

  // Reads the field on each call, so it follows any later change to LivingID.
  int32_t Subject() const override { return LivingID; }
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DestroyCardDetailAndShowBack, (NetMessage), (LivingID), (), ())
};

}  // namespace Corvane
