#include "net/offline/OfflineTeamsFeatures.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "Scripts/Account/SessionService.h"
#include "common/DynamicRef.h"
#include "net/FeatureUnlockedResponse.h"
#include "net/UserData.h"
#include "social/TeamRequests.h"
#include "ui/PlayerData.h"

namespace Corvane {
namespace {

using Registry = OfflineEndpointRegistry;
using Feature = Registry::TeamsFeature;
using Rank = GameConstants::TeamRank;
using Net::InviteStatus;
using Net::TeamRosterEntry;

constexpr const char* kPlaceholderTeamName = "Offline Team";
constexpr const char* kPlaceholderBadgeId = "offline-badge";
constexpr int32_t kMaxSearchPage = 1000;

int32_t Between(std::mt19937& random, int32_t low, int32_t high) {
  return std::uniform_int_distribution<int32_t>(low, high)(random);
}

TeamRosterEntry Entry(std::string id, Rank rank, InviteStatus invite, int32_t level, int32_t points,
                      PlayerIcon icon, std::string name) {
  TeamRosterEntry e;
  e.ExternalPlayerId = std::move(id);
  e.Rank = rank;
  e.InviteStatus = invite;
  e.Level = level;
  e.LeaguePoints = points;
  e.PlayerIcon = std::move(icon);
  e.DisplayName = std::move(name);
  return e;
}

// The first roster entry of the player (ordinal comparison).
std::vector<TeamRosterEntry>::iterator Find(std::vector<TeamRosterEntry>& roster, const std::string& id) {
  return std::find_if(roster.begin(), roster.end(), [&](const auto& e) { return e.ExternalPlayerId == id; });
}

template <class TRequest, class TResponse>
using TeamsEndpoint = Registry::DevRequestEndpoint<Feature, TRequest, TResponse>;

template <class TRequest, class TResponse>
using CraftingEndpoint = Registry::DevRequestEndpoint<Registry::TeamsCraftingFeature, TRequest, TResponse>;

class IsFeatureUnlocked final : public Registry::DevEndpoint<Feature, Net::FeatureUnlockedResponse> {
 public:
  std::string Name() const override { return "featureUnlocked"; }
  Net::FeatureUnlockedResponse CallInternal() override {
    return {FeatureSettings().FeatureIsUnlockedForPlayer};
  }
};

class CreateTeam final : public TeamsEndpoint<Net::TeamsCreateRequest, Net::TeamInfo> {
 public:
  std::string Name() const override { return "create"; }
  Net::TeamInfo CallInternal(const Net::TeamsCreateRequest& request) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::TeamHeaderInfo header;
    header.Id = "newTeamId-" + std::to_string(OfflineNext(random, 100000));
    header.BadgeId = request.BadgeId;
    header.Description = request.Description;
    header.MinimumLeague = request.MinimumLeague;
    header.Privacy = request.Privacy;
    header.DisplayName = request.Name;
    header.UniqueName = request.Name + "#9876";
    header.ChannelName = Feature::kChannelName;
    header.EventChannelName = Feature::kEventChannelName;
    ParentFeature->Teams.push_back({header, Feature::DefaultOfflineRoster()});
    return ParentFeature->Teams.back().Info();
  }
};

class SearchForTeams final : public TeamsEndpoint<Net::TeamsSearchRequest, Net::TeamsSearchResponse> {
 public:
  std::string Name() const override { return "search"; }
  Net::TeamsSearchResponse CallInternal(const Net::TeamsSearchRequest& request) override {
    Net::TeamsSearchResponse response;
    std::mt19937 random = OfflineTimeSeededRandom();
    const auto& settings = FeatureSettings();
    // 64 bits: a hostile offset near the top of the range must not wrap;
    // and a page holds at most kMaxSearchPage teams, so a huge limit cannot
    // stall the main thread building billions of them.
    const int64_t end =
        static_cast<int64_t>(request.Offset) + std::clamp<int32_t>(request.Limit, 0, kMaxSearchPage);
    for (int64_t i = request.Offset; i < end; ++i) {
      const std::string n = std::to_string(i);
      Net::TeamSummary summary;
      summary.TeamId = "123" + n;
      summary.Name = "Team" + n;
      summary.Description = "Team" + n;
      summary.UniqueName = n;
      summary.BadgeId = settings.BadBadgeUuid ? std::string() : ParentFeature->RandomBadgeId(random);
      summary.Privacy = GameConstants::TeamPrivacy::Open;
      summary.AverageLevel = 1;
      summary.MinimumLeague = "league-play";
      summary.MemberCount = static_cast<int32_t>(i);
      summary.JoinRequestOutstanding = settings.JoinRequestPending;
      response.TeamSummaries.push_back(std::move(summary));
    }
    return response;
  }
};

class GetTeam final : public TeamsEndpoint<Net::TeamsGetRequest, Net::TeamInfo> {
 public:
  std::string Name() const override { return "getTeam"; }
  Net::TeamInfo CallInternal(const Net::TeamsGetRequest& request) override {
    if (!request.TeamId) {
      if (ParentFeature->Teams.empty()) throw ApiErrorException(ApiErrorCode::TEAM_NOT_FOUND);
      return ParentFeature->Teams.back().Info();
    }
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::TeamInfo team = ParentFeature->CreateDefaultTeam().Info();
    team.HeaderInfo.Id = *request.TeamId;
    team.Roster.clear();
    TeamRosterEntry local = Entry(ParentFeature->LocalPlayerId, Rank::Leader, InviteStatus::None, 40,
                                  Between(random, 1, 1999), ParentFeature->Icon(0), "Offline Player");
    local.JoinTimestamp = OfflineUtcNow();
    team.Roster.push_back(std::move(local));
    for (std::size_t i = 0; i < ParentFeature->wayriderProfilePortraitKeys.size(); ++i) {
      const bool officer = Between(random, 0, 2) == 0;
      TeamRosterEntry e = Entry("PlayerId_" + std::to_string(Between(random, 0, 4999)),
                                officer ? Rank::Officer : Rank::Member, InviteStatus::None,
                                Between(random, 1, 39), Between(random, 1, 1999), ParentFeature->Icon(i),
                                (officer ? "Offline Officer " : "Offline Member ") + std::to_string(i));
      e.JoinTimestamp = OfflineUtcNow();
      team.Roster.push_back(std::move(e));
    }
    return team;
  }
};

class UpdateTeam final : public TeamsEndpoint<Net::TeamsUpdateRequest, Net::TeamHeaderInfo> {
 public:
  std::string Name() const override { return "update"; }
  Net::TeamHeaderInfo CallInternal(const Net::TeamsUpdateRequest& request) override {
    Feature& f = *ParentFeature;
    Net::TeamHeaderInfo scratch;
    Net::TeamHeaderInfo& header =
        f.Teams.empty() ? (scratch = f.CreateDefaultTeam().HeaderInfo) : f.Teams.back().HeaderInfo;
    header.Description = request.Description;
    header.Privacy = request.Privacy;
    header.BadgeId = request.BadgeId;
    header.MinimumLeague = request.MinimumLeague;
    return header;
  }
};

class ChangeTeamMemberRank final : public TeamsEndpoint<Net::TeamsChangeRankRequest, Net::TeamRoster> {
 public:
  std::string Name() const override { return "changeRank"; }
  Net::TeamRoster CallInternal(const Net::TeamsChangeRankRequest& request) override {
    const auto roster = ParentFeature->CurrentOrDefault().Roster;
    auto leader =
        std::find_if(roster->begin(), roster->end(), [](const auto& e) { return e.Rank == Rank::Leader; });
    auto target = Find(*roster, request.ExternalPlayerId);
    if (target != roster->end()) {
      target->Rank = request.NewRank;
      // Also when the target was the leader, which then ends as an officer.
      if (request.NewRank == Rank::Leader && leader != roster->end()) leader->Rank = Rank::Officer;
    }
    return Net::TeamRoster{*roster};
  }
};

class RespondToTeamJoinRequest final
    : public TeamsEndpoint<Net::TeamsRespondToJoinRequest, std::optional<TeamRosterEntry>> {
 public:
  std::string Name() const override { return "respondToJoinRequest"; }
  std::optional<TeamRosterEntry> CallInternal(const Net::TeamsRespondToJoinRequest& request) override {
    const auto roster = ParentFeature->CurrentOrDefault().Roster;
    auto entry = Find(*roster, request.ExternalPlayerId);
    if (entry == roster->end()) return std::nullopt;
    if (request.Approved) {
      entry->Rank = Rank::Member;
      entry->InviteStatus = InviteStatus::None;
      entry->JoinTimestamp = OfflineUtcNow();
      return *entry;
    }
    TeamRosterEntry removed = *entry;
    roster->erase(entry);
    return removed;
  }
};

class KickTeamMember final : public TeamsEndpoint<Net::TeamsKickMemberRequest, Net::TeamRoster> {
 public:
  std::string Name() const override { return "kickMember"; }
  Net::TeamRoster CallInternal(const Net::TeamsKickMemberRequest& request) override {
    const auto roster = ParentFeature->CurrentOrDefault().Roster;
    if (auto entry = Find(*roster, request.ExternalPlayerId); entry != roster->end()) roster->erase(entry);
    return Net::TeamRoster{*roster};
  }
};

class LeaveTeam final : public Registry::DevEndpoint<Feature, Net::TeamsLeaveTeamResponse> {
 public:
  std::string Name() const override { return "leave"; }
  Net::TeamsLeaveTeamResponse CallInternal() override {
    ParentFeature->Teams.clear();
    return {true};
  }
};

class RequestToJoinTeam final
    : public TeamsEndpoint<Net::TeamsRequestToJoinRequest, Net::TeamsRequestToJoinResponse> {
 public:
  std::string Name() const override { return "requestToJoin"; }
  Net::TeamsRequestToJoinResponse CallInternal(const Net::TeamsRequestToJoinRequest&) override {
    Feature& f = *ParentFeature;
    if (f.Teams.empty()) f.Teams.push_back(f.CreateDefaultTeam());
    Feature::Team& team = f.Teams.back();
    team.Roster->push_back(
        Entry(f.LocalPlayerId, Rank::Member, InviteStatus::TeamToRespond, 5, 0, f.Icon(0), "Offline Player"));
    return {FeatureSettings().JoinTeamImmediate, team.HeaderInfo, *team.Roster};
  }
};

class GetMutedPlayers final
    : public TeamsEndpoint<Net::TeamsGetMutedPlayersRequest, Net::TeamsGetMutedPlayersResponse> {
 public:
  std::string Name() const override { return "getMutedPlayers"; }
  Net::TeamsGetMutedPlayersResponse CallInternal(const Net::TeamsGetMutedPlayersRequest&) override {
    Net::TeamsGetMutedPlayersResponse r;
    r.MutedPlayers = Registry::MutedPlayers();
    return r;
  }
};

class MutePlayer final : public TeamsEndpoint<Net::TeamsMutePlayerRequest, Net::TeamsMutePlayerResponse> {
 public:
  std::string Name() const override { return "mutePlayer"; }
  Net::TeamsMutePlayerResponse CallInternal(const Net::TeamsMutePlayerRequest& request) override {
    Registry::MutedPlayers().push_back(request.ExternalPlayerId);
    Net::TeamsMutePlayerResponse r;
    r.MutedPlayers = Registry::MutedPlayers();
    return r;
  }
};

class UnmutePlayer final
    : public TeamsEndpoint<Net::TeamsUnmutePlayerRequest, Net::TeamsUnmutePlayerResponse> {
 public:
  std::string Name() const override { return "unmutePlayer"; }
  Net::TeamsUnmutePlayerResponse CallInternal(const Net::TeamsUnmutePlayerRequest& request) override {
    auto& muted = Registry::MutedPlayers();
    if (auto it = std::find(muted.begin(), muted.end(), request.ExternalPlayerId); it != muted.end())
      muted.erase(it);
    Net::TeamsUnmutePlayerResponse r;
    r.MutedPlayers = muted;
    return r;
  }
};

class GetDonationEndpoint final : public CraftingEndpoint<Net::GetDonationRequest, Net::GetDonationResponse> {
 public:
  std::string Name() const override { return "/teams/crafting/getDonationRequest"; }
  Net::GetDonationResponse CallInternal(const Net::GetDonationRequest& request) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::GetDonationResponse r;
    r.DonationRequest = Registry::GetRandomizedDonationBlock(random);
    r.DonationRequest.Id = request.Id;
    return r;
  }
};

class GetDonationsEndpoint final
    : public CraftingEndpoint<Net::GetDonationsRequest, Net::GetDonationsResponse> {
 public:
  std::string Name() const override { return "/teams/crafting/getDonationRequests"; }
  Net::GetDonationsResponse CallInternal(const Net::GetDonationsRequest&) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::GetDonationsResponse r;
    for (int i = 0; i < 4; ++i) r.DonationRequests.push_back(Registry::GetRandomizedDonationBlock(random));
    Net::DonationRequestBlock& last = r.DonationRequests.back();
    last.AllowedToDonate = false;
    last.ExpiresAt = OfflineUtcNow() - std::chrono::minutes(10);
    r.RequestIdToClaim = last.Id;
    return r;
  }
};

class CreateDonationEndpoint final
    : public CraftingEndpoint<Net::CreateDonationRequest, Net::CreateDonationResponse> {
 public:
  std::string Name() const override { return "/teams/crafting/createDonationRequest"; }
  Net::CreateDonationResponse CallInternal(const Net::CreateDonationRequest&) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::CreateDonationResponse r;
    r.DonationRequest = Registry::GetRandomizedDonationBlock(random);
    r.DonationRequest.ExternalPlayerId = ParentFeature->LocalPlayerId;
    return r;
  }
};

class DonateToRequestEndpoint final : public CraftingEndpoint<Net::DonateToRequest, Net::DonateToResponse> {
 public:
  std::string Name() const override { return "/teams/crafting/donateToRequest"; }
  Net::DonateToResponse CallInternal(const Net::DonateToRequest& request) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::DonateToResponse r;
    r.UpdatedDonationRequest = Registry::GetRandomizedDonationBlock(random);
    r.UpdatedDonationRequest.Id = request.Id;
    r.UpdatedCurrency = CraftingAmount{static_cast<CraftingCurrency>(0), 50};
    return r;
  }
};

class ClaimDonationEndpoint final
    : public CraftingEndpoint<Net::ClaimDonationRequest, Net::ClaimDonationResponse> {
 public:
  std::string Name() const override { return "/teams/crafting/claimDonationRequest"; }
  Net::ClaimDonationResponse CallInternal(const Net::ClaimDonationRequest&) override {
    std::mt19937 random = OfflineTimeSeededRandom();
    Net::ClaimDonationResponse r;
    r.DonationRequest = Registry::GetRandomizedDonationBlock(random);
    r.Rewards.Currency = static_cast<CraftingCurrency>(0);
    r.Rewards.CurrentAmount = 100;
    r.Rewards.AddedAmount = 50;
    r.DonatingPlayers = {{"PlayerId_1", 5}, {"PlayerId_2", 3}};
    return r;
  }
};

}  // namespace

std::string OfflineSignedInPersonaId() {
  // The signed-in session the application provides.
  std::shared_ptr<Mirelle::Session::SessionService> session =
      DynamicRef<>::FindShared<Mirelle::Session::SessionService>();
  return session ? session->PersonaId() : std::string();
}

std::shared_ptr<std::vector<TeamRosterEntry>>& Feature::DefaultOfflineRoster() {
  static std::shared_ptr<std::vector<TeamRosterEntry>> roster =
      std::make_shared<std::vector<TeamRosterEntry>>();
  return roster;
}

Feature::TeamsFeature() {
  wayriderProfilePortraitKeys = {"Portrait_01", "Portrait_02", "Portrait_03", "Portrait_04", "Portrait_05",
                                 "Portrait_06", "Portrait_07", "Portrait_08", "Portrait_09", "Portrait_10"};
  LocalPlayerId = OfflineSignedInPersonaId();
  PlayerData::OnReceivedUserData.Add(this, [this](const UserData& data) { OnReceivedUserData(data); });

  auto roster = std::make_shared<std::vector<TeamRosterEntry>>();
  TeamRosterEntry local =
      Entry(LocalPlayerId, Rank::Leader, InviteStatus::None, 40, 301, Icon(0), "Offline Player");
  local.JoinTimestamp = OfflineUtcNow();
  roster->push_back(std::move(local));
  roster->push_back(
      Entry("PlayerId_1", Rank::Officer, InviteStatus::None, 30, 600, Icon(1), "Offline Officer"));
  roster->push_back(
      Entry("PlayerId_2", Rank::Member, InviteStatus::None, 20, 950, Icon(2), "Offline Member 2"));
  roster->push_back(
      Entry("PlayerId_3", Rank::Member, InviteStatus::None, 5, 10, Icon(3), "Offline Member 3"));
  roster->push_back(
      Entry("PlayerId_4", Rank::Member, InviteStatus::None, 5, 1224, Icon(4), "Offline Member 4"));
  roster->push_back(
      Entry("PlayerId_5", Rank::None, InviteStatus::TeamToRespond, 5, 1900, Icon(5), "Offline Applicant 5"));
  roster->push_back(
      Entry("PlayerId_6", Rank::None, InviteStatus::TeamToRespond, 15, 2100, Icon(6), "Offline Applicant 6"));
  roster->push_back(
      Entry("PlayerId_7", Rank::None, InviteStatus::PlayerToRespond, 10, 9999, Icon(7), "Offline Invitee 7"));
  DefaultOfflineRoster() = std::move(roster);

  using S = TeamsDevelopmentSettings;
  RegisterEndpoint<IsFeatureUnlocked>(this, Of(&S::IsFeatureUnlocked));
  RegisterEndpoint<CreateTeam>(this, Of(&S::CreateTeam));
  RegisterEndpoint<SearchForTeams>(this, Of(&S::TeamsSearch));
  RegisterEndpoint<GetTeam>(this, Of(&S::GetTeam));
  RegisterEndpoint<UpdateTeam>(this, Of(&S::UpdateTeam));
  RegisterEndpoint<ChangeTeamMemberRank>(this, Of(&S::ChangeRank));
  RegisterEndpoint<RespondToTeamJoinRequest>(this, Of(&S::RespondToJoinRequest));
  RegisterEndpoint<KickTeamMember>(this, Of(&S::KickMember));
  RegisterEndpoint<LeaveTeam>(this, Of(&S::LeaveTeam));
  RegisterEndpoint<RequestToJoinTeam>(this, Of(&S::RequestToJoin));
  RegisterEndpoint<GetMutedPlayers>(this, Of(&S::GetMutedPlayers));
  RegisterEndpoint<MutePlayer>(this, Of(&S::MutePlayer));
  RegisterEndpoint<UnmutePlayer>(this, Of(&S::UnmutePlayer));
}

Feature::~TeamsFeature() { PlayerData::OnReceivedUserData.RemoveAll(this); }

PlayerIcon Feature::Icon(std::size_t portrait) const {
  return PlayerIcon{"wayrider",
                    wayriderProfilePortraitKeys.at(portrait % wayriderProfilePortraitKeys.size())};
}

std::string Feature::RandomBadgeId(std::mt19937& random) const {
  if (!Settings || !Settings->BadgeSettings || Settings->BadgeSettings->TeamsBadgeData.empty())
    return kPlaceholderBadgeId;
  return Settings->BadgeSettings->GetRandomBadge(random).Uuid;
}

Feature::Team Feature::CreateDefaultTeam() {
  std::mt19937 random = OfflineTimeSeededRandom();
  Team team;
  team.Roster = DefaultOfflineRoster();
  Net::TeamHeaderInfo& h = team.HeaderInfo;
  h.Id = "offline-team-id";
  h.DisplayName = kPlaceholderTeamName;
  h.Description = "A team of the offline emulation";
  h.UniqueName = std::string(kPlaceholderTeamName) + "#" + std::to_string(1000 + OfflineNext(random, 9000));
  h.MinimumLeague = "league-play";
  h.Privacy = GameConstants::TeamPrivacy::Private;
  h.ChannelName = kChannelName;
  h.EventChannelName = kEventChannelName;
  h.BadgeId = RandomBadgeId(random);
  return team;
}

Feature::Team Feature::CurrentOrDefault() { return Teams.empty() ? CreateDefaultTeam() : Teams.back(); }

void Feature::AddTestRosterEntry(const TeamRosterEntry& entry) {
  if (Teams.empty()) throw std::out_of_range("AddTestRosterEntry: no current team");
  Teams.back().Roster->push_back(entry);
}

void Feature::OnReceivedUserData(const UserData& data) {
  LocalPlayerId = data.ExternalPlayerId;
  if (Settings && Settings->PlayerStartsInFakeTeam) Teams.push_back(CreateDefaultTeam());
}

Registry::TeamsCraftingFeature::TeamsCraftingFeature() {
  LocalPlayerId = OfflineSignedInPersonaId();
  PlayerData::OnReceivedUserData.Add(this, [this](const UserData& data) { OnReceivedUserData(data); });
  using S = TeamsCraftingDevelopmentSettings;
  RegisterEndpoint<GetDonationEndpoint>(this, Of(&S::GetDonationSettings));
  RegisterEndpoint<GetDonationsEndpoint>(this, Of(&S::GetDonationsSettings));
  RegisterEndpoint<CreateDonationEndpoint>(this, Of(&S::CreateDonationSettings));
  RegisterEndpoint<DonateToRequestEndpoint>(this, Of(&S::DonateToRequestSettings));
  RegisterEndpoint<ClaimDonationEndpoint>(this, Of(&S::ClaimDonationSettings));
}

Registry::TeamsCraftingFeature::~TeamsCraftingFeature() { PlayerData::OnReceivedUserData.RemoveAll(this); }

void Registry::TeamsCraftingFeature::OnReceivedUserData(const UserData& data) {
  LocalPlayerId = data.ExternalPlayerId;
}

}  // namespace Corvane
