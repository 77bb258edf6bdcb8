/*
 * Reports one trick's disabled flag together with three mana amounts and a list of reserved
 * tricks, with the trick itself as the message's subject.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Result of arming or disarming a trick.
class ArmOrDisarmTrick : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  ArmOrDisarmTrick() : NetMessage(IDs::ArmOrDisarmTrick) {}

  int32_t LivingID = 0;
  bool IsDisabled = false;
  int32_t StandardMana = 0;
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  // Empty by default, which looks the same as a message that reports no reserved tricks.
  std::vector<int32_t> ReservedTricks;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(ArmOrDisarmTrick, (NetMessage), (LivingID, IsDisabled, StandardMana, TemporaryMana, ReservedMana, ReservedTricks), (), ())
};

}  // namespace Corvane
