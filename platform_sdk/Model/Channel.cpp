#include "platform_sdk/Model/Channel.h"

#include <vector>

namespace Brennic::Platform::Sdk::Model {

Channel::Channel(const std::string& channelID, bool withPresence) : WithPresence(withPresence) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = channelID.find('.', start);
    parts.push_back(channelID.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2) return;
  DomainID = parts[0];
  UserID = parts[1];
  Name = parts.size() > 2 ? parts[2] : "internal";
  FullyQualifiedChannelName = channelID;
  if (const auto dash = parts[0].find('-'); dash != std::string::npos) {
    DomainID = parts[0].substr(0, dash);
    const auto next = parts[0].find('-', dash + 1);
    GameID = parts[0].substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
  }
}

}  // namespace Brennic::Platform::Sdk::Model
