#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "net/ApiErrorCode.h"
#include "net/FeatureConfigs.h"
#include "net/FeatureUnlockedResponse.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "net/UserData.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"
#include "social/TeamRecords.h"
#include "social/TeamRequests.h"

class ErrorMessageDialog;

namespace Tolvar::WebManager {
template <class TResponse>
class WebCall;
}
namespace Mirelle::Session {
class SessionService;
}

namespace Corvane {
struct ApiError;
template <class T>
struct ApiResponse;
class ErrorSettings;
class FeatureConfigService;
template <class T>
class DynamicRef;
class ProgressionViewModel;
class DeckViewModel;
class QuestViewModel;
class InventoryViewModel;
class ProfileViewModel;
class CraftingViewModel;
class InsufficientFundsDialog;
}  // namespace Corvane

namespace Corvane::Net {
class ChatService;
class ITeamMembershipChangedArgs;
class DonationMessage;
class DuelRequestMessage;
class DuelExpiredMessage;
class DuelCompletedMessage;
class SessionDeprecatedMessage;
class TeamsService;
}  // namespace Corvane::Net

namespace Corvane::UI::Teams {

// A material request system message and the request it concerns, as the
// team chat lists it. Data is absent for the immediate notice of a finished
// request; the pair sorts by the request's creation time (by the message's
// own time without one).
struct DonationMessageWithData : Net::ITimestamped {
  DonationMessageWithData(std::shared_ptr<Net::DonationMessage> message,
                          std::optional<Net::DonationRequestBlock> data)
      : Message(std::move(message)), Data(std::move(data)) {}
  std::shared_ptr<Net::DonationMessage> Message;
  std::optional<Net::DonationRequestBlock> Data;
  DateTime Timestamp() const override;
};

// The one place that knows the player's team: its configuration,
// membership, ranks, muting, the team's material requests and its open
// friendly duels. Every operation is a gateway call of the teams service
// behind one error policy (HandleError); results are cached as requests
// (started on this component, so they stop with it) and dropped by the
// Invalidate… operations, by the chat service's realtime notifications and
// by the server's error codes; listeners hear of every change through the
// events below. Other components find it by type.
//
// Gateway refusals show the popup the teams error settings give for the
// code and reach the caller's onError; a code without a popup also faults
// the operation's request with a refusal (RequestFault of kind Handler,
// with the code, named after it). Transport failures fault the request with
// their kind and show nothing here (the web layer handles retries and
// disconnect notices).
//
// Times the server sends (request expiry, duel creation) are compared with
// the server clock (Heartbeat), which the gateway keeps in step.
//
// Main thread only: operations, routines, event handlers and realtime
// notifications. Events are raised synchronously, in the documented order.
class TeamsViewModel : public MetaViewModel {
 public:
  using OnError = std::function<void(const ApiError&)>;
  template <class T>
  using MaybeRequest = RequestPtr<std::optional<T>>;

  // Who keeps a saved team name; the member's name fills the key.
  enum class WhoIsAsking : int32_t { TeamsHeaderMenu = 0 };

  static constexpr const char* PlayerTeamCacheKey = "cachedTeam";
  static constexpr const char* SavedTeamNameKey = "SavedTeamName {0}";

  // The services its calls go to (the teams and their configurations);
  // given by whoever places this view model.
  void GiveTeamsService(GivenService<Net::TeamsService>::Source source) {
    _teamsService.Give(std::move(source));
  }
  void GiveFeatureConfigService(GivenService<FeatureConfigService>::Source source) {
    _featureConfigService.Give(std::move(source));
  }
  // The chat service whose team and system messages it listens to from its
  // start; the pointer shares the life of the gateway client holding it.
  using ChatSource = std::function<std::shared_ptr<Net::ChatService>()>;
  void GiveChatService(ChatSource source) { _chatSource = std::move(source); }
  // The session service of the gateway client the player is signed in with.
  using SessionSource = std::function<Mirelle::Session::SessionService*()>;
  void GiveSessionService(SessionSource source) { _sessionSource = std::move(source); }

  // The team's known material requests, one per id, in the order first seen.
  class DonationRequestCache {
   public:
    int32_t Count() const { return static_cast<int32_t>(_donationRequests.size()); }
    std::vector<Net::DonationRequestBlock> UnexpiredRequests() const;
    std::vector<Net::DonationRequestBlock> ExpiredRequests() const;
    // The first request, in insertion order, of the earliest expiry among
    // the unexpired ones; none when every request has expired.
    std::optional<Net::DonationRequestBlock> NextExpiringRequest() const;
    void Clear() { _donationRequests.clear(); }
    // Stores the request unless the one held under its id has more progress.
    void UpdateCachedDonationRequest(const Net::DonationRequestBlock& request);
    void RemovePlayerDonationRequests(const std::string& externalPlayerId);
    void RemoveExpiredDonationRequests();

   private:
    std::vector<Net::DonationRequestBlock> _donationRequests;
  };

  // The team's open duels, one per duel id; expired ones stay until cleared.
  class DuelRequestsCache {
   public:
    int32_t Count() const { return static_cast<int32_t>(_DuelRequests.size()); }
    std::vector<Net::DuelRequestBlock> UnexpiredRequests() const;
    void UpdateCachedDuelRequest(const Net::DuelRequestBlock& block);
    void RemovePlayerDuelRequests(const std::string& duelId);
    void Clear() { _DuelRequests.clear(); }

   private:
    std::vector<Net::DuelRequestBlock> _DuelRequests;
  };

  // Scene settings: the confirm sound (an audio event name), the
  // insufficient-funds and error dialog templates and the teams error
  // settings.
  std::string _confirmSoundEvent;
  engine::Ref<InsufficientFundsDialog> _insufficientFundsDialog;
  engine::Ref<ErrorMessageDialog> _errorDialog;
  engine::Ref<ErrorSettings> _errorSettings;

  engine::Event<> OnMyTeamMembershipChanged;
  engine::Event<> OnNewPlayerTeamInfoReceived;
  engine::Event<> OnMyTeamInfoChanged;
  engine::Event<> OnMyMutedPlayersChanged;
  engine::Event<> OnTeamConfigChanged;
  engine::Event<const DonationMessageWithData&> OnDonationMessageReceived;
  engine::Event<> OnDonationRequestsUpdated;
  engine::Event<> OnTeamsViewed;
  engine::Event<> OnDuelRequestsUpdated;
  engine::Event<const std::shared_ptr<Net::DuelRequestMessage>&> OnDuelRequestMessage;
  engine::Event<const std::shared_ptr<Net::DuelExpiredMessage>&> OnDuelExpiredMessage;
  engine::Event<const std::shared_ptr<Net::DuelCompletedMessage>&> OnDuelCompletedMessage;
  engine::Event<const std::shared_ptr<Net::SessionDeprecatedMessage>&> OnSessionDeprecatedMessage;
  // Whether a session-deprecated message names the session this client is
  // signed in with (never when either id is empty). The screens learn only
  // the answer, never the id. False too while there is no gateway client.
  bool IsCurrentSession(const Net::SessionDeprecatedMessage& message) const;

  TeamsViewModel();
  ~TeamsViewModel() override;

  // The server clock now, as a UTC date and time.
  static DateTime UtcNow();

  // ---- player and team state ----
  const std::optional<::Corvane::UserData>& UserData() const { return _userData; }
  // The player-data broadcast's handler: each record replaces the last.
  void OnReceivedUserData(const ::Corvane::UserData& userData) { _userData = userData; }
  std::optional<std::string> LocalPlayerId() const;
  const std::string& ChatChannelName() const { return _chatChannelName; }
  const std::string& PresenceChannelName() const { return _chatChannelName; }
  const std::string& EventChannelName() const { return _eventChannelName; }
  bool IsOnTeam() const { return !_chatChannelName.empty(); }
  bool HasNewPlayerTeamInfo() const { return _hasNewPlayerTeamInfo; }
  const std::shared_ptr<const Net::ITeamMembershipChangedArgs>& LastMembershipChangedArgs() const {
    return _lastMembershipChangedArgs;
  }

  // ---- cached queries: the held request unless absent or faulted ----
  RequestPtr<Net::FeatureUnlockedResponse> IsFeatureUnlocked();
  MaybeRequest<TeamsConfig> GetTeamsConfig();
  MaybeRequest<TeamsCraftingConfig> GetTeamsCraftingConfig();
  // No team: the player is on none, or the feature is locked.
  MaybeRequest<Net::TeamInfo> GetMyTeam();
  MaybeRequest<std::vector<std::string>> GetMutedPlayers(OnError onError = {});
  // True with the cached answer (perhaps no team) when the team request has
  // finished without a fault; otherwise false and no team. Starts nothing.
  bool TryGetMyTeam_Cached(std::optional<Net::TeamInfo>& team) const;

  // ---- team operations: no result when the operation failed ----
  MaybeRequest<Net::TeamInfo> GetOtherTeam(Net::TeamsGetRequest request, OnError onError = {});
  MaybeRequest<Net::TeamsSearchResponse> SearchForTeams(Net::TeamsSearchRequest request,
                                                        OnError onError = {});
  MaybeRequest<Net::TeamInfo> CreateTeam(Net::TeamsCreateRequest request, OnError onError = {});
  MaybeRequest<Net::TeamHeaderInfo> UpdateTeam(Net::TeamsUpdateRequest request, OnError onError = {});
  MaybeRequest<Net::TeamRoster> ChangeRank(Net::TeamsChangeRankRequest request, OnError onError = {});
  MaybeRequest<Net::TeamRosterEntry> RespondToJoinRequest(Net::TeamsRespondToJoinRequest request,
                                                          OnError onError = {});
  MaybeRequest<Net::TeamRoster> KickMember(Net::TeamsKickMemberRequest request, OnError onError = {});
  MaybeRequest<Net::TeamsRequestToJoinResponse> RequestToJoin(Net::TeamsRequestToJoinRequest request,
                                                              OnError onError = {});
  MaybeRequest<Net::TeamsLeaveTeamResponse> LeaveTeam(OnError onError = {});
  MaybeRequest<std::vector<std::string>> MutePlayer(std::string externalPlayerId, OnError onError = {});
  MaybeRequest<std::vector<std::string>> UnmutePlayer(std::string externalPlayerId, OnError onError = {});

  // ---- state operations ----
  void InvalidateTeamInfo();
  void ClearCachedTeamData();
  void InvalidateTeamInfoAndClearCache();
  void InvalidateTeamMembership();
  void InvalidateMutedPlayers() { _myMutedPlayers.reset(); }
  void InvalidateFeatureUnlocked() { _isFeatureUnlocked.reset(); }
  void InvalidateTeamsConfig() { _teamsConfig.reset(); }
  void InvalidateTeamsCraftingConfig() { _teamsCraftingConfig.reset(); }
  void ClearNewPlayerTeamInfoFlag();
  void TeamsViewed() { OnTeamsViewed(); }
  std::optional<std::string> GetSavedTeamName(WhoIsAsking slot) const;
  // An error (not raised) when the team is not cached; none after storing.
  std::optional<std::string> SaveTeamName(WhoIsAsking slot);

  // ---- material requests ----
  const std::string& RequestIdToClaim() const { return _requestIdToClaim; }
  DateTime NextRequestAvailableAt() const { return _nextRequestAvailableAt; }
  bool CanCreateDonationRequest() const;
  const DonationRequestCache& DonationRequests() const { return _donationRequestCache; }
  RequestPtr<std::vector<Net::DonationRequestBlock>> GetDonations(OnError onError = {});
  MaybeRequest<Net::DonationRequestBlock> GetDonation(std::string requestId, OnError onError = {});
  MaybeRequest<Net::CreateDonationResponse> CreateDonation(CraftingCurrency currency, OnError onError = {});
  MaybeRequest<Net::DonateToResponse> DonateTo(std::string requestId, OnError onError = {});
  MaybeRequest<Net::ClaimDonationResponse> ClaimDonation(std::string requestId, OnError onError = {});
  void AwaitNextExpiringRequest(bool forceRestart);
  void UpdateCachedDonationRequest(const Net::DonationRequestBlock& request);
  void InvalidateTeamDonationRequests() { _myTeamDonationRequests.reset(); }
  void ClearCachedDonationsData();

  // ---- friendly duels ----
  const DuelRequestsCache& DuelRequests() const { return _duelRequestsCache; }
  // Always a new fetch; needs the player's team fetched already.
  RequestPtr<std::vector<Net::DuelRequestBlock>> GetDuelsRequests(OnError onError = {});
  void UpdateCachedDuelRequests(const Net::DuelRequestBlock& block) {
    _duelRequestsCache.UpdateCachedDuelRequest(block);
  }
  void InvalidateDuelRequests() { _myTeamDuelRequests.reset(); }
  void ClearCachedDuelData();

  // ---- realtime notifications (the chat service's events) ----
  void HandleTeamMembershipChanged(const std::shared_ptr<const Net::ITeamMembershipChangedArgs>& args);
  void HandleSystemMessageReceived(const std::shared_ptr<Net::ChannelMessage>& message);

  // ---- error policy ----
  // Nothing for a success; otherwise the policy's steps in order, and true.
  // A code without a popup ends with a web error named after it.
  bool HandleError(bool success, const std::optional<ApiError>& error, const OnError& onError,
                   bool refreshTeam, const std::string& requestType = {});
  // The code's popup from the teams error settings; false when they have no
  // entry for it or its body key is empty.
  bool ShowErrorPopup(ApiErrorCode code, const std::vector<std::string>& args = {},
                      const std::string& requestType = {});

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  template <class T>
  using ServiceCall =
      std::function<std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>(Net::TeamsService&)>;
  // What follows an accepted call: takes its payload and sets the request's
  // result, at once (returning an empty routine) or after waits of its own.
  template <class T, class R>
  using Then = std::function<engine::Routine(T, typename Request<R>::Setter)>;

  // Which refreshes of the error policy may start a fetch: a fetch that is
  // itself failing does not start itself again (it would loop for as long
  // as the server refuses).
  enum class Refetch { All, NotDonations, NotDuels };

  Net::TeamsService& Service() { return *_teamsService; }
  bool ApplyErrorPolicy(bool success, const std::optional<ApiError>& error, const OnError& onError,
                        bool refreshTeam, const std::string& requestType, Refetch refetch);

  // The one runner of the teams calls, as a request's producer: waits for
  // the application's start, runs the call (a failed call faults the request
  // with its kind; nothing is shown), applies the error policy (a refusal
  // ends the request without a result, or faults it when no popup told the
  // player), then hands the payload to then.
  template <class T, class R>
  Producer<R> TeamCall(ServiceCall<T> call, OnError onError, bool refreshTeam, Then<T, R> then,
                       Refetch refetch = Refetch::All);
  template <class T, class R>
  engine::Routine RunRequest(ServiceCall<T> call, OnError onError, bool refreshTeam, Refetch refetch,
                             Then<T, R> then, typename Request<R>::Setter result);
  // The common form, started at once: the payload is the result, and
  // onSuccess runs once it is set.
  template <class T>
  MaybeRequest<T> SendRequestAndShowErrors(ServiceCall<T> call, OnError onError,
                                           std::function<void(const T&)> onSuccess, bool refreshTeam);
  // The same with a routine of this model that follows the accepted call.
  template <class T>
  MaybeRequest<T> SendRequestAndShowErrors(
      ServiceCall<T> call, OnError onError, bool refreshTeam,
      engine::Routine (TeamsViewModel::*then)(T, typename Request<std::optional<T>>::Setter));
  // The checks before create and update; true when one failed (reported).
  bool ConfigMissing(const OnError& onError);
  bool DescriptionRejected(const std::optional<std::string>& description, const OnError& onError);
  void RejectBeforeSending(ApiErrorCode code, const std::vector<std::string>& args, const OnError& onError);

  engine::Routine FeatureCheck(Request<Net::FeatureUnlockedResponse>::Setter result);
  engine::Routine FetchTeamsConfig(Request<std::optional<TeamsConfig>>::Setter result);
  engine::Routine FetchCraftingConfig(Request<std::optional<TeamsCraftingConfig>>::Setter result);
  engine::Routine FetchMyTeam(Request<std::optional<Net::TeamInfo>>::Setter result);
  // What follows the accepted calls that wait again before their result.
  engine::Routine NameOtherTeam(Net::TeamInfo team, Request<std::optional<Net::TeamInfo>>::Setter result);
  engine::Routine Created(Net::TeamInfo created, Request<std::optional<Net::TeamInfo>>::Setter result);
  engine::Routine RankChanged(Net::TeamRoster roster, Request<std::optional<Net::TeamRoster>>::Setter result);
  engine::Routine Joined(Net::TeamsRequestToJoinResponse reply,
                         Request<std::optional<Net::TeamsRequestToJoinResponse>>::Setter result);
  // The muted list a mute, an unmute or a fetch answered.
  Then<Net::TeamsMutedPlayersList, std::optional<std::vector<std::string>>> MutedPlayersThen(bool changed);
  engine::Routine ActOnMembershipChange(bool wasAdded);
  engine::Routine CheckJoinTeamChallengeRoutine();
  void CheckJoinTeamChallenge();
  void OnPlayerLevelChanged();
  void CachePlayerTeamId(const std::string& teamId);
  void UpdateCachedTeamInfo(const Net::TeamHeaderInfo& header,
                            const std::vector<Net::TeamRosterEntry>& roster);
  void ReplaceMutedPlayers(const std::vector<std::string>& mutedPlayers);
  void SetHasNewPlayerTeamInfo(bool value) { _hasNewPlayerTeamInfo = value; }
  // Drops the crafting model's information (when that model is present):
  // what the player may craft changes with the team.
  void RefreshCraftingInfo();
  void PlayerLeft(const std::string& externalPlayerId);
  // Names the roster's members after their publisher profiles (none for a
  // member without one); a failed lookup leaves the names as they came.
  // roster must outlive the routine.
  engine::Routine PopulateTeamMemberNames(std::vector<Net::TeamRosterEntry>& roster);
  void HandleDuelMessage(const std::shared_ptr<Net::ChannelMessage>& message);
  // Adds the duels the server sent to the cache.
  void CacheDuels(const std::vector<Net::DuelRequestBlock>& duels);

  engine::Routine ExpiryTimer(Net::DonationRequestBlock request);
  engine::Routine HandleDonationMessage(std::shared_ptr<Net::DonationMessage> message,
                                        bool raiseEventOnCompletion);
  void StartDonationMessage(const std::shared_ptr<Net::DonationMessage>& message);

  std::shared_ptr<DynamicRef<ProgressionViewModel>> _progressionViewModel;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<ProfileViewModel>> _profileViewModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  ChatSource _chatSource;
  SessionSource _sessionSource;
  // The chat service this component listens to.
  std::weak_ptr<Net::ChatService> _listenedChat;
  GivenService<Net::TeamsService> _teamsService{"teams service"};
  GivenService<FeatureConfigService> _featureConfigService{"feature configuration service"};
  engine::Ref<ProgressionViewModel> _levelSubscription;
  engine::Ref<DeckViewModel> _heroSubscription;

  RequestPtr<Net::FeatureUnlockedResponse> _isFeatureUnlocked;
  MaybeRequest<TeamsConfig> _teamsConfig;
  MaybeRequest<TeamsCraftingConfig> _teamsCraftingConfig;
  MaybeRequest<Net::TeamInfo> _myTeam;
  MaybeRequest<std::vector<std::string>> _myMutedPlayers;
  RequestPtr<std::vector<Net::DonationRequestBlock>> _myTeamDonationRequests;
  RequestPtr<std::vector<Net::DuelRequestBlock>> _myTeamDuelRequests;

  std::optional<::Corvane::UserData> _userData;
  std::string _chatChannelName;
  std::string _eventChannelName;
  bool _hasNewPlayerTeamInfo = false;
  bool _teamMembershipRequestInProgress = false;
  std::shared_ptr<const Net::ITeamMembershipChangedArgs> _lastMembershipChangedArgs;
  bool _joinTeamChallengeChecked = false;

  std::string _requestIdToClaim;
  DateTime _nextRequestAvailableAt = DateTime::min();
  DonationRequestCache _donationRequestCache;
  engine::RoutineHandle _awaitNextExpiringRequestTask;
  DuelRequestsCache _duelRequestsCache;

  // The error-code sets of the error policy.
  std::vector<ApiErrorCode> _refreshTeamErrors, _refreshDonationErrors, _refreshDuelErrors;
};

BOOST_DESCRIBE_STRUCT(TeamsViewModel, (MetaViewModel), ())

}  // namespace Corvane::UI::Teams
