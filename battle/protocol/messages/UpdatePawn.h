#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "battle/protocol/StatBuff.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A pawn's new stats.
class UpdatePawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePawn() : NetMessage(IDs::UpdatePawn) {}

  // The pawn.
  int32_t LivingID = 0;
  // Its owner (not read by the client).
  int32_t PlayerLivingID = 0;
  int32_t Health = 0;
  // Canon health.
  int32_t MaxHealth = 0;
  // Canon power.
  int32_t Power = 0;
  // The pawn's mark count.
  int32_t Marks = 0;
  // The pawn's stat buffs, each with "Power" and "Health" and the buff fields "Timer", "TimerTickType",
  // "TimerTickTiming", "IsPermanent", "IsUnique", "Source" and "RemoveWithSourceDeath".
  std::vector<StatBuff> StatBuffs;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePawn, (NetMessage), (LivingID, PlayerLivingID, Health, MaxHealth, Power, Marks, StatBuffs), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::UpdatePawn);
