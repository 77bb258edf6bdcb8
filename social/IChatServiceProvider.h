#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "social/ChannelMessage.h"
#include "social/IConnectable.h"
#include "social/SocialSdkResponse.h"

namespace Corvane::Net {

class ITeamMembershipChangedArgs {
 public:
  virtual ~ITeamMembershipChangedArgs() = default;
  virtual bool WasAdded() const = 0;
  // The full id of the channel the player was added to or removed from.
  virtual const std::string& TeamId() const = 0;
};

class TeamMembershipChangedArgs final : public ITeamMembershipChangedArgs {
 public:
  TeamMembershipChangedArgs(bool wasAdded, std::string teamId)
      : _wasAdded(wasAdded), _teamId(std::move(teamId)) {}
  bool WasAdded() const override { return _wasAdded; }
  const std::string& TeamId() const override { return _teamId; }
  // "wasAdded={0}; ID={1}"
  std::string ToString() const {
    return std::string("wasAdded=") + (_wasAdded ? "True" : "False") + "; ID=" + _teamId;
  }

 private:
  bool _wasAdded;
  std::string _teamId;
};

using MembershipArgsPtr = std::shared_ptr<const ITeamMembershipChangedArgs>;

// One page of a channel's history.
struct ChatHistoryResponse {
  std::string ChannelRequested;
  int32_t NumMessagesRequested = 0;
  int64_t ContinuationTokenRequested = 0;   // 0 asks for the newest page
  std::vector<ChannelMessagePtr> Messages;  // oldest first, undecodable ones skipped
  int64_t ContinuationTokenReturned = 0;    // asks for the next older page
};

class ChatMessage;
class DeckShareMessage;

// Team chat over a realtime connection.
class IChatServiceProvider : public virtual IConnectable {
 public:
  using Callback = std::function<void(const SocialSdkResponse<>&)>;
  using HistoryCallback = std::function<void(const SocialSdkResponse<ChatHistoryResponse>&)>;

  virtual ~IChatServiceProvider() = default;
  virtual engine::Event<const ChannelMessagePtr&>& ChannelMessageReceived() = 0;
  virtual engine::Event<const MembershipArgsPtr&>& TeamMembershipChanged() = 0;
  virtual engine::Event<bool>& PlatformConnected() = 0;

  // The line's text is filtered in place (emoji removed, tabs to blanks).
  virtual void SendChatMessage(ChatMessage& message, Callback callback) = 0;
  virtual void SendDeckShareMessage(DeckShareMessage& message, Callback callback) = 0;
  virtual void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessages,
                              HistoryCallback callback) = 0;
};

}  // namespace Corvane::Net
