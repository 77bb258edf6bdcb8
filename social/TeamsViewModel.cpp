/*
 * The view model keeps the answers about the player's team, mutes, donations, duels and
 * configuration as cached requests, and raises events when one of them goes stale. Views ask
 * through the Get methods, and a query whose cache was reset fetches again. Caches are dropped by
 * refused calls, by messages on the team's chat and event channels, and by changes of level or
 * selected hero. The two channel names come from the fetched team and decide which messages count,
 * so they have to change together with it. Start and OnDestroy pair the event subscriptions.
 */
#include "social/TeamsViewModel.h"

#include <algorithm>
#include <chrono>

#include "Scripts/Account/ProfileRecords.h"
#include "Scripts/Account/SessionService.h"
#include "app/PlayerPreferences.h"
#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "net/FeatureConfigService.h"
#include "net/Heartbeat.h"
#include "net/MirelleWebManager.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "social/ChatService.h"
#include "social/IChatServiceProvider.h"
#include "social/SystemMessages.h"
#include "social/TeamsViewModelRequests.h"
#include "ui/ErrorMessageDialog.h"
#include "ui/ErrorSettings.h"
#include "ui/PlayerData.h"
#include "ui/ProfileViewModel.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsViewModel, Corvane::MetaViewModel);

namespace Corvane::UI::Teams {

using namespace Net;
using Tolvar::WebManager::WebCallExtension;

namespace {

bool Contains(const std::vector<ApiErrorCode>& set, ApiErrorCode code) {
  return std::find(set.begin(), set.end(), code) != set.end();
}

}  // namespace

// The request's own creation time wins over the message's; with neither, the default DateTime is
// returned.
DateTime DonationMessageWithData::Timestamp() const {
  if (Data) return Data->CreatedAt;
  return Message ? Message->Timestamp() : DateTime{};
}

// The other view models are looked up by type and may not exist yet, so each use either waits for
// the reference or checks its value for null. The three code lists name refusals that show a local
// cache to be out of step with the server; ApplyErrorPolicy looks codes up in them.
TeamsViewModel::TeamsViewModel()
    : _progressionViewModel(DynamicRef<>::SearchByType<ProgressionViewModel>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _profileViewModel(DynamicRef<>::SearchByType<ProfileViewModel>()),
      _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()),
      _refreshTeamErrors{ApiErrorCode::TEAM_NOT_FOUND,           ApiErrorCode::TEAM_MEMBER_NOT_FOUND,
                         ApiErrorCode::PLAYER_NOT_QUALIFIED,     ApiErrorCode::TEAM_IS_FULL,
                         ApiErrorCode::PLAYERS_NOT_IN_SAME_TEAM, ApiErrorCode::PLAYER_ALREADY_IN_TEAM,
                         ApiErrorCode::INVITE_NO_LONGER_VALID,   ApiErrorCode::PLAYER_ALREADY_MUTED,
                         ApiErrorCode::NO_SUCCESSOR_FOR_LEADER},
      _refreshDonationErrors{ApiErrorCode::PLAYER_HAS_ACTIVE_CRAFTING_REQUEST,
                             ApiErrorCode::CRAFTING_REQUEST_NOT_FOUND, ApiErrorCode::CRAFTING_REQUEST_EXPIRED,
                             ApiErrorCode::CRAFTING_REQUEST_FULFILLED,
                             ApiErrorCode::PLAYER_CANNOT_DONATE_AGAIN},
      _refreshDuelErrors{ApiErrorCode::DUEL_NOT_FOUND, ApiErrorCode::DUEL_EXPIRED} {}

TeamsViewModel::~TeamsViewModel() = default;

// True just for an exact match with the running session. An empty id is turned away first, so it
// cannot match a session that has no id yet.
bool TeamsViewModel::IsCurrentSession(const Net::SessionDeprecatedMessage& message) const {
  if (message.SessionId.empty()) return false;
  if (!_sessionSource) {
    Tolvar::Log::Error("TeamsViewModel", "The teams view model was given no session service");
    return false;
  }
  const Mirelle::Session::SessionService* session = _sessionSource();
  return session && session->SessionId() == message.SessionId;
}

// Takes the time from the heartbeat's last epoch milliseconds, not from the system clock, and
// converts it to ticks: 1000 ms is one second after 1970.
DateTime TeamsViewModel::UtcNow() {
  const auto ms = std::chrono::duration<double, std::milli>(Heartbeat::LastEpochMs());
  return DateTime(std::chrono::duration_cast<DateTimeTicks>(ms));
}

// Empty until the user data has been received.
std::optional<std::string> TeamsViewModel::LocalPlayerId() const {
  if (!_userData) return std::nullopt;
  return _userData->ExternalPlayerId;
}

// ---- life cycle ----

void TeamsViewModel::Start() {
  // This event is static and outlives the view model, so OnDestroy has to take the handler off
  // again.
  PlayerData::OnReceivedUserData.Add(this, &TeamsViewModel::OnReceivedUserData);
  if (!_chatSource) {
    Tolvar::Log::Error("TeamsViewModel", "The teams view model was given no chat service to listen to");
  } else if (std::shared_ptr<ChatService> chat = _chatSource()) {
    chat->TeamMembershipChanged.Add(this, &TeamsViewModel::HandleTeamMembershipChanged);
    chat->SystemMessageReceived.Add(this, &TeamsViewModel::HandleSystemMessageReceived);
    // Remembered without owning it, so that OnDestroy can unsubscribe from this very service even
    // if the source would by then return another.
    _listenedChat = chat;
  }
  // Stays subscribed for one change; the handler removes itself.
  OnMyTeamMembershipChanged.Add(this, &TeamsViewModel::CheckJoinTeamChallenge);
}

void TeamsViewModel::OnDestroy() {
  PlayerData::OnReceivedUserData.Remove(this, &TeamsViewModel::OnReceivedUserData);
  // The chat service lives as long as its gateway client; one that is gone
  // holds no handler of ours any more.
  if (std::shared_ptr<ChatService> chat = _listenedChat.lock()) {
    chat->TeamMembershipChanged.Remove(this, &TeamsViewModel::HandleTeamMembershipChanged);
    chat->SystemMessageReceived.Remove(this, &TeamsViewModel::HandleSystemMessageReceived);
  }
  // The handlers are removed from the objects they were added to in FeatureCheck, not from
  // whatever the references hold now.
  if (_levelSubscription)
    _levelSubscription->OnLocalPlayerLevelChanged.Remove(this, &TeamsViewModel::OnPlayerLevelChanged);
  if (_heroSubscription)
    _heroSubscription->OnSelectedWayriderUpdated.Remove(this, &TeamsViewModel::InvalidateTeamInfo);
  // Covers a model destroyed before any membership change; after one, the handler is already gone.
  OnMyTeamMembershipChanged.Remove(this, &TeamsViewModel::CheckJoinTeamChallenge);
}

// Unsubscribes before starting the routine, so later membership changes do not refresh the quests
// again.
void TeamsViewModel::CheckJoinTeamChallenge() {
  OnMyTeamMembershipChanged.Remove(this, &TeamsViewModel::CheckJoinTeamChallenge);
  StartCoroutine(CheckJoinTeamChallengeRoutine());
}

// Waits for the quest view model to appear, because the membership may change before it exists.
engine::Routine TeamsViewModel::CheckJoinTeamChallengeRoutine() {
  // A team-joining quest shows once the quests are fetched again.
  auto quests = _questViewModel;
  co_await quests->Wait();
  if (engine::Ref<QuestViewModel> model = quests->Value()) model->InvalidateQuestData();
}

// ---- error policy ----

bool TeamsViewModel::HandleError(bool success, const std::optional<ApiError>& error, const OnError& onError,
                                 bool refreshTeam, const std::string& requestType) {
  // Refetch::All lets the policy fetch donations and duels again when the code calls for it.
  return ApplyErrorPolicy(success, error, onError, refreshTeam, requestType, Refetch::All);
}

// Returns false on success and true once the player has been shown the error, which tells the
// caller to stop. An error with no popup to show is thrown as a RequestFault instead. A code found
// in one of the lists clears that cache, fetches it again and raises its event;
// PLAYER_CANNOT_DONATE_AGAIN, for example, renews the donations.
bool TeamsViewModel::ApplyErrorPolicy(bool success, const std::optional<ApiError>& error,
                                      const OnError& onError, bool refreshTeam,
                                      const std::string& requestType, Refetch refetch) {
  if (success) return false;
  // A refusal without an error record is handled as a default ApiError.
  const ApiError apiError = error.value_or(ApiError{});
  const ApiErrorCode code = apiError.ErrorCode;
  // The request is over, so HandleTeamMembershipChanged may act on channel reports again.
  _teamMembershipRequestInProgress = false;
  if (refreshTeam && Contains(_refreshTeamErrors, code)) {
    ClearCachedTeamData();
    // The new fetch starts before the events are raised, so listeners asking for the team find a
    // request under way.
    GetMyTeam();
    OnMyTeamMembershipChanged();
    OnMyTeamInfoChanged();
  }
  if (Contains(_refreshDonationErrors, code)) {
    ClearCachedDonationsData();
    // With NotDonations the cache is still cleared and the event raised, but no fetch starts from
    // here; NotDuels does the same for duels below.
    if (refetch != Refetch::NotDonations) GetDonations();
    OnDonationRequestsUpdated();
  }
  if (Contains(_refreshDuelErrors, code)) {
    ClearCachedDuelData();
    if (refetch != Refetch::NotDuels) GetDuelsRequests();
    OnDuelRequestsUpdated();
  }
  const bool shown = ShowErrorPopup(code, {}, requestType);
  // The callback runs whether or not a popup was shown, and ahead of the throw.
  if (onError) onError(apiError);
  // The server can name a configuration that is out of date; the teams one is dropped and fetched
  // again.
  if (apiError.ConfigToReload && *apiError.ConfigToReload == TeamsConfig::FeatureId) {
    _teamsConfig.reset();
    GetTeamsConfig();
    OnTeamConfigChanged();
  }
  // The throw comes last so that the caches, events and callback above are dealt with first.
  if (!shown) throw RequestFault::Refused(code, ApiErrorCodeText(code));
  return true;
}

// Returns true when the dialog was opened. Without error settings, an entry for this request type
// and code, a body text key or a dialog it returns false, and ApplyErrorPolicy and FetchMyTeam
// then throw.
bool TeamsViewModel::ShowErrorPopup(ApiErrorCode code, const std::vector<std::string>& args,
                                    const std::string& requestType) {
  if (!_errorSettings) return false;
  const auto entry = _errorSettings->GetError(requestType, code);
  if (!entry || entry->BodyKey().empty()) return false;
  if (!_errorDialog) {
    Tolvar::Log::Error("TeamsViewModel", "No error dialog to show " + ApiErrorCodeText(code) + " with");
    return false;
  }
  using Harrowfen::Localization::LocalizationSource;
  _errorDialog->ShowMessageDialog(LocalizationSource::GetText(entry->TitleKey()),
                                  Format(LocalizationSource::GetText(entry->BodyKey()), args), "", "",
                                  nullptr);
  return true;
}

// ---- cached queries ----

TeamsViewModel::RequestPtr<FeatureUnlockedResponse> TeamsViewModel::IsFeatureUnlocked() {
  // The answer is kept until the player's level changes.
  return CachedRequest(_isFeatureUnlocked, [this](Request<FeatureUnlockedResponse>::Setter r) {
    return FeatureCheck(std::move(r));
  });
}

// Asks the server whether teams are unlocked and hooks up the events that can make that answer, or
// the team built on it, stale.
engine::Routine TeamsViewModel::FeatureCheck(Request<FeatureUnlockedResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = Service().IsFeatureUnlocked();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  if (HandleError(response.Success, response.Error, &IgnoreError, false)) {
    // A refusal already shown to the player counts as locked. One that was not shown has thrown in
    // HandleError and faults the request.
    result(FeatureUnlockedResponse{false});
    co_return;
  }
  if (engine::Ref<ProgressionViewModel> progression = _progressionViewModel->Value()) {
    // The check runs again after each level change, so the old handler is removed first; otherwise
    // one more would be added each time.
    if (_levelSubscription)
      _levelSubscription->OnLocalPlayerLevelChanged.Remove(this, &TeamsViewModel::OnPlayerLevelChanged);
    progression->OnLocalPlayerLevelChanged.Add(this, &TeamsViewModel::OnPlayerLevelChanged);
    _levelSubscription = progression;
  }
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    // Removed in either case but added just when unlocked, so a locked answer also ends an earlier
    // subscription.
    decks->OnSelectedWayriderUpdated.Remove(this, &TeamsViewModel::InvalidateTeamInfo);
    if (response.Payload.Unlocked)
      decks->OnSelectedWayriderUpdated.Add(this, &TeamsViewModel::InvalidateTeamInfo);
    _heroSubscription = decks;
  }
  result(response.Payload);
}

// The unlock answer is dropped before the team, because listeners may ask for the team at once and
// FetchMyTeam waits on that answer.
void TeamsViewModel::OnPlayerLevelChanged() {
  _isFeatureUnlocked.reset();
  InvalidateTeamInfo();
}

TeamsViewModel::MaybeRequest<TeamsConfig> TeamsViewModel::GetTeamsConfig() {
  return CachedRequest(_teamsConfig, [this](Request<std::optional<TeamsConfig>>::Setter r) {
    return FetchTeamsConfig(std::move(r));
  });
}

TeamsViewModel::MaybeRequest<TeamsCraftingConfig> TeamsViewModel::GetTeamsCraftingConfig() {
  return CachedRequest(_teamsCraftingConfig, [this](Request<std::optional<TeamsCraftingConfig>>::Setter r) {
    return FetchCraftingConfig(std::move(r));
  });
}

engine::Routine TeamsViewModel::FetchTeamsConfig(Request<std::optional<TeamsConfig>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _featureConfigService->GetTeamsConfig();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  if (!response.Success) {
    // Drops the cached request so that a later call asks the server again, and ends without a
    // result.
    InvalidateTeamsConfig();
    co_return;
  }
  const auto& configs = response.Payload.FeatureConfigs;
  Tolvar::Log::Assert(configs.size() == 1, "Invalid number of featureConfigs returned by GetTeamsConfig: {0}",
                      configs.size());
  // An empty list faults the request; if several entries came, the first is used.
  if (configs.empty()) throw RequestFault::NoData("no teams configuration came back");
  result(configs.front().Config);
}

// Follows FetchTeamsConfig step by step, but for the crafting configuration and its own cache.
engine::Routine TeamsViewModel::FetchCraftingConfig(
    Request<std::optional<TeamsCraftingConfig>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _featureConfigService->GetTeamsCraftingConfig();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  if (!response.Success) {
    InvalidateTeamsCraftingConfig();
    co_return;
  }
  const auto& configs = response.Payload.FeatureConfigs;
  Tolvar::Log::Assert(configs.size() == 1,
                      "Invalid number of featureConfigs returned by GetTeamsCraftingConfig: {0}",
                      configs.size());
  if (configs.empty()) throw RequestFault::NoData("no team crafting configuration came back");
  result(configs.front().Config);
}

TeamsViewModel::MaybeRequest<TeamInfo> TeamsViewModel::GetMyTeam() {
  return CachedRequest(
      _myTeam, [this](Request<std::optional<TeamInfo>>::Setter r) { return FetchMyTeam(std::move(r)); });
}

// Fetches the player's team once the unlock check allows it. Locked, refused with a popup, and no
// team all end without a result; only a team with its names filled in is handed over.
engine::Routine TeamsViewModel::FetchMyTeam(Request<std::optional<TeamInfo>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto unlocked = IsFeatureUnlocked();
  co_await engine::EnumPtr(unlocked);
  // A faulted check faults this request (Result throws its fault).
  if (!unlocked->Result().Unlocked) co_return;
  auto call = Service().GetMyTeam();
  co_await call->Call();
  const auto response = WebCallExtension::ResponseOrThrow(call);
  if (!response.Success) {
    const ApiErrorCode code = response.Error ? response.Error->ErrorCode : ApiErrorCode{};
    // The popup is shown directly instead of through HandleError, whose policy could call
    // GetMyTeam from inside this very fetch.
    if (!ShowErrorPopup(code, {}, "TeamsGetRequest"))
      throw RequestFault::Refused(code, ApiErrorCodeText(code));
    co_return;
  }
  // A null payload means no team. The stored id and channel names are emptied with it, so that
  // nothing of a former team lingers.
  if (!response.Payload) {
    CachePlayerTeamId("");
    _chatChannelName.clear();
    _eventChannelName.clear();
    co_return;
  }
  TeamInfo team = *response.Payload;
  CachePlayerTeamId(team.HeaderInfo.UniqueName);
  // The channel names are set before the wait for profiles, so team messages are recognised while
  // the names still load.
  _chatChannelName = team.HeaderInfo.ChannelName;
  _eventChannelName = team.HeaderInfo.EventChannelName;
  co_await PopulateTeamMemberNames(team.Roster);
  result(std::move(team));
}

// The return value says whether an answer is known, not whether there is a team: true with an
// empty team means the player is on none. A missing, running or faulted request gives false.
bool TeamsViewModel::TryGetMyTeam_Cached(std::optional<TeamInfo>& team) const {
  team.reset();
  if (!_myTeam || _myTeam->IsExecuting || _myTeam->IsFaulted()) return false;
  team = _myTeam->Result();
  return true;
}

// The first id ever stored raises no notice, and an unchanged one does nothing. A change, say from
// "Dragons#0001" to "Wolves#0002", sets the flag and stores the id before the event, so listeners
// see both.
void TeamsViewModel::CachePlayerTeamId(const std::string& teamId) {
  if (!PlayerPreferences::HasKey(PlayerTeamCacheKey)) {
    PlayerPreferences::SetString(PlayerTeamCacheKey, teamId);
    return;
  }
  if (PlayerPreferences::GetString(PlayerTeamCacheKey, "") == teamId) return;
  SetHasNewPlayerTeamInfo(true);
  PlayerPreferences::SetString(PlayerTeamCacheKey, teamId);
  OnNewPlayerTeamInfoReceived();
}

void TeamsViewModel::UpdateCachedTeamInfo(const TeamHeaderInfo& header,
                                          const std::vector<TeamRosterEntry>& roster) {
  // Stored as a finished request, so the next GetMyTeam answers from it without a call.
  _myTeam = Finished<std::optional<TeamInfo>>(TeamInfo{header, roster});
  CachePlayerTeamId(header.UniqueName);
  _chatChannelName = header.ChannelName;
  _eventChannelName = header.EventChannelName;
}

TeamsViewModel::MaybeRequest<std::vector<std::string>> TeamsViewModel::GetMutedPlayers(OnError onError) {
  // onError goes into the fetch itself, together with the step that reduces the reply to its list
  // of ids.
  return CachedRequest(_myMutedPlayers,
                       TeamCall<TeamsGetMutedPlayersResponse, std::optional<std::vector<std::string>>>(
                           [](TeamsService& s) { return s.GetMutedPlayers({}); }, std::move(onError), true,
                           MutedPlayersThen(false)));
}

// Takes a complete list, not an addition to the old one.
void TeamsViewModel::ReplaceMutedPlayers(const std::vector<std::string>& mutedPlayers) {
  _myMutedPlayers = Finished<std::optional<std::vector<std::string>>>(mutedPlayers);
}

// ---- team operations ----

TeamsViewModel::MaybeRequest<TeamInfo> TeamsViewModel::GetOtherTeam(TeamsGetRequest request,
                                                                    OnError onError) {
  // The request is moved into the closure because the service call is made later. NameOtherTeam
  // then completes the roster before the result is set.
  return SendRequestAndShowErrors<TeamInfo>(
      [request = std::move(request)](TeamsService& s) { return s.GetOtherTeam(request); }, std::move(onError),
      false, &TeamsViewModel::NameOtherTeam);
}

// The team is taken by value so that it lives in this coroutine while the names are filled in by
// reference.
engine::Routine TeamsViewModel::NameOtherTeam(TeamInfo team,
                                              Request<std::optional<TeamInfo>>::Setter result) {
  co_await PopulateTeamMemberNames(team.Roster);
  result(std::move(team));
}

TeamsViewModel::MaybeRequest<TeamsSearchResponse> TeamsViewModel::SearchForTeams(TeamsSearchRequest request,
                                                                                 OnError onError) {
  return SendRequestAndShowErrors<TeamsSearchResponse>(
      [request](TeamsService& s) { return s.SearchForTeams(request); }, std::move(onError), nullptr, false);
}

void TeamsViewModel::RefreshCraftingInfo() {
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    crafting->InvalidateCraftingInfo();
}

// ---- state operations ----

void TeamsViewModel::InvalidateTeamInfo() {
  // The mutes, donations and channel names stay, so messages on the team's channels are still
  // recognised while the team is fetched again.
  _myTeam.reset();
  OnMyTeamInfoChanged();
}

// Raises no event itself; callers do so once the caches are empty. With the channel names gone,
// team messages go unmatched until a team is cached again.
void TeamsViewModel::ClearCachedTeamData() {
  _myTeam.reset();
  _myMutedPlayers.reset();
  ClearCachedDonationsData();
  _chatChannelName.clear();
  _eventChannelName.clear();
}

void TeamsViewModel::InvalidateTeamInfoAndClearCache() {
  ClearCachedTeamData();
  InvalidateTeamInfo();
}

// Announces a change of membership, where InvalidateTeamInfoAndClearCache announces changed team
// details.
void TeamsViewModel::InvalidateTeamMembership() {
  ClearCachedTeamData();
  OnMyTeamMembershipChanged();
}

// The same event announces setting and clearing, so listeners have to read the flag.
void TeamsViewModel::ClearNewPlayerTeamInfoFlag() {
  SetHasNewPlayerTeamInfo(false);
  OnNewPlayerTeamInfoReceived();
}

// ---- realtime notifications ----

void TeamsViewModel::HandleTeamMembershipChanged(
    const std::shared_ptr<const ITeamMembershipChangedArgs>& args) {
  // While the player's own membership request is running, its reply brings the change, so the
  // channel report is skipped.
  if (!args || _teamMembershipRequestInProgress) return;
  // Joining a channel already known is no news, and neither is a removal while on no team.
  if (args->WasAdded() && (args->TeamId() == _chatChannelName || args->TeamId() == _eventChannelName)) return;
  if (!args->WasAdded() && !IsOnTeam()) return;
  // Two reports in the same direction count as one change: after "added" for the chat channel,
  // "added" for the event channel stops here, and the next "removed" passes.
  if (_lastMembershipChangedArgs && _lastMembershipChangedArgs->WasAdded() == args->WasAdded()) return;
  _lastMembershipChangedArgs = args;
  StartCoroutine(ActOnMembershipChange(args->WasAdded()));
}

engine::Routine TeamsViewModel::ActOnMembershipChange(bool wasAdded) {
  // The chat and event channels report one change each; both have arrived
  // by then.
  co_await engine::Seconds{1.0f};
  ClearCachedTeamData();
  OnMyTeamMembershipChanged();
  // Leaving a team also makes the crafting data stale; joining does not trigger this refresh.
  if (!wasAdded) RefreshCraftingInfo();
}

// Messages from channels other than the team's two are ignored; the rest are sorted by type to the
// narrowest refresh that fits.
void TeamsViewModel::HandleSystemMessageReceived(const std::shared_ptr<ChannelMessage>& message) {
  if (!message) return;
  if (!message->IsOwnedChannelMessage(_chatChannelName) && !message->IsOwnedChannelMessage(_eventChannelName))
    return;
  // A finished message is a donation message too, so it has to be tested before the general case.
  if (auto finished = std::dynamic_pointer_cast<DonationFinishedMessage>(message)) {
    // Passed on at once without request data; the routine below then handles the donation itself.
    OnDonationMessageReceived(DonationMessageWithData(finished, std::nullopt));
    StartCoroutine(HandleDonationMessage(finished, false));
  } else if (auto donation = std::dynamic_pointer_cast<DonationMessage>(message)) {
    StartCoroutine(HandleDonationMessage(donation, true));
  } else if (auto kicked = std::dynamic_pointer_cast<PlayerKickedMessage>(message)) {
    PlayerLeft(kicked->Player.ExternalPlayerId);
  } else if (auto adminKicked = std::dynamic_pointer_cast<AdminPlayerKickedMessage>(message)) {
    PlayerLeft(adminKicked->Player.ExternalPlayerId);
  } else if (auto left = std::dynamic_pointer_cast<PlayerLeftMessage>(message)) {
    PlayerLeft(left->Player.ExternalPlayerId);
  } else if (std::dynamic_pointer_cast<DuelMessage>(message)) {
    HandleDuelMessage(message);
  } else if (auto deprecated = std::dynamic_pointer_cast<SessionDeprecatedMessage>(message)) {
    OnSessionDeprecatedMessage(deprecated);
  } else {
    // Any other message, such as a join or a promotion, may have changed the roster, so the team
    // is fetched anew.
    InvalidateTeamInfo();
  }
}

// Replaces the display names in the roster with those from the players' profiles. The roster is
// held by reference across the waits, so the caller must keep it alive until this has finished.
engine::Routine TeamsViewModel::PopulateTeamMemberNames(std::vector<TeamRosterEntry>& roster) {
  co_await _profileViewModel->Wait();
  engine::Ref<ProfileViewModel> profiles = _profileViewModel->Value();
  if (!profiles) co_return;
  std::vector<std::string> ids;
  ids.reserve(roster.size());
  for (const auto& entry : roster) ids.push_back(entry.ExternalPlayerId);
  std::optional<MultipleProfileResponse> found;
  co_await profiles->RequestMultiProfiles(std::move(ids),
                                          [&found](const MultipleProfileResponse& r) { found = r; });
  // With no profiles back, the names stay as the server sent them.
  if (!found) co_return;
  for (auto& entry : roster) {
    // Cleared first, so a member without a matching profile ends up with no name instead of an old
    // one.
    entry.DisplayName.reset();
    for (const auto& profile : found->Profiles) {
      if (profile.PersonaID == entry.ExternalPlayerId) {
        entry.DisplayName = profile.DisplayName;
        break;
      }
    }
  }
}

// Shared by leaving, a kick and an admin's kick. The player's donation requests go first, so that
// listeners to the events raised afterwards no longer find them.
void TeamsViewModel::PlayerLeft(const std::string& externalPlayerId) {
  _donationRequestCache.RemovePlayerDonationRequests(externalPlayerId);
  SetHasNewPlayerTeamInfo(true);
  InvalidateTeamDonationRequests();
  InvalidateTeamInfo();
  OnNewPlayerTeamInfoReceived();
}

}  // namespace Corvane::UI::Teams
