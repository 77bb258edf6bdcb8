#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Plays an artifact card.
class PlayArtifactRequest : public NetMessage, public IServerMessage, public ISubjectMessage {
 public:
  PlayArtifactRequest() : NetMessage(IDs::PlayArtifactRequest) {}

  // The artifact card.
  int32_t LivingID = 0;
  // The artifact that the new one replaces when it was dropped on one; -1 for none.
  int32_t LivingIDToReplace = 0;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(PlayArtifactRequest, (NetMessage), (LivingID, LivingIDToReplace), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::PlayArtifactRequest);
