#pragma once

#include <string>

namespace Brennic::Platform::Sdk::Model {

// A realtime channel id taken apart: "<domain>[-<game>].<user>[.<name>]".
// An id with fewer than two parts leaves every part empty (IsValid false).
struct Channel {
  explicit Channel(const std::string& channelID) : Channel(channelID, false) {}
  Channel(const std::string& channelID, bool withPresence);

  bool IsValid() const { return !FullyQualifiedChannelName.empty(); }

  std::string DomainID;
  std::string GameID;
  std::string UserID;
  std::string Name;  // "internal" for an id of two parts
  std::string FullyQualifiedChannelName;
  bool WithPresence = false;
};

}  // namespace Brennic::Platform::Sdk::Model
