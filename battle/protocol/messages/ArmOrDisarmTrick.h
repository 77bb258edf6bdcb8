#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Result of arming or disarming a trick.
class ArmOrDisarmTrick : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  ArmOrDisarmTrick() : NetMessage(IDs::ArmOrDisarmTrick) {}

  // The trick card.
  int32_t LivingID = 0;
  // True when the trick is now disarmed.
  bool IsDisabled = false;
  // The owner's standard mana after the change.
  int32_t StandardMana = 0;
  // The owner's temporary mana after the change.
  int32_t TemporaryMana = 0;
  // The owner's reserved mana after the change.
  int32_t ReservedMana = 0;
  // Living ids of all the owner's armed (reserved) tricks, in order.
  std::vector<int32_t> ReservedTricks;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ArmOrDisarmTrick, (NetMessage),
                       (LivingID, IsDisabled, StandardMana, TemporaryMana, ReservedMana, ReservedTricks), (),
                       ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ArmOrDisarmTrick);
