#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Identities for the hero models on rejoin.
class RejoinPlayerInfo : public NetMessage, public IClientMessage {
 public:
  RejoinPlayerInfo() : NetMessage(IDs::RejoinPlayerInfo) {}
  RejoinPlayerInfo(std::string displayName, std::string wrId, std::string remoteWrId)
      : NetMessage(IDs::RejoinPlayerInfo),
        DisplayName(std::move(displayName)),
        WRId(std::move(wrId)),
        RemoteWRId(std::move(remoteWrId)) {}

  // The opponent's display name.
  std::string DisplayName;
  // The local player's hero id.
  std::string WRId;
  // The opponent's hero id.
  std::string RemoteWRId;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RejoinPlayerInfo, (NetMessage), (DisplayName, WRId, RemoteWRId), (), ())
};

}  // namespace Corvane
