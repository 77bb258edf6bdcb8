/*
 * Checks membership requests against the cached teams configuration, sends them through the shared
 * request helpers, and brings the cached team in line with each accepted reply. Creating, joining
 * and leaving set _teamMembershipRequestInProgress before sending and clear it in their success
 * step, after the membership event has been raised. Some replies update the cached team in place;
 * others drop it, so that the next question fetches it again. The saved header name lives in
 * PlayerPrefs, apart from that cache: SaveTeamName writes or deletes it, and an accepted leave
 * deletes it.
 */
#include "social/TeamsViewModel.h"

#include <string>

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioMiddleware.h"
#include "rewards/InventoryViewModel.h"
#include "social/TeamsViewModelRequests.h"
#include "store/InsufficientFundsDialog.h"

// The teams view model's membership requests (founding, editing, ranks, join
// requests, kicks, leaving, muting) and the team name it saves for the
// header menu.

namespace Corvane::UI::Teams {

using namespace Net;

namespace {

// Length in UTF-16 code units: one per code point, two above the BMP.
int32_t Utf16Length(const std::string& text) {
  // "Drag" followed by two dragon emoji gives 8: four ASCII bytes count 1 each, each 0xF0 lead
  // byte counts 2, and the continuation bytes 0x9F 0x90 0x89 count nothing. Empty text gives 0.
  int32_t units = 0;
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte such as 0xF0 would compare as a negative
    // number and the four-byte test would not hold.
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++units;  // a lead byte or ASCII
    if (b >= 0xF0) ++units;           // four bytes: a surrogate pair
  }
  return units;
}

// The slot is ignored, so different slots share one stored key. Reading, saving and leaving all
// build the key here and so agree on it.
std::string SavedTeamNameKeyOf(TeamsViewModel::WhoIsAsking slot) {
  // One member: its name fills the key.
  (void)slot;
  return Format(TeamsViewModel::SavedTeamNameKey, "TeamsHeaderMenu");
}

}  // namespace

// Shared exit for checks that fail before a call goes out. Popup and callback both run before the
// public method returns, so a caller can hear the code before it holds its request. An empty
// onError is allowed.
void TeamsViewModel::RejectBeforeSending(ApiErrorCode code, const std::vector<std::string>& args,
                                         const OnError& onError) {
  ShowErrorPopup(code, args);
  if (onError) onError(ApiError{code, std::nullopt});
}

// Returns false only when a finished, unfaulted request holds a configuration; otherwise the
// refusal has already been reported. Run it first: DescriptionRejected and CreateTeam dereference
// _teamsConfig and its result without looking again.
bool TeamsViewModel::ConfigMissing(const OnError& onError) {
  const bool missing = !_teamsConfig || _teamsConfig->IsExecuting || _teamsConfig->IsFaulted() ||
                       !_teamsConfig->Result().has_value();
  if (missing) RejectBeforeSending(ApiErrorCode::TEAM_CONFIG_NOT_FOUND, {}, onError);
  return missing;
}

// An absent description counts as length 0, and both limits are inclusive. With a minimum of 4 and
// a maximum of 6, length 0 is refused with 4 as the popup's argument, 5 passes and 7 is too large.
// A minimum of 0 turns the lower check off.
bool TeamsViewModel::DescriptionRejected(const std::optional<std::string>& description,
                                         const OnError& onError) {
  const TeamsConfig config = *_teamsConfig->Result();
  const int32_t length = description ? Utf16Length(*description) : 0;
  if (config.TeamDescriptionLengthMin > 0 && length < config.TeamDescriptionLengthMin) {
    RejectBeforeSending(ApiErrorCode::TEAM_DESCRIPTION_TOO_SMALL,
                        {std::to_string(config.TeamDescriptionLengthMin)}, onError);
    return true;
  }
  if (length > config.TeamDescriptionLengthMax) {
    RejectBeforeSending(ApiErrorCode::TEAM_DESCRIPTION_TOO_LARGE, {}, onError);
    return true;
  }
  return false;
}

// Each failed check returns an already finished request without a value, and nothing is sent. When
// several checks would fail, the order decides which code is reported: configuration, gold, name,
// description. Gold is not checked while _userData is unset.
TeamsViewModel::MaybeRequest<TeamInfo> TeamsViewModel::CreateTeam(TeamsCreateRequest request,
                                                                  OnError onError) {
  const auto none = [] { return Finished<std::optional<TeamInfo>>(std::nullopt); };
  if (ConfigMissing(onError)) return none();
  const TeamsConfig config = *_teamsConfig->Result();
  if (_userData && _userData->CurrencyCoins < config.CreateTeamCost) {
    // The missing-gold notice is the insufficient-funds dialog's, not a popup.
    if (_insufficientFundsDialog) {
      _insufficientFundsDialog->Show(CurrencyType::Gold);
    } else {
      Tolvar::Log::Error("TeamsViewModel", "No insufficient-funds dialog to tell the player gold is missing");
    }
    if (onError) onError(ApiError{ApiErrorCode::NOT_ENOUGH_COINS, std::nullopt});
    return none();
  }
  const int32_t nameLength = Utf16Length(request.Name);
  // The test for 0 refuses an empty name even when the configured minimum is 0.
  if (nameLength == 0 || nameLength < config.TeamNameLengthMin) {
    RejectBeforeSending(ApiErrorCode::TEAM_NAME_TOO_SMALL, {std::to_string(config.TeamNameLengthMin)},
                        onError);
    return none();
  }
  if (nameLength > config.TeamNameLengthMax) {
    RejectBeforeSending(ApiErrorCode::TEAM_NAME_TOO_LARGE, {}, onError);
    return none();
  }
  if (DescriptionRejected(request.Description, onError)) return none();
  // Set only after the last check, because the early returns above have no reply that could clear
  // it again.
  _teamMembershipRequestInProgress = true;
  if (!_confirmSoundEvent.empty())
    engine::AudioMiddleware::PostEvent(_confirmSoundEvent, engine::Ref<engine::GameObject>(&gameObject()));
  return SendRequestAndShowErrors<TeamInfo>(
      [request = std::move(request)](TeamsService& s) mutable { return s.Create(request); },
      std::move(onError), true, &TeamsViewModel::Created);
}

// The old team is dropped before the name lookup suspends, so no old team is shown meanwhile. The
// event follows the cache update, which lets its listeners read the new team. The result comes
// last: it moves the reply away, and whoever awaits the request then finds cache, event and wallet
// dealt with.
engine::Routine TeamsViewModel::Created(TeamInfo created, Request<std::optional<TeamInfo>>::Setter result) {
  ClearCachedTeamData();
  co_await PopulateTeamMemberNames(created.Roster);
  UpdateCachedTeamInfo(created.HeaderInfo, created.Roster);
  OnMyTeamMembershipChanged();
  // Founding the team spent gold.
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value()) inventory->TeamCreated();
  _teamMembershipRequestInProgress = false;
  result(std::move(created));
}

TeamsViewModel::MaybeRequest<TeamHeaderInfo> TeamsViewModel::UpdateTeam(TeamsUpdateRequest request,
                                                                        OnError onError) {
  if (ConfigMissing(onError) || DescriptionRejected(request.Description, onError)) {
    return Finished<std::optional<TeamHeaderInfo>>(std::nullopt);
  }
  return SendRequestAndShowErrors<TeamHeaderInfo>(
      [request](TeamsService& s) mutable { return s.UpdateTeam(request); }, std::move(onError),
      [this](const TeamHeaderInfo& header) {
        // The reply holds only the header, so the roster comes from the cached team. Without a
        // cached team there is no roster to combine it with, and the cache is invalidated instead.
        std::optional<TeamInfo> team;
        if (TryGetMyTeam_Cached(team) && team) {
          _myTeam = Finished<std::optional<TeamInfo>>(TeamInfo{header, team->Roster});
          OnMyTeamInfoChanged();
        } else {
          InvalidateTeamInfo();
        }
      },
      true);
}

TeamsViewModel::MaybeRequest<TeamRoster> TeamsViewModel::ChangeRank(TeamsChangeRankRequest request,
                                                                    OnError onError) {
  return SendRequestAndShowErrors<TeamRoster>(
      [request = std::move(request)](TeamsService& s) { return s.ChangeRank(request); }, std::move(onError),
      true, &TeamsViewModel::RankChanged);
}

engine::Routine TeamsViewModel::RankChanged(TeamRoster roster,
                                            Request<std::optional<TeamRoster>>::Setter result) {
  std::optional<TeamInfo> team;
  if (TryGetMyTeam_Cached(team) && team) {
    co_await PopulateTeamMemberNames(roster.Roster);
    // The cache may have moved on while the names were looked up.
    if (TryGetMyTeam_Cached(team) && team) {
      // The roster is copied because the whole reply is still handed to result below. Unlike the
      // update above, this branch raises no event itself.
      team->Roster = roster.Roster;
      _myTeam = Finished<std::optional<TeamInfo>>(std::move(team));
    } else {
      InvalidateTeamInfo();
    }
  } else {
    InvalidateTeamInfo();
  }
  result(std::move(roster));
}

TeamsViewModel::MaybeRequest<TeamRosterEntry> TeamsViewModel::RespondToJoinRequest(
    TeamsRespondToJoinRequest request, OnError onError) {
  // The reply is a single roster entry, not a team, so the cached team is dropped rather than
  // patched.
  return SendRequestAndShowErrors<TeamRosterEntry>(
      [request](TeamsService& s) { return s.RespondToJoinRequest(request); }, std::move(onError),
      [this](const TeamRosterEntry&) { InvalidateTeamInfo(); }, true);
}

TeamsViewModel::MaybeRequest<TeamRoster> TeamsViewModel::KickMember(TeamsKickMemberRequest request,
                                                                    OnError onError) {
  return SendRequestAndShowErrors<TeamRoster>([request](TeamsService& s) { return s.KickMember(request); },
                                              std::move(onError),
                                              [this](const TeamRoster&) {
                                                InvalidateTeamInfo();
                                                InvalidateMutedPlayers();
                                              },
                                              true);
}

TeamsViewModel::MaybeRequest<TeamsRequestToJoinResponse> TeamsViewModel::RequestToJoin(
    TeamsRequestToJoinRequest request, OnError onError) {
  _teamMembershipRequestInProgress = true;
  // The false means that a refusal does not refresh the team, unlike the other membership requests
  // here.
  return SendRequestAndShowErrors<TeamsRequestToJoinResponse>(
      [request = std::move(request)](TeamsService& s) { return s.RequestToJoin(request); },
      std::move(onError), false, &TeamsViewModel::Joined);
}

engine::Routine TeamsViewModel::Joined(TeamsRequestToJoinResponse reply,
                                       Request<std::optional<TeamsRequestToJoinResponse>>::Setter result) {
  // Must come before the cache is cleared, since the answer depends on the cached membership. A
  // player joining from no team causes no crafting refresh.
  if (IsOnTeam()) RefreshCraftingInfo();
  ClearCachedTeamData();
  // Not joined is a normal answer, for instance when a private team keeps the request pending. The
  // cache then stays cleared, and the membership event is raised all the same.
  if (reply.Joined) {
    co_await PopulateTeamMemberNames(reply.Roster);
    UpdateCachedTeamInfo(reply.Team, reply.Roster);
  }
  OnMyTeamMembershipChanged();
  _teamMembershipRequestInProgress = false;
  result(std::move(reply));
}

TeamsViewModel::MaybeRequest<TeamsLeaveTeamResponse> TeamsViewModel::LeaveTeam(OnError onError) {
  _teamMembershipRequestInProgress = true;
  return SendRequestAndShowErrors<TeamsLeaveTeamResponse>(
      [](TeamsService& s) { return s.LeaveTeam({}); }, std::move(onError),
      [this](const TeamsLeaveTeamResponse&) {
        // Runs only for an accepted reply; a failed call leaves the team and the saved name alone.
        // The request's result is already set by the time this handler starts.
        _lastMembershipChangedArgs.reset();
        engine::PlayerPrefs::DeleteKey(SavedTeamNameKeyOf(WhoIsAsking::TeamsHeaderMenu));
        ClearCachedTeamData();
        OnMyTeamMembershipChanged();
        RefreshCraftingInfo();
        _teamMembershipRequestInProgress = false;
      },
      true);
}

// With changed set, the cached list is replaced before the result is delivered and the event
// raised, so both the awaiting caller and the listeners see the new list. Nothing here suspends,
// hence the empty routine.
TeamsViewModel::Then<TeamsMutedPlayersList, std::optional<std::vector<std::string>>>
TeamsViewModel::MutedPlayersThen(bool changed) {
  return [this, changed](TeamsMutedPlayersList list,
                         Request<std::optional<std::vector<std::string>>>::Setter r) {
    if (changed) ReplaceMutedPlayers(list.MutedPlayers);
    r(list.MutedPlayers);
    if (changed) OnMyMutedPlayersChanged();
    return engine::Routine();
  };
}

TeamsViewModel::MaybeRequest<std::vector<std::string>> TeamsViewModel::MutePlayer(
    std::string externalPlayerId, OnError onError) {
  // Goes to TeamCall directly because the reply type differs from the result type: the caller gets
  // the list of ids taken out of the reply.
  return StartRequest<std::optional<std::vector<std::string>>>(
      TeamCall<TeamsMutePlayerResponse, std::optional<std::vector<std::string>>>(
          [id = std::move(externalPlayerId)](TeamsService& s) { return s.MutePlayer({{id}}); },
          std::move(onError), true, MutedPlayersThen(true)));
}

TeamsViewModel::MaybeRequest<std::vector<std::string>> TeamsViewModel::UnmutePlayer(
    std::string externalPlayerId, OnError onError) {
  return StartRequest<std::optional<std::vector<std::string>>>(
      TeamCall<TeamsUnmutePlayerResponse, std::optional<std::vector<std::string>>>(
          [id = std::move(externalPlayerId)](TeamsService& s) { return s.UnmutePlayer({{id}}); },
          std::move(onError), true, MutedPlayersThen(true)));
}

std::optional<std::string> TeamsViewModel::GetSavedTeamName(WhoIsAsking slot) const {
  const std::string key = SavedTeamNameKeyOf(slot);
  // Asking for the key first keeps "nothing saved" (nullopt) apart from a saved empty name.
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  return engine::PlayerPrefs::GetString(key);
}

// The return value is an error text, and nullopt means success. A cached answer of "no team"
// counts as success and deletes the key; a request that is running, faulted or dropped changes
// nothing. A team without a display name is saved as an empty string.
std::optional<std::string> TeamsViewModel::SaveTeamName(WhoIsAsking slot) {
  std::optional<TeamInfo> team;
  if (!TryGetMyTeam_Cached(team))
    return std::string("Attempting to save team name while request not cached.");
  const std::string key = SavedTeamNameKeyOf(slot);
  if (team) {
    engine::PlayerPrefs::SetString(key, team->HeaderInfo.DisplayName.value_or(std::string()));
  } else {
    engine::PlayerPrefs::DeleteKey(key);
  }
  return std::nullopt;
}

}  // namespace Corvane::UI::Teams
