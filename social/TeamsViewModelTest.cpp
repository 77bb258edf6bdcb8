#include "social/TeamsViewModel.h"

#include <functional>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "engine/PlayerPrefs.h"
#include "net/ApiResponse.h"
#include "rewards/InventoryViewModel.h"
#include "social/IChatServiceProvider.h"
#include "social/SystemMessages.h"
#include "social/TeamsViewModelTestSupport.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using gateway::ScriptedReply;
using Net::TeamInfo;
using UI::Teams::TeamsViewModel;
using Rank = GameConstants::TeamRank;

ScriptedReply Refusal(ApiErrorCode code, const char* configToReload = nullptr) {
  json::object error{{"errorCode", static_cast<int64_t>(code)}};
  if (configToReload) error["configToReload"] = configToReload;
  return ScriptedReply::Json(json::serialize(json::object{{"success", false}, {"error", error}}));
}

// Records the codes an operation reports to its caller.
struct Reported {
  std::vector<ApiErrorCode> codes;
  TeamsViewModel::OnError Callback() {
    return [this](const ApiError& e) { codes.push_back(e.ErrorCode); };
  }
};

TEST_F(TeamsViewModelTest, MyTeamIsCachedWithItsChannelsAndTheTeamLastSeenIsRemembered) {
  engine::PlayerPrefs::DeleteKey(PlayerPreferences::StoredKey(TeamsViewModel::PlayerTeamCacheKey));
  std::vector<std::string> trace;
  TraceEvents(trace);

  auto none = model->GetMyTeam();
  EXPECT_EQ(model->GetMyTeam(), none) << "one request while it runs";
  ASSERT_TRUE(Await(none));
  ASSERT_FALSE(none->IsFaulted());
  EXPECT_FALSE(none->Result().has_value());
  EXPECT_FALSE(model->IsOnTeam());
  EXPECT_EQ(PlayerPreferences::GetString(TeamsViewModel::PlayerTeamCacheKey, "?"), "");
  EXPECT_FALSE(model->HasNewPlayerTeamInfo()) << "the first value stored is no news";
  EXPECT_EQ(model->GetMyTeam(), none) << "a finished request stays cached";

  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  model->InvalidateTeamInfo();
  auto mine = model->GetMyTeam();
  ASSERT_TRUE(Await(mine));
  ASSERT_TRUE(mine->Result().has_value());
  EXPECT_EQ(mine->Result()->Roster.size(), 2u);
  EXPECT_TRUE(model->IsOnTeam());
  EXPECT_EQ(model->ChatChannelName(), id + "-chat");
  EXPECT_EQ(model->PresenceChannelName(), id + "-chat");
  EXPECT_EQ(model->EventChannelName(), id + "-events");
  EXPECT_TRUE(model->HasNewPlayerTeamInfo()) << "another team than the one last seen";
  EXPECT_EQ(PlayerPreferences::GetString(TeamsViewModel::PlayerTeamCacheKey, ""), "Dragons#0001");
  EXPECT_EQ(trace, (std::vector<std::string>{"teamInfo", "newInfo"}));
  std::optional<TeamInfo> cached;
  EXPECT_TRUE(model->TryGetMyTeam_Cached(cached));
  EXPECT_EQ(cached->HeaderInfo.Id, id);

  trace.clear();
  model->ClearNewPlayerTeamInfoFlag();
  FetchTeam();
  EXPECT_FALSE(model->HasNewPlayerTeamInfo()) << "the same team again";
  EXPECT_EQ(trace, (std::vector<std::string>{"newInfo", "teamInfo"}));

  // A transport failure faults the request; the next question starts anew.
  teams.FailNext("teams_get_team_v2.1", ScriptedReply::Text("down", 500));
  model->InvalidateTeamInfo();
  auto failed = model->GetMyTeam();
  EXPECT_FALSE(model->TryGetMyTeam_Cached(cached)) << "running";
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_FALSE(model->TryGetMyTeam_Cached(cached));
  auto again = model->GetMyTeam();
  EXPECT_NE(again, failed);
  ASSERT_TRUE(Await(again));
  EXPECT_TRUE(again->Result().has_value());
  EXPECT_TRUE(Popups().empty());

  // With the feature locked there is no team, and the team route is not asked.
  teams.SetUnlocked(false);
  model->InvalidateFeatureUnlocked();
  const std::size_t asked = server.CountTo(teams.Path("teams_get_team_v2.1"));
  model->InvalidateTeamInfo();
  auto locked = model->GetMyTeam();
  ASSERT_TRUE(Await(locked));
  EXPECT_FALSE(locked->Result().has_value());
  EXPECT_EQ(server.CountTo(teams.Path("teams_get_team_v2.1")), asked);
}

TEST_F(TeamsViewModelTest, ATeamIsCreatedOnlyAfterTheConfigurationGoldNameAndDescriptionChecksPass) {
  Reported reported;
  model->InvalidateTeamsConfig();
  auto early = model->CreateTeam({"Dragons", "", "badge-1", GameConstants::TeamPrivacy::Open, ""},
                                 reported.Callback());
  EXPECT_FALSE(early->IsExecuting);
  EXPECT_FALSE(early->Result().has_value());
  EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{ApiErrorCode::TEAM_CONFIG_NOT_FOUND});
  EXPECT_EQ(Popups(), std::vector<std::string>{"TEAM_CONFIG_NOT_FOUND|TEAM_CONFIG_NOT_FOUND {0}"});

  teams.SetTeamsConfig(json::object{{"createCost", 500},
                                    {"minTeamNameLength", 3},
                                    {"maxTeamNameLength", 8},
                                    {"minTeamDescriptionLength", 0},
                                    {"maxTeamDescriptionLength", 6}});
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  struct Case {
    const char* name;
    int32_t gold;
    std::string teamName;
    std::optional<std::string> description;
    std::optional<ApiErrorCode> code;  // none: passes
    const char* popup;                 // none: no popup
  };
  const Case cases[] = {
      {"gold below the cost", 499, "Dragons", "", ApiErrorCode::NOT_ENOUGH_COINS, nullptr},
      {"name of 2 with a minimum of 3", 500, "Dr", "", ApiErrorCode::TEAM_NAME_TOO_SMALL,
       "TEAM_NAME_TOO_SMALL|TEAM_NAME_TOO_SMALL 3"},
      {"empty name", 500, "", "", ApiErrorCode::TEAM_NAME_TOO_SMALL,
       "TEAM_NAME_TOO_SMALL|TEAM_NAME_TOO_SMALL 3"},
      {"name of 9", 500, "Dragonfly", "", ApiErrorCode::TEAM_NAME_TOO_LARGE,
       "TEAM_NAME_TOO_LARGE|TEAM_NAME_TOO_LARGE {0}"},
      {"8 code units, 4 of them two emoji", 500, "Drag\xF0\x9F\x90\x89\xF0\x9F\x90\x89", "", std::nullopt,
       nullptr},
      {"description of 7", 500, "Dragons", "Firey!!", ApiErrorCode::TEAM_DESCRIPTION_TOO_LARGE,
       "TEAM_DESCRIPTION_TOO_LARGE|TEAM_DESCRIPTION_TOO_LARGE {0}"},
      {"absent description, minimum 0", 500, "Dragons", std::nullopt, std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BroadcastPlayer(c.gold);
    reported.codes.clear();
    const auto before = Popups().size();
    const std::size_t sent = server.CountTo(teams.Path("teams_create_v2.0"));
    auto created = model->CreateTeam(
        {c.teamName, c.description, "badge-1", GameConstants::TeamPrivacy::Open, ""}, reported.Callback());
    if (c.code) {
      EXPECT_FALSE(created->IsExecuting);
      EXPECT_FALSE(created->Result().has_value());
      EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{*c.code});
      const auto popups = Popups();
      ASSERT_EQ(popups.size(), before + (c.popup ? 1 : 0));
      if (c.popup) {
        EXPECT_EQ(popups.back(), c.popup);
      }
      EXPECT_EQ(server.CountTo(teams.Path("teams_create_v2.0")), sent) << "nothing is sent";
      continue;
    }
    ASSERT_TRUE(Await(created));
    ASSERT_TRUE(created->Result().has_value()) << reported.codes.size();
    EXPECT_TRUE(model->IsOnTeam());
    ASSERT_TRUE(Await(model->LeaveTeam()));
  }

  // A description minimum above 0 refuses an empty description with its argument.
  teams.SetTeamsConfig(json::object{{"minTeamNameLength", 3},
                                    {"maxTeamNameLength", 8},
                                    {"minTeamDescriptionLength", 4},
                                    {"maxTeamDescriptionLength", 6}});
  model->InvalidateTeamsConfig();
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  reported.codes.clear();
  model->CreateTeam({"Dragons", "", "badge-1", GameConstants::TeamPrivacy::Open, ""}, reported.Callback());
  EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{ApiErrorCode::TEAM_DESCRIPTION_TOO_SMALL});
  EXPECT_EQ(Popups().back(), "TEAM_DESCRIPTION_TOO_SMALL|TEAM_DESCRIPTION_TOO_SMALL 4");
}

TEST_F(TeamsViewModelTest, CreatingATeamCachesItRaisesTheMembershipChangeAndDropsTheWallet) {
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  auto inventory = Add<InventoryViewModel>();
  Frame();
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  std::vector<std::string> trace;
  TraceEvents(trace);

  auto created =
      model->CreateTeam({"Dragons", "Fire\tand ice", "badge-2", GameConstants::TeamPrivacy::Closed, ""});
  ASSERT_TRUE(Await(created));
  ASSERT_TRUE(created->Result().has_value());
  EXPECT_EQ(created->Result()->HeaderInfo.Description, "Fire and ice") << "the service filtered it";
  EXPECT_EQ(trace, (std::vector<std::string>{"membership"}));
  std::optional<TeamInfo> cached;
  ASSERT_TRUE(model->TryGetMyTeam_Cached(cached));
  EXPECT_EQ(cached->HeaderInfo.Id, created->Result()->HeaderInfo.Id);
  EXPECT_EQ(model->ChatChannelName(), cached->HeaderInfo.ChannelName);
  EXPECT_NE(inventory->GetUserData(), wallet) << "gold was spent: the wallet is fetched again";

  // A refusal with a popup: the earlier team stays; the caller hears the code.
  Reported reported;
  auto second =
      model->CreateTeam({"Wolves", "", "badge-1", GameConstants::TeamPrivacy::Open, ""}, reported.Callback());
  ASSERT_TRUE(Await(second));
  EXPECT_TRUE(second->IsFaulted()) << "PLAYER_ALREADY_IN_TEAM has no popup: a web error";
  EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{ApiErrorCode::PLAYER_ALREADY_IN_TEAM});
  EXPECT_EQ(trace, (std::vector<std::string>{"membership", "membership", "teamInfo"}));
  ASSERT_TRUE(Await(model->GetMyTeam()));
  EXPECT_TRUE(model->IsOnTeam()) << "the team set refetched the team";
}

// A started operation of any result type, for tables of operations.
struct Started {
  std::function<bool()> running, faulted;
  template <class R>
  static Started Of(R request) {
    return {[request] { return request->IsExecuting; }, [request] { return request->IsFaulted(); }};
  }
};

TEST_F(TeamsViewModelTest, TeamOperationsChangeWhatTheModelShowsAndAGatewayErrorLeavesItAsItWas) {
  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2"}, "Private");
  teams.AddJoinRequest(id, "ext-3");
  ASSERT_TRUE(FetchTeam().has_value());
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  ASSERT_TRUE(Await(model->GetMutedPlayers()));
  auto rankOf = [&](const std::string& player) {
    std::optional<TeamInfo> team;
    if (!model->TryGetMyTeam_Cached(team) || !team) return std::string("(no team)");
    for (const auto& e : team->Roster) {
      if (e.ExternalPlayerId == player) return std::string(boost::describe::enum_to_string(e.Rank, "?"));
    }
    return std::string("(absent)");
  };
  auto muted = [&] {
    auto list = model->GetMutedPlayers();
    EXPECT_TRUE(Await(list));
    return list->Result().value_or(std::vector<std::string>{"(failed)"});
  };
  struct Case {
    const char* name;
    const char* route;
    std::function<Started()> start;
    std::vector<std::string> events;  // raised by the successful run
    std::function<void()> check;      // what the model shows after it
  };
  const Case cases[] = {
      {"update",
       "teams_update_v2.0",
       [&] {
         return Started::Of(model->UpdateTeam({"Cold", "badge-2", GameConstants::TeamPrivacy::Open, ""}));
       },
       {"teamInfo"},
       [&] {
         std::optional<TeamInfo> team;
         ASSERT_TRUE(model->TryGetMyTeam_Cached(team) && team);
         EXPECT_EQ(team->HeaderInfo.Description, "Cold");
         EXPECT_EQ(team->Roster.size(), 3u) << "the cached roster is kept";
       }},
      {"change rank",
       "teams_change_rank_v2.0",
       [&] {
         return Started::Of(model->ChangeRank({"ext-2", Rank::Officer}));
       },
       {},
       [&] { EXPECT_EQ(rankOf("ext-2"), "Officer") << "the cached team holds the new roster"; }},
      {"respond",
       "teams_respond_to_join_request_v2.0",
       [&] {
         return Started::Of(model->RespondToJoinRequest({"ext-3", true}));
       },
       {"teamInfo"},
       [&] {
         EXPECT_EQ(rankOf("ext-3"), "(no team)") << "dropped";
         FetchTeam();
         EXPECT_EQ(rankOf("ext-3"), "Member");
       }},
      {"mute",
       "teams_mute_player_v2.0",
       [&] { return Started::Of(model->MutePlayer("ext-2")); },
       {"muted"},
       [&] { EXPECT_EQ(muted(), std::vector<std::string>{"ext-2"}); }},
      {"unmute",
       "teams_unmute_player_v2.0",
       [&] { return Started::Of(model->UnmutePlayer("ext-2")); },
       {"muted"},
       [&] { EXPECT_TRUE(muted().empty()); }},
      {"kick",
       "teams_kick_member_v2.0",
       [&] { return Started::Of(model->KickMember({{"ext-3"}})); },
       {"teamInfo"},
       [&] {
         EXPECT_EQ(rankOf("ext-3"), "(no team)");
         FetchTeam();
         EXPECT_EQ(rankOf("ext-3"), "(absent)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto teamBefore = model->GetMyTeam();
    ASSERT_TRUE(Await(teamBefore));
    auto mutedBefore = model->GetMutedPlayers();
    ASSERT_TRUE(Await(mutedBefore));
    std::vector<std::string> trace;
    TraceEvents(trace);

    teams.FailNext(c.route, ScriptedReply::Text("down", 500));
    Started failed = c.start();
    ASSERT_TRUE(RunUntil([&] { return !failed.running(); }));
    EXPECT_TRUE(failed.faulted());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(model->GetMyTeam(), teamBefore) << "the cached team stays";
    EXPECT_EQ(model->GetMutedPlayers(), mutedBefore);

    Started done = c.start();
    ASSERT_TRUE(RunUntil([&] { return !done.running(); }));
    EXPECT_FALSE(done.faulted());
    EXPECT_EQ(trace, c.events);
    c.check();
    model->OnMyTeamInfoChanged.RemoveAll(this);
    model->OnMyMutedPlayersChanged.RemoveAll(this);
    model->OnMyTeamMembershipChanged.RemoveAll(this);
    model->OnNewPlayerTeamInfoReceived.RemoveAll(this);
  }
  EXPECT_TRUE(Popups().empty());
}

TEST_F(TeamsViewModelTest, JoiningAndLeavingMoveThePlayerBetweenTeamsAndForgetTheSavedName) {
  using Slot = TeamsViewModel::WhoIsAsking;
  const std::string open = teams.AddTeam("Wolves", "ext-2");
  const std::string closed = teams.AddTeam("Bears", "ext-3", {}, "Closed");
  ASSERT_FALSE(FetchTeam().has_value());
  EXPECT_EQ(model->SaveTeamName(Slot::TeamsHeaderMenu), std::nullopt) << "cached: no team deletes the key";
  EXPECT_FALSE(model->GetSavedTeamName(Slot::TeamsHeaderMenu));
  std::vector<std::string> trace;
  TraceEvents(trace);

  Reported reported;
  auto refused = model->RequestToJoin({closed, false}, reported.Callback());
  ASSERT_TRUE(Await(refused));
  EXPECT_TRUE(refused->IsFaulted()) << "TEAM_IS_CLOSED has no popup";
  EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{ApiErrorCode::TEAM_IS_CLOSED});
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(model->IsOnTeam());

  auto joined = model->RequestToJoin({open, true});
  ASSERT_TRUE(Await(joined));
  ASSERT_TRUE(joined->Result().has_value());
  EXPECT_TRUE(joined->Result()->Joined);
  EXPECT_EQ(trace, (std::vector<std::string>{"newInfo", "membership"})) << "a team not seen before";
  EXPECT_EQ(model->ChatChannelName(), open + "-chat");
  std::optional<TeamInfo> team;
  ASSERT_TRUE(model->TryGetMyTeam_Cached(team) && team);
  EXPECT_EQ(team->Roster.size(), 2u);
  EXPECT_EQ(model->SaveTeamName(Slot::TeamsHeaderMenu), std::nullopt);
  EXPECT_EQ(model->GetSavedTeamName(Slot::TeamsHeaderMenu), "Wolves");
  EXPECT_EQ(engine::PlayerPrefs::GetString("SavedTeamName TeamsHeaderMenu"), "Wolves") << "the plain store";

  trace.clear();
  teams.FailNext("teams_leave_v2.0", ScriptedReply::Text("down", 500));
  auto failed = model->LeaveTeam();
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_TRUE(model->IsOnTeam());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(model->GetSavedTeamName(Slot::TeamsHeaderMenu), "Wolves");

  auto left = model->LeaveTeam();
  ASSERT_TRUE(Await(left));
  ASSERT_TRUE(left->Result().has_value());
  EXPECT_TRUE(left->Result()->LeftTeam);
  EXPECT_EQ(trace, std::vector<std::string>{"membership"});
  EXPECT_FALSE(model->IsOnTeam());
  EXPECT_FALSE(model->TryGetMyTeam_Cached(team)) << "dropped";
  EXPECT_FALSE(model->GetSavedTeamName(Slot::TeamsHeaderMenu));
  EXPECT_EQ(model->SaveTeamName(Slot::TeamsHeaderMenu),
            "Attempting to save team name while request not cached.");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SavedTeamName TeamsHeaderMenu")) << "nothing stored";

  // A private team keeps the request pending: not on a team, membership raised.
  const std::string privateTeam = teams.AddTeam("Owls", "ext-3", {}, "Private");
  trace.clear();
  auto pending = model->RequestToJoin({privateTeam, false});
  ASSERT_TRUE(Await(pending));
  EXPECT_FALSE(pending->Result()->Joined);
  EXPECT_FALSE(model->IsOnTeam());
  EXPECT_EQ(trace, std::vector<std::string>{"membership"});
}

TEST_F(TeamsViewModelTest, TheErrorPolicyRefreshesWhatEachCodeConcernsAndFaultsCodesWithoutAPopup) {
  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  struct Case {
    const char* name;
    const char* route;
    ScriptedReply reply;
    std::function<Started()> start;
    bool faulted;                     // no popup for the code
    std::vector<std::string> events;  // in order
    std::vector<const char*> refetched;
  };
  const Case cases[] = {
      {"full on a join: no team refresh",
       "teams_request_to_join_v2.0",
       Refusal(ApiErrorCode::TEAM_IS_FULL),
       [&] {
         return Started::Of(model->RequestToJoin({id, true}));
       },
       false,
       {},
       {}},
      {"full on a kick: the team refetched",
       "teams_kick_member_v2.0",
       Refusal(ApiErrorCode::TEAM_IS_FULL),
       [&] { return Started::Of(model->KickMember({{"ext-2"}})); },
       false,
       {"membership", "teamInfo"},
       {"teams_get_team_v2.1"}},
      {"configuration to reload, whatever the operation",
       "teams_search_v2.0",
       Refusal(ApiErrorCode::TEAM_NAME_TOO_SMALL, "teams"),
       [&] { return Started::Of(model->SearchForTeams({})); },
       false,
       {"config"},
       {"features/config/get"}},
      {"a code without a popup",
       "teams_change_rank_v2.0",
       Refusal(ApiErrorCode::TEAM_BADGE_NOT_FOUND),
       [&] {
         return Started::Of(model->ChangeRank({"ext-2", Rank::Officer}));
       },
       true,
       {},
       {}},
      {"a material request code on a team operation",
       "teams_update_v2.0",
       Refusal(ApiErrorCode::CRAFTING_REQUEST_EXPIRED),
       [&] {
         return Started::Of(model->UpdateTeam({"x", "badge-1", GameConstants::TeamPrivacy::Open, ""}));
       },
       false,
       {"donations"},
       {"teams_crafting_get_donations_request_v2.0"}},
      {"a duel code on a material request",
       "teams_crafting_claim_donation_request_v2.0",
       Refusal(ApiErrorCode::DUEL_EXPIRED),
       [&] { return Started::Of(model->ClaimDonation("request-9")); },
       false,
       {"duels"},
       {"teams_get_open_duels_v2.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Await(model->GetMyTeam()));
    ASSERT_TRUE(Await(model->GetTeamsConfig()));
    std::vector<std::string> trace;
    TraceEvents(trace);
    server.ClearRequests();
    const auto popups = Popups().size();
    teams.FailNext(c.route, c.reply);
    Started started = c.start();
    ASSERT_TRUE(RunUntil([&] { return !started.running(); }));
    EXPECT_EQ(started.faulted(), c.faulted);
    EXPECT_EQ(Popups().size(), popups + (c.faulted ? 0 : 1));
    EXPECT_EQ(trace, c.events);
    for (const char* route : c.refetched) {
      EXPECT_TRUE(RunUntil([&] { return server.CountTo(teams.Path(route)) == 1; })) << route;
    }
    Pass(0.5f);
    EXPECT_EQ(server.Requests().size(), 1 + c.refetched.size()) << "nothing else is asked";
    model->OnMyTeamInfoChanged.RemoveAll(this);
    model->OnMyTeamMembershipChanged.RemoveAll(this);
    model->OnTeamConfigChanged.RemoveAll(this);
    model->OnDonationRequestsUpdated.RemoveAll(this);
    model->OnDuelRequestsUpdated.RemoveAll(this);
    model->OnNewPlayerTeamInfoReceived.RemoveAll(this);
    model->OnMyMutedPlayersChanged.RemoveAll(this);
  }
}

}  // namespace
}  // namespace Corvane::Test
