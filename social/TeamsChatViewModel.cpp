/*
 * Moves team chat between the chat service, the message cache and the screen's callbacks. Start
 * waits for the teams model, subscribes to both sources and loads the configuration; OnDestroy
 * undoes the subscriptions. Live messages and history pages end in the same cache, and both then
 * recompute the new-messages flag from its newest entry. A history call first waits for the
 * service, then answers from the cache or starts a page request, whose answer counts only while
 * channel and continuation token still match. Sends and pages share HandleError, which records the
 * outcome.
 */
#include "social/TeamsChatViewModel.h"

#include <charconv>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "app/PlayerPreferences.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "decks/DeckResponse.h"
#include "decks/DeckShare.h"
#include "engine/TypeRegistration.h"
#include "net/FeatureConfigs.h"
#include "net/Heartbeat.h"
#include "net/MirelleWebManager.h"
#include "social/ChatCommand.h"
#include "social/ChatService.h"
#include "social/TeamRecords.h"
#include "social/TeamsViewModel.h"
#include "telemetry/BiApiService.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsChatViewModel, Corvane::UI::Teams::SocialSdkViewModel);

namespace Corvane::UI::Teams {

using Corvane::Scripts::Util::ChatCommand;
using Corvane::Scripts::Util::InvalidCommand;

namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kTicksToUnixEpoch = 621'355'968'000'000'000;

// Converts the system clock to the tick unit of DateTime, which counts from 1970 and not from year
// 1.
DateTime UtcNow() { return std::chrono::time_point_cast<DateTimeTicks>(std::chrono::system_clock::now()); }
}  // namespace

TeamsChatViewModel::TeamsChatViewModel() : _teamsViewModel(DynamicRef<>::SearchByType<TeamsViewModel>()) {
  OnChannelMessageReceived.Add([](const Net::ChannelMessagePtr&) {});
  HasNewMessagesChanged.Add([] {});
}

TeamsChatViewModel::~TeamsChatViewModel() = default;

// Empty without a session.
std::string TeamsChatViewModel::LocalPersonaId() const {
  Mirelle::Session::SessionService* session = _sessionService.Find();
  return session ? session->GetAuthenticator().PersonaId() : std::string();
}

// Asked anew at each use and never stored, so a team change shows at once; PageRequest relies on
// this to notice that its channel is out of date. Empty while there is no teams model.
std::string TeamsChatViewModel::ChatChannelName() const {
  engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
  return teams ? teams->ChatChannelName() : std::string();
}

// False once the channel's first message is cached. Otherwise the configured maximum decides: with
// 100, a cache of 99 may load more and one of 100 may not. Until a configuration has arrived there
// is no limit.
bool TeamsChatViewModel::HasMoreChatHistory() const {
  if (_cache.HasOldestMessage) return false;
  return !_config || _cache.Count() < _config->ChatConcurrentMessagesMax;
}

// ---- life cycle --------------------------------------------------------------

void TeamsChatViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine TeamsChatViewModel::StartRoutine() {
  co_await _teamsViewModel->Wait();
  engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
  if (!teams) co_return;
  teams->OnMyTeamMembershipChanged.Add(this, [this] { ClearHistory(); });
  teams->OnTeamConfigChanged.Add(this, [this] { StartCoroutine(ReloadConfig()); });
  // Kept so that OnDestroy unsubscribes from the very object subscribed to here, whatever the
  // reference yields by then.
  _subscribedTeams = teams;
  _cache = ChatHistoryCache{};
  if (Net::ChatService* chat = ChatService()) {
    chat->ChannelMessageReceived.Add(this, &TeamsChatViewModel::OnLiveMessage);
    chat->PlatformConnected.Add(this, &TeamsChatViewModel::OnPlatformConnected);
    _subscribedChat = chat;
  }
  co_await ReloadConfig();
}

// A failed or empty answer leaves the previous configuration in force, so the cache limit does not
// vanish because one reload went wrong.
engine::Routine TeamsChatViewModel::ReloadConfig() {
  engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
  if (!teams) co_return;
  auto request = teams->GetTeamsConfig();
  co_await engine::EnumPtr(request);
  if (request->IsFaulted()) co_return;
  if (std::optional<TeamsConfig> config = request->Result())
    _config = std::make_shared<const TeamsConfig>(*config);
}

// The handlers were added with this as their owner and use it when called, so they must be removed
// before the object goes.
void TeamsChatViewModel::OnDestroy() {
  if (_subscribedTeams) {
    _subscribedTeams->OnMyTeamMembershipChanged.RemoveAll(this);
    _subscribedTeams->OnTeamConfigChanged.RemoveAll(this);
  }
  _subscribedTeams = {};
  // The gateway client owns the service: only while it is still the one in use.
  if (_subscribedChat && _subscribedChat == ChatService()) {
    _subscribedChat->ChannelMessageReceived.RemoveAll(this);
    _subscribedChat->PlatformConnected.RemoveAll(this);
  }
  _subscribedChat = nullptr;
}

// ---- live messages -----------------------------------------------------------

void TeamsChatViewModel::OnLiveMessage(const Net::ChannelMessagePtr& message) {
  // A null message or one from another channel is dropped before it can touch the cache or the
  // flag.
  if (!message || !message->IsOwnedChannelMessage(ChatChannelName())) return;
  if (const auto* share = dynamic_cast<const Net::DeckShareMessage*>(message.get())) {
    bool valid = ChatCommand::IsValidCommand(share->Message);
    // Passing IsValidCommand is not enough, as parsing may still yield an InvalidCommand. Both
    // checks come before the event and the cache, so a bad share reaches neither, and only its
    // sender sees the dialog.
    if (valid) valid = !dynamic_cast<const InvalidCommand*>(ChatCommand::ParseFrom(share->Message).get());
    if (!valid) {
      if (share->SenderExternalPlayerId == LocalPersonaId()) ShowDeckShareFailed();
      return;
    }
  }
  // Listeners run before the message is cached, so one that reads Cache() here does not find it
  // there yet.
  OnChannelMessageReceived(message);
  _cache.AddNewMessage(message);
  if (_config && _cache.Count() >= _config->ChatConcurrentMessagesMax) _cache.RemoveOldestMessage();
  UpdateNewMessagesFlag();
  // The last-seen time moves to now only if history was loaded and the flag is still down. A
  // message later than the stored time raises the flag, and the time then stays put.
  if (_historyLoaded && !_hasNewMessages) UpdateLastChatSeenTime();
}

// Acts on connecting only; a lost connection leaves the cached messages in place. Messages sent
// during the break may be absent from the cache, so history starts over and the membership is
// looked up again.
void TeamsChatViewModel::OnPlatformConnected(bool connected) {
  if (!connected) return;
  ClearHistory();
  if (engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value()) teams->InvalidateTeamMembership();
}

// Resetting the token also turns away pages under way: one requested with token 40 no longer
// matches 0 when it arrives. The new-messages flag is left as it is.
void TeamsChatViewModel::ClearHistory() {
  _cache = ChatHistoryCache{};
  _historyLoaded = false;
  _chatHistoryContinuationToken = 0;
}

void TeamsChatViewModel::SetHasNewMessages(bool value) {
  // Listeners hear of changes only, and the value is stored before the event, so HasNewMessages()
  // already gives the new one inside a handler.
  if (value == _hasNewMessages) return;
  _hasNewMessages = value;
  HasNewMessagesChanged();
}

// The cache runs oldest first, so looking at the last entry is enough. An empty cache counts as
// nothing new, and a message stamped exactly at the last-seen time counts as seen.
void TeamsChatViewModel::UpdateNewMessagesFlag() {
  SetHasNewMessages(!_cache.CachedMessages.empty() &&
                    _cache.CachedMessages.back()->Timestamp() > GetLastChatSeenTime());
}

// ---- history -----------------------------------------------------------------

void TeamsChatViewModel::TrackFetch(engine::Routine fetch) {
  // Stopping the previous fetch means its callbacks may never run if it was still waiting for the
  // service.
  if (_fetchChatHistoryTask) StopCoroutine(_fetchChatHistoryTask);
  _fetchChatHistoryTask = StartCoroutine(std::move(fetch));
}

void TeamsChatViewModel::GetChatHistory(int32_t numMessages, MessagesCallback callback,
                                        std::function<void()> onError) {
  TrackFetch(FetchNewest(numMessages, std::move(callback), std::move(onError)));
}

void TeamsChatViewModel::GetOlderChatHistory(int32_t numMessages, MessagesCallback callback,
                                             std::function<void()> onError) {
  TrackFetch(FetchOlder(numMessages, std::move(callback), std::move(onError)));
}

engine::Routine TeamsChatViewModel::WaitForChat(std::shared_ptr<bool> available,
                                                std::function<void()> onError) {
  // With no service at all it fails at once instead of waiting; available stays false, and the
  // fetch then ends without calling onError a second time.
  if (!ChatService()) {
    SetWasUnavailable(true);
    if (onError) onError();
    co_return;
  }
  // The service in use at each check: a restart may replace the gateway client meanwhile.
  auto wait = WhenAvailable(
      [self = engine::Ref<TeamsChatViewModel>(this)] {
        return static_cast<const Net::OnlineServiceBase*>(self ? self->ChatService() : nullptr);
      },
      [available] { *available = true; }, onError);
  co_await wait;
}

engine::Routine TeamsChatViewModel::FetchNewest(int32_t n, MessagesCallback callback,
                                                std::function<void()> onError) {
  auto available = std::make_shared<bool>(false);
  co_await WaitForChat(available, onError);
  if (!*available) co_return;
  // Too small a cache is thrown away, not topped up: with 12 messages cached and 20 wanted, all 12
  // go and a page of 20 is requested from token 0. Token and cache must be reset together, since
  // the token tells how far back the cache reaches.
  if (_cache.Count() < n) {
    _chatHistoryContinuationToken = 0;
    _cache = ChatHistoryCache{};
    // A routine of its own: a later fetch does not stop a page on its way.
    StartCoroutine(PageRequest(n, std::move(callback), std::move(onError)));
    co_return;
  }
  // Hands over the whole cache, which may hold more than n messages.
  if (callback) callback(Messages(_cache.CachedMessages.begin(), _cache.CachedMessages.end()));
}

engine::Routine TeamsChatViewModel::FetchOlder(int32_t n, MessagesCallback callback,
                                               std::function<void()> onError) {
  auto available = std::make_shared<bool>(false);
  co_await WaitForChat(available, onError);
  if (!*available) co_return;
  if (HasMoreChatHistory()) {
    StartCoroutine(PageRequest(n, std::move(callback), std::move(onError)));
    co_return;
  }
  // Having no more history is a normal outcome: the caller gets an empty list and onError is not
  // called.
  if (callback) callback({});
}

engine::Routine TeamsChatViewModel::PageRequest(int32_t n, MessagesCallback callback,
                                                std::function<void()> onError) {
  // Looked up again because this runs as a routine of its own, apart from the wait that found the
  // service.
  Net::ChatService* chat = ChatService();
  if (!chat) {
    if (onError) onError();
    co_return;
  }
  using Page = Net::SocialSdkResponse<Net::ChatHistoryResponse>;
  auto answer = StartAnswerRequest<Page>(
      [chat, channel = ChatChannelName(), token = _chatHistoryContinuationToken,
       n](std::function<void(Page)> done) { chat->GetChatHistory(channel, token, n, done); });
  co_await engine::EnumPtr(answer);
  // The team lookup is awaited before the answer is judged, so that the channel comparison below
  // does not run ahead of it. Its result is not read here.
  if (engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value()) {
    auto team = teams->GetMyTeam();
    co_await engine::EnumPtr(team);
  }
  const Page response = answer->Result();
  if (HandleError(response, onError)) co_return;
  // A successful answer without a payload becomes a default page, which must pass the same
  // comparison.
  const Net::ChatHistoryResponse page = response.Payload.value_or(Net::ChatHistoryResponse{});
  // This also settles two pages requested from one position: if both asked with token 0 and the
  // first moved it to 40, the second no longer matches and is rejected, so its messages are not
  // added twice.
  if (page.ChannelRequested != ChatChannelName() ||
      page.ContinuationTokenRequested != _chatHistoryContinuationToken) {
    // The channel or the history position changed while the page was on its way.
    if (onError) onError();
    co_return;
  }
  _historyLoaded = true;
  _chatHistoryContinuationToken = page.ContinuationTokenReturned;
  // A short page means the start of the channel was reached: 13 messages for 20 requested sets the
  // mark. A full page of 20 does not, even if nothing older exists; the next page, coming back
  // empty, then does.
  if (static_cast<int64_t>(page.Messages.size()) < page.NumMessagesRequested) _cache.HasOldestMessage = true;
  _cache.PrependOlderMessages(page.Messages);
  UpdateNewMessagesFlag();
  // Passes this page only, unlike the cached answer in FetchNewest.
  if (callback) callback(page.Messages);
}

bool TeamsChatViewModel::HandleError(const Net::SocialSdkResponse<>& response,
                                     const std::function<void()>& onError) {
  // NOT_SUBSCRIBED suggests that the membership held here is out of date, so it is invalidated
  // before the base class deals with the error.
  if (!response.Success() && response.Error &&
      response.Error->ErrorCode == Net::SocialSdkErrorCode::NOT_SUBSCRIBED) {
    if (engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value()) teams->InvalidateTeamMembership();
  }
  // Set on every answer, so a later success clears the mark of an earlier failure.
  _lastRequestWasError = !response.Success();
  return SocialSdkViewModel::HandleError(response, onError);
}

// ---- sending -----------------------------------------------------------------

void TeamsChatViewModel::Send(Net::PlayerMessage& message, bool deckShare, std::function<void()> onError) {
  Net::ChatService* chat = ChatService();
  // Being offline is reported here directly, since no request goes out whose answer could reach
  // HandleError.
  if (!chat || !chat->IsOnline()) {
    ShowErrorPopup(Net::SocialSdkErrorCode::UNKNOWN_ERROR);
    if (onError) onError();
    return;
  }
  message.ChannelName = ChatChannelName();
  engine::Ref<TeamsChatViewModel> self(this);
  auto answer = [self, onError](const Net::SocialSdkResponse<>& r) {
    if (self) self->HandleError(r, onError);
  };
  // The casts are unchecked, so deckShare must match the real type of the message: SendChatMessage
  // passes false with a ChatMessage, SubmitDeckShareMessage true with a DeckShareMessage.
  if (deckShare)
    chat->SendDeckShareMessage(static_cast<Net::DeckShareMessage&>(message), answer);
  else
    chat->SendChatMessage(static_cast<Net::ChatMessage&>(message), answer);
}

void TeamsChatViewModel::SendChatMessage(Net::ChatMessage& chatMessage, std::function<void()> onError) {
  Send(chatMessage, false, std::move(onError));
}

void TeamsChatViewModel::SubmitDeckShareMessage(const DeckResponse& deck,
                                                const std::map<int32_t, int32_t>& costToCount) {
  ChatSharedDeck shared = ChatSharedDeck::Create();
  shared.WayriderId = deck.WayriderId;
  shared.Name = deck.Name;
  // The land always comes first, in both lists. A deck without a card list shares just the land,
  // and a card listed twice is entered twice.
  shared.Cards.push_back(deck.Land.CardId);
  shared.CardVariations.emplace_back(deck.Land.CardId, deck.Land.VariationId);
  if (deck.Cards) {
    for (const DeckCard& card : *deck.Cards) {
      shared.Cards.push_back(card.CardId);
      shared.CardVariations.emplace_back(card.CardId, card.VariationId);
    }
  }
  shared.DeckColors = deck.DeckColors.value_or(std::vector<SharedConstants::Color>{});
  shared.CostToCount = costToCount;

  // The report is best effort: its failure changes nothing here.
  try {
    // Uses only the cached team, so sharing never waits for a lookup; without a team, a teams
    // model or a report service the report is skipped.
    engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
    Net::BiApiService* bi = Net::BiApiService::OfApp();
    std::optional<Net::TeamInfo> team;
    if (teams && bi && teams->TryGetMyTeam_Cached(team) && team) {
      bi->SendDeckShare(DeckShareRequest(DeckShareType::Team, deck.WayriderId, shared.CardVariations,
                                         shared.ShareId, team->HeaderInfo.Id));
    }
  } catch (const std::exception& e) {
    Tolvar::Log::Warn("Teams", std::string("The deck share report was not sent: ") + e.what());
  }

  Net::DeckShareMessage message;
  message.Message = ChatCommand::BuildFor(shared);
  message.SenderExternalPlayerId = LocalPersonaId();
  // The time comes from Heartbeat, not from UtcNow. Fractions of a millisecond survive down to one
  // tick: 1500.25 ms becomes 15,002,500 ticks.
  message.SetTimestamp(UnixTimeConverter::_epoch +
                       std::chrono::duration_cast<DateTimeTicks>(
                           std::chrono::duration<double, std::milli>(Heartbeat::LastEpochMs())));
  engine::Ref<TeamsChatViewModel> self(this);
  Send(message, true, [self] {
    if (self) self->ShowDeckShareFailed();
  });
}

void TeamsChatViewModel::ShowDeckShareFailed() {
  if (!_messageDialog) return;
  using Harrowfen::Localization::LocalizationSource;
  _messageDialog->ShowMessageDialog(LocalizationSource::GetText("errorTitle"), "Failed to share deck",
                                    nullptr);
}

// ---- material requests and the last-seen time --------------------------------

engine::Routine TeamsChatViewModel::GetHasNewDonationMessage(std::function<void(bool)> callback) {
  // Every path that runs to its end calls the callback once, with false when there is no teams
  // model, no team or no donation list.
  co_await _teamsViewModel->Wait();
  engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
  if (!teams) {
    if (callback) callback(false);
    co_return;
  }
  auto team = teams->GetMyTeam();
  co_await engine::EnumPtr(team);
  if (team->IsFaulted() || !team->Result()) {
    if (callback) callback(false);
    co_return;
  }
  const DateTime lastSeen = GetLastChatSeenTime();
  // Fetched again because the model may have gone while the team was awaited.
  teams = _teamsViewModel->Value();
  if (!teams) {
    if (callback) callback(false);
    co_return;
  }
  auto donations = teams->GetDonations({});
  co_await engine::EnumPtr(donations);
  bool found = false;
  if (!donations->IsFaulted()) {
    for (const Net::DonationRequestBlock& request : donations->Result()) {
      // A request counts only if it is later than the last visit and the player may donate to it;
      // one created exactly at the last-seen time does not.
      if (request.CreatedAt > lastSeen && request.AllowedToDonate) found = true;
    }
  }
  if (callback) callback(found);
}

// Negative because DateTime counts from 1970: the constant is 719,162 days of 864,000,000,000
// ticks each.
DateTime TeamsChatViewModel::EarliestDateTime() { return DateTime{DateTimeTicks{-kTicksToUnixEpoch}}; }

void TeamsChatViewModel::UpdateLastChatSeenTime() {
  // Stored ticks count from year 1, so the offset is added here and taken off in
  // GetLastChatSeenTime. One second after the start of 1970 is stored as 621355968010000000.
  const int64_t ticks = UtcNow().time_since_epoch().count() + kTicksToUnixEpoch;
  PlayerPreferences::SetString(LastChatTimePrefsKey, std::to_string(ticks));
}

void TeamsChatViewModel::SetAllChatMessagesSeen() {
  // The time is stored before the flag drops, so a listener that reads it during the event gets
  // the new value.
  UpdateLastChatSeenTime();
  SetHasNewMessages(false);
}

// Anything unreadable gives the earliest date, which makes every later message count as new
// instead of hiding it.
DateTime TeamsChatViewModel::GetLastChatSeenTime() {
  const std::string text = PlayerPreferences::GetString(LastChatTimePrefsKey, "");
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // Only a whole number within the calendar (0001-01-01 to 9999-12-31).
  constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // The end check refuses trailing text: "12x" parses as 12 but stops before the x. The range
  // check keeps negative or huge numbers out of the subtraction below.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || ticks < 0 ||
      ticks > kMaxTicks)
    return EarliestDateTime();
  return DateTime{DateTimeTicks{ticks - kTicksToUnixEpoch}};
}

}  // namespace Corvane::UI::Teams
