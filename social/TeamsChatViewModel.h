#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"
#include "social/ChannelMessage.h"
#include "social/IChatServiceProvider.h"
#include "social/SocialSdkViewModel.h"
#include "ui/StandardDialogs.h"

namespace Corvane {
template <class T>
class DynamicRef;
struct DeckResponse;
struct TeamsConfig;
}  // namespace Corvane
namespace Corvane::Net {
class ChatService;
}
namespace Mirelle::Session {
class SessionService;
}

namespace Corvane::UI::Teams {

class TeamsViewModel;

// The player's team chat as the chat screen shows it: a cache of the chat
// channel's messages (oldest first), history pages loaded newest first by
// continuation token, the new-messages flag against the stored last-seen
// time, sending lines and deck shares, and screening incoming deck shares.
// The team (channel, configuration, membership) comes from TeamsViewModel,
// all transport from the gateway client's ChatService.
//
// The player's own lines are cached when the channel sends them back, like
// any other. A deck share whose text does not parse is never shown; when it
// is the local player's own, "Failed to share deck" is shown. The cache is
// emptied on every connection, team change and membership change; the
// last-seen time ("lastSeenChatTime" in the player settings: 100-ns ticks
// since 0001-01-01 as decimal text) outlives the model.
//
// Main thread only. Only the fetch started by GetChatHistory or
// GetOlderChatHistory is tracked: a new fetch stops the previous fetch's
// wait, not a page request it already started.
class TeamsChatViewModel : public SocialSdkViewModel {
 public:
  using Messages = std::vector<Net::ChannelMessagePtr>;
  using MessagesCallback = std::function<void(const Messages&)>;

  static constexpr const char* LastChatTimePrefsKey = "lastSeenChatTime";

  class ChatHistoryCache {
   public:
    bool HasOldestMessage = false;
    std::list<Net::ChannelMessagePtr> CachedMessages;  // oldest first
    int32_t Count() const { return static_cast<int32_t>(CachedMessages.size()); }
    void AddNewMessage(Net::ChannelMessagePtr message) { CachedMessages.push_back(std::move(message)); }
    void RemoveOldestMessage() {
      if (!CachedMessages.empty()) CachedMessages.pop_front();
    }
    // Before the message that was oldest, in the list's order.
    void PrependOlderMessages(const Messages& older) {
      CachedMessages.insert(CachedMessages.begin(), older.begin(), older.end());
    }
  };

  TeamsChatViewModel();
  ~TeamsChatViewModel() override;

  // Scene setting: the dialog for deck-share failures.
  engine::Ref<MessageDialog> _messageDialog;

  engine::Event<const Net::ChannelMessagePtr&> OnChannelMessageReceived;
  engine::Event<> HasNewMessagesChanged;

  bool HasNewMessages() const { return _hasNewMessages; }
  bool HasMoreChatHistory() const;
  bool LastRequestWasError() const { return _lastRequestWasError; }
  const ChatHistoryCache& Cache() const { return _cache; }

  // The chat service and the session whose persona sends (the composition
  // root gives them).
  void GiveChatService(GivenService<Net::ChatService>::Source source) {
    _chatService.Give(std::move(source));
  }
  void GiveSessionService(GivenService<Mirelle::Session::SessionService>::Source source) {
    _sessionService.Give(std::move(source));
  }
  // The chat service; null without one.
  Net::ChatService* ChatService() const { return _chatService.Find(); }

  void GetChatHistory(int32_t numMessages, MessagesCallback callback, std::function<void()> onError);
  void GetOlderChatHistory(int32_t numMessages, MessagesCallback callback, std::function<void()> onError);
  void SendChatMessage(Net::ChatMessage& chatMessage, std::function<void()> onError);
  void SubmitDeckShareMessage(const DeckResponse& deck, const std::map<int32_t, int32_t>& costToCount);
  engine::Routine GetHasNewDonationMessage(std::function<void(bool)> callback);

  void UpdateLastChatSeenTime();
  void SetAllChatMessagesSeen();
  static DateTime GetLastChatSeenTime();
  // 0001-01-01T00:00:00Z.
  static DateTime EarliestDateTime();

  bool HandleError(const Net::SocialSdkResponse<>& response, const std::function<void()>& onError) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine ReloadConfig();
  engine::Routine FetchNewest(int32_t n, MessagesCallback callback, std::function<void()> onError);
  engine::Routine FetchOlder(int32_t n, MessagesCallback callback, std::function<void()> onError);
  engine::Routine PageRequest(int32_t n, MessagesCallback callback, std::function<void()> onError);
  // WhenAvailable on the chat service; false when it gave up (onError has run).
  engine::Routine WaitForChat(std::shared_ptr<bool> available, std::function<void()> onError);
  void TrackFetch(engine::Routine fetch);

  void OnLiveMessage(const Net::ChannelMessagePtr& message);
  void OnPlatformConnected(bool connected);
  void ClearHistory();
  void SetHasNewMessages(bool value);
  void UpdateNewMessagesFlag();
  void ShowDeckShareFailed();
  void Send(Net::PlayerMessage& message, bool deckShare, std::function<void()> onError);
  std::string ChatChannelName() const;
  std::string LocalPersonaId() const;

  std::shared_ptr<DynamicRef<TeamsViewModel>> _teamsViewModel;
  engine::Ref<TeamsViewModel> _subscribedTeams;
  Net::ChatService* _subscribedChat = nullptr;
  ChatHistoryCache _cache;
  std::shared_ptr<const TeamsConfig> _config;
  int64_t _chatHistoryContinuationToken = 0;
  bool _historyLoaded = false;
  bool _hasNewMessages = false;
  bool _lastRequestWasError = false;
  engine::RoutineHandle _fetchChatHistoryTask;
  GivenService<Net::ChatService> _chatService{"chat service"};
  GivenService<Mirelle::Session::SessionService> _sessionService{"session service"};

  BOOST_DESCRIBE_CLASS(TeamsChatViewModel, (SocialSdkViewModel), (_messageDialog), (), ())
};

}  // namespace Corvane::UI::Teams
