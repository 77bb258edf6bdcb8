#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Plays a spell card.
class PlaySpellRequest : public NetMessage, public IServerMessage, public ISubjectMessage {
 public:
  PlaySpellRequest() : NetMessage(IDs::PlaySpellRequest) {}

  // The spell card.
  int32_t LivingID = 0;
  // The chosen target object; null for an untargeted spell.
  std::optional<int32_t> TargetLivingID;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(PlaySpellRequest, (NetMessage), (LivingID, TargetLivingID), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlaySpellRequest);
