#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A player's mana.
class UpdateMana : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdateMana() : NetMessage(IDs::UpdateMana) {}

  // The player.
  int32_t LivingID = 0;
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  // Standard mana.
  int32_t Mana = 0;
  // Maximum mana.
  int32_t MaxMana = 0;
  // The cards (tricks) that hold reserved mana, by living id.
  std::vector<int32_t> ReservedTricks;
  // Sync index; 0 means always apply.
  int32_t SyncIndex = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateMana, (NetMessage), (LivingID, TemporaryMana, ReservedMana, Mana, MaxMana, ReservedTricks, SyncIndex), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::UpdateMana);
