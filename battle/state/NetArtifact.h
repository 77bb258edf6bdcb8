#pragma once

#include <cstdint>
#include <string_view>

#include "battle/state/NetPlayable.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"

namespace Corvane {

class NetGameState;

// An artifact on its owner's ground. Its health is its uses; it can be
// activated once per global turn while it has any. Abstract: the client kind
// derives from it.
class NetArtifact : public NetPlayable {
 public:
  static constexpr std::string_view NetPawnTag = "NetArtifact";

  // The global turn of the last activation.
  int32_t LastTurnActivated = 0;
  SharedConstants::ArtifactType ArtifactType = SharedConstants::ArtifactType::Countdown;

  SharedConstants::TargetType TargetType() const override { return SharedConstants::TargetType::Artifact; }
  int32_t Power() const override { return 0; }
  bool CanActivate(const NetGameState& gameState) const;

 protected:
  NetArtifact() = default;
};

}  // namespace Corvane
