/*
 * Plays a chat server inside the process: requests succeed or fail by the development settings,
 * history comes from a scripted conversation, and incoming messages are made up on demand.
 * Chat-channel messages go into _chatHistory and out through _channelMessageReceived as the same
 * shared object, while event-channel messages are only signalled. The script is built by the first
 * successful history request that finds the list empty, then paged from its newest line backwards,
 * with the position kept between calls. A changed setting turns the trigger flags that are set
 * into fake messages. Callbacks run before the called method returns.
 */
#include "social/OfflineChatServiceProvider.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "net/UserData.h"
#include "net/offline/DevelopmentSettings.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "ui/PlayerData.h"

namespace Corvane::Net {
namespace {

using Rank = GameConstants::TeamRank;

// Player(2) gives "PlayerId_2" and "Offline Player 2". Chat lines spell the ids out as text, so
// the prefix here must stay in step with them.
ChannelMessagePlayerData Player(int n) {
  return {"PlayerId_" + std::to_string(n), "Offline Player " + std::to_string(n)};
}

std::shared_ptr<ChatMessage> Chat(std::string sender, std::string text) {
  auto m = std::make_shared<ChatMessage>();
  m->SenderExternalPlayerId = std::move(sender);
  m->Message = std::move(text);
  return m;
}

template <class M>
std::shared_ptr<M> WithPlayers(ChannelMessagePlayerData player, ChannelMessagePlayerData initiator) {
  auto m = std::make_shared<M>();
  m->Player = std::move(player);
  m->Initiator = std::move(initiator);
  return m;
}

// Leaves everything but the player and the rank at its default; RankedBy is the variant that also
// names who made the change.
template <class M>
std::shared_ptr<M> Ranked(ChannelMessagePlayerData player, Rank rank) {
  auto m = std::make_shared<M>();
  m->Player = std::move(player);
  m->NewRank = rank;
  return m;
}

template <class M>
std::shared_ptr<M> RankedBy(ChannelMessagePlayerData player, ChannelMessagePlayerData initiator, Rank rank) {
  auto m = WithPlayers<M>(std::move(player), std::move(initiator));
  m->NewRank = rank;
  return m;
}

// The ids are fixed, so created, updated and finished messages all refer to the same request.
template <class M>
std::shared_ptr<M> Donation() {
  auto m = std::make_shared<M>();
  m->SenderExternalPlayerId = "PlayerId_1";
  m->RequestId = "RequestId_1";
  return m;
}

}  // namespace

OfflineChatServiceProvider::OfflineChatServiceProvider() = default;

OfflineChatServiceProvider::~OfflineChatServiceProvider() = default;

void OfflineChatServiceProvider::Init(std::shared_ptr<ChatDevelopmentSettings> settings) {
  // The lambda holds a bare this, so the link must not call it once the provider is gone.
  _link.Bind(
      std::move(settings), [this] { OnSettingChanged(); }, LocalPlayerId);
}

void OfflineChatServiceProvider::SendChatMessage(ChatMessage& message, Callback callback) {
  // Without settings the send succeeds. A simulated error reaches only the callback: the line is
  // neither stored nor signalled.
  if (_link.settings() && _link.settings()->SendChatMessageIsError) {
    SocialSdkResponse<> failed;
    failed.Error = SocialSdkError{_link.settings()->SendChatMessageError, nullptr};
    if (callback) callback(failed);
    return;
  }
  // The sender hears of success before its own line arrives through the signal. An empty callback
  // is allowed.
  if (callback) callback(SocialSdkResponse<>{});
  // History and receivers get a copy, so the caller may reuse or change its message afterwards.
  // The copy keeps the time and channel name the caller set.
  auto sent = std::make_shared<ChatMessage>(message);
  _chatHistory.push_back(sent);
  _channelMessageReceived(sent);
}

void OfflineChatServiceProvider::SendDeckShareMessage(DeckShareMessage&, Callback) {
  // Throws instead of answering with an error, so the callback is never called.
  throw std::logic_error("The offline chat does not share decks");
}

void OfflineChatServiceProvider::GetChatHistory(const std::string& channelName, int64_t continuationToken,
                                                int32_t numMessagesRequested, HistoryCallback callback) {
  if (_link.settings() && _link.settings()->GetChannelHistoryIsError) {
    SocialSdkResponse<ChatHistoryResponse> failed;
    failed.Error = SocialSdkError{_link.settings()->GetChannelHistoryError, nullptr};
    if (callback) callback(failed);
    return;
  }
  if (_chatHistory.empty()) BuildFakeHistory();
  // Token 0 restarts at the newest scripted line. Any other token just continues from
  // _numMessagesFetched; its value does not select a page.
  if (continuationToken == 0) _numMessagesFetched = 0;
  // 64 bits: a hostile count cannot wrap the arithmetic.
  const int64_t remaining = static_cast<int64_t>(_numInitialMessages) - _numMessagesFetched;
  // A negative count asks for nothing (and must not move the paging back).
  const int64_t n = std::max<int32_t>(0, numMessagesRequested);
  // Pages are cut from the end of the script. With 33 messages and 10 asked for, the first page
  // starts at 23 and the next at 13. After three pages 3 remain, so the start is held at 0.
  const int64_t start = std::max<int64_t>(0, remaining - n);
  // The last page shrinks to what is left, 3 in that example, and once nothing remains the count
  // is 0 and the page comes back empty.
  const int64_t count = remaining - n >= 0 ? n : std::max<int64_t>(0, remaining);
  _numMessagesFetched += static_cast<int32_t>(count);

  ChatHistoryResponse page;
  // The channel name is only echoed; it does not filter the messages.
  page.ChannelRequested = channelName;
  page.NumMessagesRequested = numMessagesRequested;
  page.ContinuationTokenRequested = continuationToken;
  const auto size = static_cast<int64_t>(_chatHistory.size());
  // Within a page the messages run from oldest to newest. Lines added after the script was built
  // lie beyond _numInitialMessages, so paging does not reach them.
  for (int64_t i = start; i < start + count && i < size; ++i)
    page.Messages.push_back(_chatHistory[static_cast<std::size_t>(i)]);
  // Counting up from 0 gives a token other than 0, so passing it back continues the paging instead
  // of restarting it.
  page.ContinuationTokenReturned = continuationToken + 1;
  SocialSdkResponse<ChatHistoryResponse> ok;
  ok.Payload = std::move(page);
  if (callback) callback(ok);
}

void OfflineChatServiceProvider::BuildFakeHistory() {
  // Read once, so the messages lie exact hours apart.
  const DateTime now = OfflineUtcNow();
  int hoursAgo = 50;
  // Messages must be added oldest first, because paging takes the end of the list as the newest.
  // The hours therefore fall with each call, from 50 down to 19 for the join near the end.
  auto add = [&](ChannelMessagePtr m, int hours) {
    m->SetTimestamp(now - std::chrono::hours(hours));
    _chatHistory.push_back(std::move(m));
  };
  for (int i = 1; i <= 10; ++i) add(Chat("PlayerId_1", "Message" + std::to_string(i)), hoursAgo--);
  add(Chat("PlayerId_1", "Knock knock."), hoursAgo--);
  for (int i = 0; i < 2; ++i) add(Ranked<AdminPlayerDemotedMessage>(Player(2), Rank::Member), hoursAgo--);
  for (int p = 2; p <= 5; ++p)
    add(RankedBy<PlayerPromotedMessage>(Player(p), Player(1), Rank::Member), hoursAgo--);
  for (int i = 0; i < 3; ++i) add(Ranked<AdminPlayerPromotedMessage>(Player(5), Rank::Member), hoursAgo--);
  add(RankedBy<PlayerDemotedMessage>(Player(2), Player(1), Rank::Member), hoursAgo--);
  // This admin promotion splits the demotions into a run of one before it and a run of four after
  // it.
  add(Ranked<AdminPlayerPromotedMessage>(Player(5), Rank::Member), hoursAgo--);
  add(RankedBy<PlayerDemotedMessage>(Player(2), Player(1), Rank::Member), hoursAgo--);
  // The initiator's id fits none of the ids made by Player, which gives the history one change
  // made by somebody outside that set.
  add(RankedBy<PlayerDemotedMessage>(Player(2), {"NotARosterMember", "Offline Stranger"}, Rank::Member),
      hoursAgo--);
  for (int i = 0; i < 2; ++i)
    add(RankedBy<PlayerDemotedMessage>(Player(2), Player(1), Rank::Member), hoursAgo--);
  add(WithPlayers<PlayerKickedMessage>(Player(2), Player(1)), hoursAgo--);
  for (int i = 0; i < 4; ++i) {
    auto left = std::make_shared<PlayerLeftMessage>();
    left->Player = Player(2);
    add(left, hoursAgo--);
  }
  add(WithPlayers<PlayerJoinedMessage>(Player(2), Player(1)), hoursAgo--);
  // Dated now rather than by the countdown, leaving a gap of 19 hours after the join.
  add(Chat("PlayerId_2", "Interrupting cow wh- MOO!"), 0);
  // Marks the end of the script, 33 messages, and must be taken after the last add. Paging counts
  // back from this number, not from the growing size of the list.
  _numInitialMessages = static_cast<int32_t>(_chatHistory.size());
}

// Overwrites the time and channel of the given message, which must not be null. Stamping comes
// before storing and signalling because history and receivers share the object.
void OfflineChatServiceProvider::DebugFakeReceiveChannelMessage(ChannelMessagePtr message) {
  message->SetTimestamp(OfflineUtcNow());
  message->ChannelName = kChatChannel;
  _chatHistory.push_back(message);
  _channelMessageReceived(message);
}

void OfflineChatServiceProvider::DebugFakeReceiveEventChannelMessage(ChannelMessagePtr message) {
  message->SetTimestamp(OfflineUtcNow());
  message->ChannelName = kEventChannel;
  _channelMessageReceived(message);
}

void OfflineChatServiceProvider::DebugFakeReceiveSendChat(bool fromLocalPlayer) {
  // The sender's id is the only difference between a line of the local player and one from
  // somebody else.
  DebugFakeReceiveChannelMessage(
      Chat(fromLocalPlayer ? LocalPlayerId : "PlayerId_2", "Surprise! A fake chat line."));
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerJoinedPrivateTeam() {
  DebugFakeReceiveChannelMessage(WithPlayers<PlayerJoinedMessage>(Player(1), Player(2)));
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerJoinedPublicTeam() {
  // The empty initiator sets this apart from the private-team join, where Player(2) is named as
  // initiator.
  DebugFakeReceiveChannelMessage(WithPlayers<PlayerJoinedMessage>(Player(1), {}));
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerLeft() {
  auto left = std::make_shared<PlayerLeftMessage>();
  left->Player = Player(1);
  DebugFakeReceiveChannelMessage(left);
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerKicked() {
  DebugFakeReceiveChannelMessage(WithPlayers<PlayerKickedMessage>(Player(1), Player(2)));
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerPromoted() {
  DebugFakeReceiveChannelMessage(RankedBy<PlayerPromotedMessage>(Player(1), Player(2), Rank::Officer));
}
void OfflineChatServiceProvider::DebugFakeReceivePlayerDemoted() {
  DebugFakeReceiveChannelMessage(RankedBy<PlayerDemotedMessage>(Player(1), Player(2), Rank::Member));
}
void OfflineChatServiceProvider::DebugFakeReceiveDonationCreated() {
  DebugFakeReceiveEventChannelMessage(Donation<DonationCreatedMessage>());
}
void OfflineChatServiceProvider::DebugFakeReceiveDonationUpdated() {
  DebugFakeReceiveEventChannelMessage(Donation<DonationUpdatedMessage>());
}
void OfflineChatServiceProvider::DebugFakeReceiveDonationFinished() {
  auto m = Donation<DonationFinishedMessage>();
  // Set before the message is signalled, so receivers see the request as fulfilled.
  m->Fulfilled = true;
  DebugFakeReceiveEventChannelMessage(m);
}
// Covers the chat channel only; the donation messages belong to the event channel and are not sent
// here.
void OfflineChatServiceProvider::DebugFakeReceiveAllChannelMessages() {
  DebugFakeReceiveSendChat(false);
  DebugFakeReceivePlayerJoinedPrivateTeam();
  DebugFakeReceivePlayerJoinedPublicTeam();
  DebugFakeReceivePlayerLeft();
  DebugFakeReceivePlayerKicked();
  DebugFakeReceivePlayerPromoted();
  DebugFakeReceivePlayerDemoted();
}

void OfflineChatServiceProvider::OnSettingChanged() {
  // Dereferenced without a check, so this may run only while settings are bound.
  const ChatDevelopmentSettings& s = *_link.settings();
  // The flags are tested independently: several set at once send several messages, in the order of
  // these lines. They are only read here, not reset.
  if (s.TriggerSendChatMessage) DebugFakeReceiveSendChat(false);
  if (s.TriggerSendChatFromLocalPlayer) DebugFakeReceiveSendChat(true);
  if (s.TriggerPlayerJoinedPublicTeamMessage) DebugFakeReceivePlayerJoinedPublicTeam();
  if (s.TriggerPlayerJoinedPrivateTeamMessage) DebugFakeReceivePlayerJoinedPrivateTeam();
  if (s.TriggerPlayerLeftMessage) DebugFakeReceivePlayerLeft();
  if (s.TriggerPlayerKickedMessage) DebugFakeReceivePlayerKicked();
  if (s.TriggerPlayerPromotedMessage) DebugFakeReceivePlayerPromoted();
  if (s.TriggerPlayerDemotedMessage) DebugFakeReceivePlayerDemoted();
  if (s.TriggerDonationCreatedMessage) DebugFakeReceiveDonationCreated();
  if (s.TriggerDonationUpdatedMessage) DebugFakeReceiveDonationUpdated();
  if (s.TriggerDonationFinishedMessage) DebugFakeReceiveDonationFinished();
}

}  // namespace Corvane::Net
