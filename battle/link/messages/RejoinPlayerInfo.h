/*
 * Plain strings that give a rejoining client one display name and two ids, the second for the
 * remote side.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Identities for the hero models on rejoin.
class RejoinPlayerInfo : public NetMessage, public IClientMessage {
 public:
  RejoinPlayerInfo() : NetMessage(IDs::RejoinPlayerInfo) {}

  std::string DisplayName;
  std::string WRId;
  std::string RemoteWRId;

  BOOST_DESCRIBE_CLASS(RejoinPlayerInfo, (NetMessage), (DisplayName, WRId, RemoteWRId), (), ())
};

}  // namespace Corvane
