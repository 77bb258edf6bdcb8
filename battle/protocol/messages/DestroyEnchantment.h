/*
 * Tells the client to remove one enchantment's view; the living id is the whole payload and also
 * the subject.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An enchantment's view goes.
class DestroyEnchantment : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DestroyEnchantment() : NetMessage(IDs::DestroyEnchantment) {}

  int32_t LivingID = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // Reflection finds LivingID through this list, so renaming the field means renaming it here.
  BOOST_DESCRIBE_CLASS(DestroyEnchantment, (NetMessage), (LivingID), (), ())
};

}  // namespace Corvane
