/*
 * Drives the teams view model and its neighbours against a scripted local server, then compares
 * cached state, event order, popups and the calls the server saw. TraceEvents appends event names
 * to a vector, FailNext replaces the next reply on a route, and Await or RunUntil drives the
 * client until a request or condition is done. Transport failures and refusals inside a valid
 * reply are tested separately, because they take different paths. Tables of cases often run in
 * sequence on one model, so a case may depend on what the one before left behind.
 */
#include "client/GameServices.h"
#include "social/TeamsViewModel.h"

#include <functional>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "Scripts/Account/ProfileRecords.h"
#include "app/PlayerPreferences.h"
#include "collection/CraftingViewModel.h"
#include "engine/PlayerPrefs.h"
#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "social/ChatService.h"
#include "social/DuelRequestBlock.h"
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

// A refusal that arrives as a well-formed reply, so it reaches the error policy.
// ScriptedReply::Text("down", 500) is the other kind of failure: it faults the request before any
// policy is applied. The configToReload entry is left out altogether when no name is given.
ScriptedReply Refusal(ApiErrorCode code, const char* configToReload = nullptr) {
  json::object error{{"errorCode", static_cast<int64_t>(code)}};
  if (configToReload) error["configToReload"] = configToReload;
  return ScriptedReply::Json(json::serialize(json::object{{"success", false}, {"error", error}}));
}

// Records the codes an operation reports to its caller.
struct Reported {
  std::vector<ApiErrorCode> codes;
  // The callback holds a pointer to this object, which must therefore outlive the requests it is
  // passed to. Codes pile up across calls; tests that reuse the object clear them first.
  TeamsViewModel::OnError Callback() {
    return [this](const ApiError& e) { codes.push_back(e.ErrorCode); };
  }
};

TEST_F(TeamsViewModelTest, MyTeamIsCachedWithItsChannelsAndTheTeamLastSeenIsRemembered) {
  // Removes what an earlier run may have stored; otherwise the first answer could count as a
  // change of team and set the new-info flag.
  engine::PlayerPrefs::DeleteKey(PlayerPreferences::StoredKey(TeamsViewModel::PlayerTeamCacheKey));
  std::vector<std::string> trace;
  TraceEvents(trace);

  auto none = model->GetMyTeam();
  EXPECT_EQ(model->GetMyTeam(), none) << "one request while it runs";
  ASSERT_TRUE(Await(none));
  ASSERT_FALSE(none->IsFaulted());
  EXPECT_FALSE(none->Result().has_value());
  EXPECT_FALSE(model->IsOnTeam());
  // The fallback "?" would show that nothing was stored. Getting "" proves that having no team is
  // itself remembered as the last state seen.
  EXPECT_EQ(PlayerPreferences::GetString(TeamsViewModel::PlayerTeamCacheKey, "?"), "");
  EXPECT_FALSE(model->HasNewPlayerTeamInfo()) << "the first value stored is no news";
  EXPECT_EQ(model->GetMyTeam(), none) << "a finished request stays cached";

  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  // The finished "no team" answer would otherwise stay cached, and the team just added on the
  // server would go unnoticed.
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
  // The first event comes from the invalidation, the second from the fetched team differing from
  // the stored one. Further down the order is reversed, because there clearing the flag raises
  // newInfo before FetchTeam drops the team.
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
  // A faulted request is not kept as an answer: the cached lookup fails both while it runs and
  // after the fault, and the next GetMyTeam starts a different request. The crafting model further
  // down behaves otherwise and keeps its failed request until it is invalidated.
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
  // The unlock check is cached separately from the team, so both have to be dropped before the
  // locked state can show.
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
  // Without a configuration the refusal is complete when CreateTeam returns, which is why nothing
  // is awaited here. The popup text still shows {0} because this code is reported without
  // arguments.
  model->InvalidateTeamsConfig();
  auto early = model->CreateTeam({"Dragons", "", "badge-1", GameConstants::TeamPrivacy::Open, ""},
                                 reported.Callback());
  EXPECT_FALSE(early->IsExecuting);
  EXPECT_FALSE(early->Result().has_value());
  EXPECT_EQ(reported.codes, std::vector<ApiErrorCode>{ApiErrorCode::TEAM_CONFIG_NOT_FOUND});
  EXPECT_EQ(Popups(), std::vector<std::string>{"TEAM_CONFIG_NOT_FOUND|TEAM_CONFIG_NOT_FOUND {0}"});

  UseFoundingConfig();
  if (HasFatalFailure()) return;
  struct Case {
    const char* name;
    int32_t gold;
    std::string teamName;
    std::optional<std::string> description;
    std::optional<ApiErrorCode> code;  // none: passes
    const char* popup;                 // none: no popup
  };
  // The rows sit on the edges of the limits. 499 gold is one short of the cost while 500 is
  // enough; a name of 2 is under the minimum of 3, and 9 is over the maximum of 8. "Drag" with two
  // emoji makes 4 + 2 * 2 = 8 UTF-16 units and passes, although it is 12 bytes long and has only 6
  // code points.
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
    // The gold check reads the player data the model last received, so each case broadcasts its
    // own amount before asking.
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
      // The gold refusal reports its code to the caller but adds no popup, as that notice belongs
      // to the insufficient-funds dialog. The other refusals add exactly one.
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
    // Leaving puts the player back on no team, so that a later passing case is not refused with
    // PLAYER_ALREADY_IN_TEAM.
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
  // Holds the wallet request from before the purchase. After the team is founded, a different
  // request object proves that the inventory model dropped its cached one.
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  std::vector<std::string> trace;
  TraceEvents(trace);

  auto created =
      model->CreateTeam({"Dragons", "Fire\tand ice", "badge-2", GameConstants::TeamPrivacy::Closed, ""});
  ASSERT_TRUE(Await(created));
  ASSERT_TRUE(created->Result().has_value());
  EXPECT_EQ(created->Result()->HeaderInfo.Description, "Fire and ice") << "the service filtered it";
  // Filling the cache after the creation raises no separate team-info event; the membership change
  // stands for both.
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
  // The first entry is left over from the successful creation. The refused one adds "membership"
  // and "teamInfo", because CreateTeam asks for a team refresh when it is refused.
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
  // Tells two kinds of absence apart: "(no team)" means that the cache was dropped, "(absent)"
  // that a cached roster lacks the player. It never fetches, so it shows exactly what the
  // operation left in the cache.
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
  // The order of the rows matters. "respond" accepts the join request of ext-3, whom "kick" later
  // removes, and "unmute" undoes "mute". Rows whose operation drops the team fetch it again within
  // their own check.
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
         // Three entries: the founder ext-1, the member ext-2 and ext-3, whose join request is
         // still open and already has a place in the roster. Since the update reply carries no
         // roster, this shows that the cached one was carried over.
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
  // Each operation runs twice: first against a transport failure that must leave everything alone,
  // then for real. Both runs share one trace, so the list expected at the end also proves that the
  // failed run raised nothing.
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
    // Compares request handles, not contents. An equal handle means that the cached request was
    // neither dropped nor replaced, which equal contents alone would not prove.
    EXPECT_EQ(model->GetMyTeam(), teamBefore) << "the cached team stays";
    EXPECT_EQ(model->GetMutedPlayers(), mutedBefore);

    Started done = c.start();
    ASSERT_TRUE(RunUntil([&] { return !done.running(); }));
    EXPECT_FALSE(done.faulted());
    EXPECT_EQ(trace, c.events);
    c.check();
    // The handlers write into this iteration's trace, which is destroyed at the closing brace.
    // They must be removed first, or the next case would raise events into a dead vector.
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
  // SaveTeamName returns an error text, so nullopt here means success: the answer "no team" is
  // cached and the stored name is removed.
  EXPECT_EQ(model->SaveTeamName(Slot::TeamsHeaderMenu), std::nullopt) << "cached: no team deletes the key";
  EXPECT_FALSE(model->GetSavedTeamName(Slot::TeamsHeaderMenu));
  std::vector<std::string> trace;
  TraceEvents(trace);

  Reported reported;
  // A closed team refuses with a code that has no popup, so the request faults while the caller's
  // handler still gets the code. The trace stays empty because joining does not ask for a team
  // refresh on errors.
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
  // The order follows Joined: filling the cache notices an unfamiliar team and raises newInfo, and
  // the membership event comes only afterwards.
  EXPECT_EQ(trace, (std::vector<std::string>{"newInfo", "membership"})) << "a team not seen before";
  EXPECT_EQ(model->ChatChannelName(), open + "-chat");
  std::optional<TeamInfo> team;
  ASSERT_TRUE(model->TryGetMyTeam_Cached(team) && team);
  EXPECT_EQ(team->Roster.size(), 2u);
  EXPECT_EQ(model->SaveTeamName(Slot::TeamsHeaderMenu), std::nullopt);
  EXPECT_EQ(model->GetSavedTeamName(Slot::TeamsHeaderMenu), "Wolves");
  // Reads the key literally, without PlayerPreferences::StoredKey, which the last-seen team goes
  // through. A change to the key's text would lose names that are already saved, and this line
  // would catch it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("SavedTeamName TeamsHeaderMenu"), "Wolves") << "the plain store";

  trace.clear();
  // The call fails before the success handler, so membership, events and saved name must all
  // survive. The same request then succeeds and shows the cleanup.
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
  // After leaving, the cache is empty; it does not hold a cached "no team". That is why
  // SaveTeamName now returns its error text, whereas at the start of the test it returned nullopt
  // for a player who was on no team either.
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
  // A pending request is an accepted reply with Joined false. The membership event is raised, yet
  // no team is put in the cache.
  EXPECT_FALSE(pending->Result()->Joined);
  EXPECT_FALSE(model->IsOnTeam());
  EXPECT_EQ(trace, std::vector<std::string>{"membership"});
}

TEST_F(TeamsViewModelTest, TheErrorPolicyRefreshesWhatEachCodeConcernsAndFaultsCodesWithoutAPopup) {
  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
  // Each row pairs an operation with a refusal and lists what must follow. A code without a popup
  // faults the request; the others add one popup and leave the request unfaulted. The refetched
  // routes are the calls the policy makes by itself.
  struct Case {
    const char* name;
    const char* route;
    ScriptedReply reply;
    std::function<Started()> start;
    bool faulted;                     // no popup for the code
    std::vector<std::string> events;  // in order
    std::vector<const char*> refetched;
  };
  // The first two rows use the same code on different operations: a join does not ask for a team
  // refresh, a kick does. The last two put a code of one family on an operation of another, to
  // show that the code decides which cache is renewed: an expired material request renews the
  // donations even when a team update reported it.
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
    // The case before may have dropped the team or the configuration. Loading both now keeps those
    // fetches out of the calls counted for this case.
    ASSERT_TRUE(Await(model->GetMyTeam()));
    ASSERT_TRUE(Await(model->GetTeamsConfig()));
    std::vector<std::string> trace;
    TraceEvents(trace);
    // Comes after the warm-up fetches, so the log holds only the operation under test and whatever
    // the policy asks for.
    server.ClearRequests();
    const auto popups = Popups().size();
    teams.FailNext(c.route, c.reply);
    Started started = c.start();
    ASSERT_TRUE(RunUntil([&] { return !started.running(); }));
    EXPECT_EQ(started.faulted(), c.faulted);
    EXPECT_EQ(Popups().size(), popups + (c.faulted ? 0 : 1));
    EXPECT_EQ(trace, c.events);
    // The policy's fetches can reach the server after the operation has finished, so the test
    // waits for them instead of checking at once.
    for (const char* route : c.refetched) {
      EXPECT_TRUE(RunUntil([&] { return server.CountTo(teams.Path(route)) == 1; })) << route;
    }
    // Gives unexpected extra calls time to arrive; without the pause the exact count below could
    // pass too early.
    Pass(0.5f);
    // A refetched team also looks up its members' profile names, when that
    // lookup has come by now: it is not a call of the error policy.
    // One snapshot of what was asked, so a lookup landing meanwhile cannot
    // be counted on one side only; the lookup's paths lie under its prefix.
    const std::string profileApi = teams.Path("brennicProfileApi") + "/";
    std::vector<std::string> asked;
    for (const auto& r : server.Requests()) {
      if (!r.path.starts_with(profileApi)) asked.push_back(r.path);
    }
    // One call for the operation itself plus one per listed route. The refused kick gives 1 + 1 =
    // 2, the refused join 1 + 0 = 1.
    EXPECT_EQ(asked.size(), 1 + c.refetched.size())
        << "nothing else is asked: " << testing::PrintToString(asked);
    model->OnMyTeamInfoChanged.RemoveAll(this);
    model->OnMyTeamMembershipChanged.RemoveAll(this);
    model->OnTeamConfigChanged.RemoveAll(this);
    model->OnDonationRequestsUpdated.RemoveAll(this);
    model->OnDuelRequestsUpdated.RemoveAll(this);
    model->OnNewPlayerTeamInfoReceived.RemoveAll(this);
    model->OnMyMutedPlayersChanged.RemoveAll(this);
  }
}

TEST_F(TeamsViewModelTest, MembershipNotificationsRefreshOnceASecondAfterTheFirstAndWaitOutOwnRequests) {
  teams.AddTeam("Dragons", "ext-1");
  ASSERT_TRUE(FetchTeam().has_value());
  std::vector<std::string> trace;
  TraceEvents(trace);
  Net::ChatService& chat = *services->ChatService;
  auto notify = [&](bool added, const char* channel) {
    chat.TeamMembershipChanged(std::make_shared<Net::TeamMembershipChangedArgs>(added, channel));
  };

  // Added to another team's chat, then to its event channel: one refresh.
  notify(true, "team-9-chat");
  notify(true, "team-9-events");
  Pass(0.75f);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(model->IsOnTeam());
  ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }));
  EXPECT_EQ(trace, std::vector<std::string>{"membership"});
  EXPECT_FALSE(model->IsOnTeam()) << "the team data is dropped";
  Pass(2.0f);
  EXPECT_EQ(trace.size(), 1u);

  // A removal while on no team is nothing.
  notify(false, "team-9-chat");
  Pass(1.5f);
  EXPECT_EQ(trace.size(), 1u);

  // While the player's own join runs, notifications are ignored; after its
  // error reply they count again.
  ASSERT_TRUE(FetchTeam().has_value());
  trace.clear();
  // The delay of 200 milliseconds keeps the join running while the notice is sent. With an
  // immediate reply the notice might arrive after the request had ended and would then be counted.
  ScriptedReply slow = Refusal(ApiErrorCode::TEAM_IS_FULL);
  slow.delay = std::chrono::milliseconds(200);
  teams.FailNext("teams_request_to_join_v2.0", slow);
  auto join = model->RequestToJoin({"team-9", true});
  notify(false, "team-1-chat");
  ASSERT_TRUE(Await(join));
  Pass(1.5f);
  EXPECT_TRUE(trace.empty());
  // The same notice as before now takes effect, which shows that the refused join no longer blocks
  // notifications.
  notify(false, "team-1-chat");
  ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }));
  EXPECT_EQ(trace, std::vector<std::string>{"membership"});
  ASSERT_TRUE(model->LastMembershipChangedArgs());
  EXPECT_FALSE(model->LastMembershipChangedArgs()->WasAdded());
}

TEST_F(TeamsViewModelTest, SystemMessagesOnTheTeamsChannelsRouteAndOtherChannelsAreIgnored) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  Net::DonationRequestBlock request;
  request.Id = "request-2";
  request.ExternalPlayerId = "ext-2";
  request.ExpiresAt = TeamsViewModel::UtcNow() + std::chrono::hours(1);
  // Puts a request of ext-2 straight into the cache, without the server. It expires in an hour, so
  // when it is gone at the end, the member's departure removed it and not the clock.
  model->UpdateCachedDonationRequest(request);
  model->ClearNewPlayerTeamInfoFlag();
  std::vector<std::string> trace;
  TraceEvents(trace);
  Net::ChatService& chat = *services->ChatService;
  auto send = [&](std::shared_ptr<Net::ChannelMessage> m, const std::string& channel) {
    m->ChannelName = channel;
    chat.SystemMessageReceived(m);
  };
  auto cachedTeam = [&] {
    std::optional<TeamInfo> team;
    return model->TryGetMyTeam_Cached(team);
  };

  // An empty channel name is covered as well: it must not match the team's channels and be taken
  // for a message to this team.
  send(std::make_shared<Net::PlayerPromotedMessage>(), "team-9-chat");
  send(std::make_shared<Net::PlayerPromotedMessage>(), "");
  EXPECT_TRUE(trace.empty()) << "another team's channel";
  EXPECT_TRUE(cachedTeam());

  send(std::make_shared<Net::PlayerPromotedMessage>(), model->ChatChannelName());
  EXPECT_EQ(trace, std::vector<std::string>{"teamInfo"});
  EXPECT_FALSE(cachedTeam()) << "the team is fetched anew";

  // The promotion message dropped the cached team. It is loaded again so that the next message
  // meets a player who is on a team.
  FetchTeam();
  trace.clear();
  auto left = std::make_shared<Net::PlayerLeftMessage>();
  left->Player = {"ext-2", "Second"};
  // Sent on the event channel, while the promotion went over the chat channel: both channels of
  // the team are listened to. A departure also sets the new-info flag, which the promotion did not
  // do.
  send(left, model->EventChannelName());
  EXPECT_EQ(trace, (std::vector<std::string>{"teamInfo", "newInfo"}));
  EXPECT_TRUE(model->HasNewPlayerTeamInfo());
  EXPECT_EQ(model->DonationRequests().Count(), 0) << "the leaver's material requests go";

  trace.clear();
  auto deprecated = std::make_shared<Net::SessionDeprecatedMessage>();
  deprecated->SessionId = "sess-2";
  send(deprecated, model->ChatChannelName());
  EXPECT_EQ(trace, std::vector<std::string>{"sessionDeprecated"});
}

TEST_F(TeamsViewModelTest, ALevelChangeDropsTheFeatureCheckAndTheFirstMembershipChangeDropsTheQuests) {
  auto progression = Add<ProgressionViewModel>();
  auto quests = Add<QuestViewModel>();
  Frame();
  ASSERT_TRUE(Await(quests->GetQuestData()));
  teams.AddTeam("Dragons", "ext-1");
  ASSERT_TRUE(FetchTeam().has_value());
  auto unlocked = model->IsFeatureUnlocked();
  ASSERT_TRUE(Await(unlocked));
  std::vector<std::string> trace;
  TraceEvents(trace);
  // Raising the level event by hand is enough: the teams model drops its team information and also
  // its cached unlock answer, so the next question about the feature makes a new request.
  progression->OnLocalPlayerLevelChanged();
  EXPECT_EQ(trace, std::vector<std::string>{"teamInfo"});
  EXPECT_NE(model->IsFeatureUnlocked(), unlocked) << "asked again";

  int questDrops = 0;
  quests->QuestsUpdated.Add(this, [&] { ++questDrops; });
  // The second call comes after the first drop has been seen, so the unchanged count shows a
  // one-time reaction and not two changes merged into one.
  model->InvalidateTeamMembership();
  ASSERT_TRUE(RunUntil([&] { return questDrops == 1; }));
  model->InvalidateTeamMembership();
  Pass(0.5f);
  EXPECT_EQ(questDrops, 1) << "only the first change";
}

// ---- material requests ----

Net::DonationRequestBlock Block(const char* id, const char* player, int progress, DateTime expiresAt) {
  Net::DonationRequestBlock b;
  b.Id = id;
  b.ExternalPlayerId = player;
  b.Progress = progress;
  b.ExpiresAt = expiresAt;
  return b;
}

// Writes each block as id and progress, such as "a@3", in the order given, so one comparison
// checks contents, progress and order together.
std::vector<std::string> Ids(const std::vector<Net::DonationRequestBlock>& blocks) {
  std::vector<std::string> out;
  for (const auto& b : blocks) out.push_back(b.Id + "@" + std::to_string(b.Progress));
  return out;
}

TEST_F(TeamsViewModelTest, TheMaterialRequestCacheKeepsTheMostProgressAndFindsTheNextToExpireInOrder) {
  const DateTime now = TeamsViewModel::UtcNow();
  TeamsViewModel::DonationRequestCache cache;
  EXPECT_FALSE(cache.NextExpiringRequest());
  // Five updates leave four entries. The last one reports "a" with progress 2 while 3 is cached,
  // so it is taken for an outdated reply and ignored. "d" expired a second ago; it is stored and
  // counted all the same, but listed apart from the unexpired ones.
  cache.UpdateCachedDonationRequest(Block("a", "ext-2", 3, now + std::chrono::hours(2)));
  cache.UpdateCachedDonationRequest(Block("b", "ext-3", 0, now + std::chrono::hours(1)));
  cache.UpdateCachedDonationRequest(Block("c", "ext-2", 0, now + std::chrono::hours(1)));
  cache.UpdateCachedDonationRequest(Block("d", "ext-3", 0, now - std::chrono::seconds(1)));
  cache.UpdateCachedDonationRequest(Block("a", "ext-2", 2, now + std::chrono::hours(2)));
  EXPECT_EQ(Ids(cache.UnexpiredRequests()), (std::vector<std::string>{"a@3", "b@0", "c@0"}))
      << "a reply behind the cache changes nothing";
  // With equal progress the newer block wins, so a changed expiry time still gets through. The
  // entry keeps its first place in the list.
  cache.UpdateCachedDonationRequest(Block("a", "ext-2", 3, now + std::chrono::hours(3)));
  EXPECT_EQ(cache.UnexpiredRequests()[0].ExpiresAt, now + std::chrono::hours(3)) << "equal progress replaces";
  EXPECT_EQ(Ids(cache.ExpiredRequests()), std::vector<std::string>{"d@0"});
  EXPECT_EQ(cache.Count(), 4);
  ASSERT_TRUE(cache.NextExpiringRequest());
  EXPECT_EQ(cache.NextExpiringRequest()->Id, "b") << "the first of two expiring together";
  // Removes both requests of ext-3, the open "b" and the expired "d", so the count falls from 4 to
  // 2. Removing the expired ones afterwards finds none left.
  cache.RemovePlayerDonationRequests("ext-3");
  EXPECT_EQ(Ids(cache.UnexpiredRequests()), (std::vector<std::string>{"a@3", "c@0"}));
  EXPECT_EQ(cache.Count(), 2);
  cache.RemoveExpiredDonationRequests();
  EXPECT_EQ(cache.Count(), 2);
}

TEST_F(TeamsViewModelTest, ANewMaterialRequestNeedsATeamNothingToClaimAndTheNextRequestTime) {
  EXPECT_FALSE(model->CanCreateDonationRequest()) << "on no team";
  teams.AddTeam("Dragons", "ext-1");
  ASSERT_TRUE(FetchTeam().has_value());
  EXPECT_TRUE(model->CanCreateDonationRequest());
  // Two seconds ahead on the server's clock: far enough for the first check to see the waiting
  // time, near enough for the test to live through it.
  const int64_t nextAt = static_cast<int64_t>(ServerNow()) + 2000;
  struct Case {
    const char* name;
    std::string toClaim;
    bool before, after;  // before and once the next-request time has passed
  };
  // Time alone is not enough. In the first row the player may ask once the moment has passed; in
  // the second an unclaimed request blocks a new one before and after it.
  for (const Case& c :
       {Case{"nothing to claim", "", false, true}, Case{"a request to claim", "request-1", false, false}}) {
    SCOPED_TRACE(c.name);
    teams.FailNext("teams_crafting_get_donations_request_v2.0",
                   ScriptedReply::Json(json::serialize(
                       json::object{{"success", true},
                                    {"payload", json::object{{"DonationRequests", json::array{}},
                                                             {"NextRequestAvailableAt", nextAt},
                                                             {"RequestIdToClaim", c.toClaim}}}})));
    // Without clearing, the earlier donations answer could be used again and the scripted reply
    // would stay unread.
    model->ClearCachedDonationsData();
    ASSERT_TRUE(Await(model->GetDonations()));
    EXPECT_EQ(model->RequestIdToClaim(), c.toClaim);
    EXPECT_EQ(model->CanCreateDonationRequest(), c.before);
    ASSERT_TRUE(RunUntil([&] { return ServerNow() > static_cast<double>(nextAt); }, 0.25f));
    EXPECT_EQ(model->CanCreateDonationRequest(), c.after);
  }
}

TEST_F(TeamsViewModelTest,
       TheTeamsRequestsComeFromTheCacheWhileItHoldsAnyAndTheTimerRetiresThemAsTheyExpire) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2", "ext-3"});
  ASSERT_TRUE(FetchTeam().has_value());
  const auto now = static_cast<int64_t>(ServerNow());
  // The player's own request and that of ext-2 expire at the same moment, that of ext-3 three
  // seconds later. This yields two timer steps: one that retires two requests together, then one
  // that retires a single request.
  const std::string own = teams.AddDonationRequest("ext-1", 1, now + 3000);
  teams.AddDonationRequest("ext-2", 2, now + 3000);
  teams.AddDonationRequest("ext-3", 2, now + 6000);
  std::vector<std::string> trace;
  TraceEvents(trace);

  auto fetched = model->GetDonations();
  ASSERT_TRUE(Await(fetched));
  EXPECT_EQ(fetched->Result().size(), 3u);
  EXPECT_EQ(model->DonationRequests().Count(), 3);
  // Drops only the finished request, not the cache of blocks behind it. The next GetDonations can
  // therefore build its answer locally: it is finished at once and the server's call count stays
  // the same.
  model->InvalidateTeamDonationRequests();
  const std::size_t asked = server.CountTo(teams.Path("teams_crafting_get_donations_request_v2.0"));
  auto cached = model->GetDonations();
  EXPECT_FALSE(cached->IsExecuting) << "answered from the cache";
  EXPECT_EQ(cached->Result().size(), 3u);
  EXPECT_EQ(server.CountTo(teams.Path("teams_crafting_get_donations_request_v2.0")), asked);

  // The two expiring together go in one step, and the own one waits to be claimed.
  ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 0.25f));
  // One event for both expiries, after which 3 - 2 = 1 request is left. The player's own expired
  // request is remembered as the one to claim, although the cache no longer holds it.
  EXPECT_EQ(trace, std::vector<std::string>{"donations"});
  EXPECT_EQ(model->RequestIdToClaim(), own) << "no server message needed";
  EXPECT_EQ(model->DonationRequests().Count(), 1);
  EXPECT_NE(model->GetDonations(), cached) << "the answer was dropped";
  ASSERT_TRUE(RunUntil([&] { return trace.size() == 2; }, 0.25f));
  EXPECT_EQ(model->DonationRequests().Count(), 0);
  EXPECT_EQ(model->RequestIdToClaim(), own);
}

TEST_F(TeamsViewModelTest, CreatingDonatingAndClaimingChangeWhatTheModelShowsAndErrorsLeaveIt) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  auto inventory = Add<InventoryViewModel>();
  auto quests = Add<QuestViewModel>();
  Frame();
  int donationsMade = 0, questDrops = 0;
  // Both counters must move only on accepted donations: one stands for the inventory's event, the
  // other for the quests being dropped.
  inventory->OnCraftingDonationMade.Add(this, [&] { ++donationsMade; });
  quests->QuestsUpdated.Add(this, [&] { ++questDrops; });
  const auto material = static_cast<CraftingCurrency>(4);

  teams.FailNext("teams_crafting_create_donation_request_v2.0", ScriptedReply::Text("down", 500));
  auto failed = model->CreateDonation(material);
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_EQ(model->DonationRequests().Count(), 0);
  // The failed call must not use up the player's chance to ask, so creating a request is still
  // allowed.
  EXPECT_TRUE(model->CanCreateDonationRequest());

  auto created = model->CreateDonation(material);
  ASSERT_TRUE(Await(created));
  ASSERT_TRUE(created->Result().has_value());
  const Net::DonationRequestBlock request = created->Result()->DonationRequest;
  // The bodies are compared as parsed JSON, so key order and spacing do not matter. The material
  // passed in as 4 has to arrive as the number 4.
  EXPECT_EQ(
      json::parse(server.RequestsTo(teams.Path("teams_crafting_create_donation_request_v2.0")).back().body),
      json::parse(R"({"cardId":"","variationId":"","requestedCurrency":4})"));
  EXPECT_EQ(model->DonationRequests().Count(), 1);
  // The server's expiry time also sets when the player may ask again, so no second request can be
  // open alongside the first.
  EXPECT_EQ(model->NextRequestAvailableAt(), request.ExpiresAt);
  EXPECT_FALSE(model->CanCreateDonationRequest());

  // Donations come from a teammate.
  CallAs("access-2");
  teams.FailNext("teams_crafting_donate_to_request_v2.0", ScriptedReply::Text("down", 500));
  auto refused = model->DonateTo(request.Id);
  ASSERT_TRUE(Await(refused));
  EXPECT_TRUE(refused->IsFaulted());
  EXPECT_EQ(model->DonationRequests().UnexpiredRequests().at(0).Progress, 0);
  EXPECT_EQ(donationsMade, 0);
  for (int i = 1; i <= 2; ++i) {
    auto donated = model->DonateTo(request.Id);
    ASSERT_TRUE(Await(donated));
    ASSERT_TRUE(donated->Result().has_value());
    EXPECT_EQ(model->DonationRequests().UnexpiredRequests().at(0).Progress, i);
  }
  EXPECT_EQ(donationsMade, 2);
  EXPECT_EQ(questDrops, 2);
  const auto sent = server.RequestsTo(teams.Path("teams_crafting_donate_to_request_v2.0"));
  // The failed attempt was sent too, so there are three bodies: index 0 is the failure, 1 and 2
  // are the accepted donations whose transaction ids are compared.
  ASSERT_EQ(sent.size(), 3u);
  const std::string first(json::parse(sent[1].body).at("transactionId").as_string());
  const std::string second(json::parse(sent[2].body).at("transactionId").as_string());
  EXPECT_EQ(first.size(), 36u);
  EXPECT_NE(first, second) << "a new transaction per donation";

  // The requester claims once the request has run out.
  CallAs("access-1");
  // Moves the server nine hours ahead, past the expiry of the request. The donations must then be
  // cleared and fetched again for the model to learn that there is something to claim.
  teams.SetServerTime(teams.ServerTime() + 9 * 3'600'000);
  model->ClearCachedDonationsData();
  ASSERT_TRUE(Await(model->GetDonations()));
  EXPECT_EQ(model->RequestIdToClaim(), request.Id);
  teams.FailNext("teams_crafting_claim_donation_request_v2.0", ScriptedReply::Text("down", 500));
  // Await reports that the request ended, not that it succeeded. The failed claim ends too, and
  // the id to claim must stay so that the player can try again.
  ASSERT_TRUE(Await(model->ClaimDonation(request.Id)));
  EXPECT_EQ(model->RequestIdToClaim(), request.Id) << "still to claim";
  auto claimed = model->ClaimDonation(request.Id);
  ASSERT_TRUE(Await(claimed));
  ASSERT_TRUE(claimed->Result().has_value());
  // The two accepted donations add up to 2, while the list of donors has one entry, because both
  // came from the same teammate.
  EXPECT_EQ(claimed->Result()->Rewards.AddedAmount, 2);
  EXPECT_EQ(claimed->Result()->DonatingPlayers.size(), 1u);
  EXPECT_EQ(model->RequestIdToClaim(), "");
}

TEST_F(TeamsViewModelTest, MaterialRequestMessagesFetchTheirRequestAndTellTheChat) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  const auto now = static_cast<int64_t>(ServerNow());
  const std::string theirs = teams.AddDonationRequest("ext-2", 1, now + 3'600'000);
  const std::string own = teams.AddDonationRequest("ext-1", 1, now + 3'600'000);
  ASSERT_TRUE(Await(model->GetDonations()));
  model->ClearNewPlayerTeamInfoFlag();
  std::vector<std::string> trace;
  TraceEvents(trace);
  Net::ChatService& chat = *services->ChatService;
  auto send = [&](std::shared_ptr<Net::DonationMessage> m, const std::string& id) {
    m->RequestId = id;
    m->ChannelName = model->EventChannelName();
    chat.SystemMessageReceived(m);
  };

  send(std::make_shared<Net::DonationUpdatedMessage>(), theirs);
  // The message carries only an id; the model first fetches the request and then tells the chat.
  // The test therefore waits for both events instead of expecting them right after sending.
  ASSERT_TRUE(RunUntil([&] { return trace.size() == 2; }));
  EXPECT_EQ(trace, (std::vector<std::string>{"donationMessage " + theirs, "newInfo"}));
  EXPECT_TRUE(model->HasNewPlayerTeamInfo());

  trace.clear();
  // A finished request is announced to the chat at once, without its data, while the fetch is
  // still running. Once that ends, newInfo is raised and the flag is false, since a teammate's
  // finished request is nothing for this player to claim.
  send(std::make_shared<Net::DonationFinishedMessage>(), theirs);
  EXPECT_EQ(trace, std::vector<std::string>{"donationMessage (none)"}) << "told at once";
  ASSERT_TRUE(RunUntil([&] { return trace.size() == 2; }));
  EXPECT_EQ(trace.back(), "newInfo");
  EXPECT_FALSE(model->HasNewPlayerTeamInfo()) << "a teammate's request";
  EXPECT_EQ(Ids(model->DonationRequests().UnexpiredRequests()), std::vector<std::string>{own + "@0"});
  EXPECT_EQ(model->RequestIdToClaim(), "");

  trace.clear();
  // The player's own finished request does more: it becomes the one to claim, raises "donations"
  // and sets the new-info flag.
  send(std::make_shared<Net::DonationFinishedMessage>(), own);
  ASSERT_TRUE(RunUntil([&] { return trace.size() == 3; }));
  EXPECT_EQ(trace, (std::vector<std::string>{"donationMessage (none)", "donations", "newInfo"}));
  EXPECT_EQ(model->RequestIdToClaim(), own);
  EXPECT_TRUE(model->HasNewPlayerTeamInfo());

  // A fetch that fails ends the routine quietly.
  trace.clear();
  teams.FailNext("teams_crafting_get_donation_request_v2.0", ScriptedReply::Text("down", 500));
  send(std::make_shared<Net::DonationCreatedMessage>(), theirs);
  Pass(0.5f);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TeamsViewModelTest, AFetchRefusedWithACodeOfItsOwnFamilyDoesNotStartItselfAgain) {
  teams.AddTeam("Dragons", "ext-1");
  ASSERT_TRUE(FetchTeam().has_value());
  struct Case {
    const char* route;
    ApiErrorCode code;
    std::function<Started()> start;
  };
  const Case cases[] = {
      {"teams_crafting_get_donations_request_v2.0", ApiErrorCode::CRAFTING_REQUEST_EXPIRED,
       [&] { return Started::Of(model->GetDonations()); }},
      {"teams_get_open_duels_v2.0", ApiErrorCode::DUEL_EXPIRED,
       [&] { return Started::Of(model->GetDuelsRequests()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    server.ClearRequests();
    // Queues more refusals than a correct run uses. If the failing fetch started itself again, the
    // next attempts would be refused too and the call count would climb above 1.
    for (int i = 0; i < 5; ++i) teams.FailNext(c.route, Refusal(c.code));
    Started started = c.start();
    ASSERT_TRUE(RunUntil([&] { return !started.running(); }));
    // Calls go out one at a time: a fetch started again would be answered
    // before this probe.
    ASSERT_TRUE(Await(model->SearchForTeams({})));
    EXPECT_EQ(server.CountTo(teams.Path(c.route)), 1u) << "the failing fetch is the refresh";
  }
}

// ---- friendly duels ----

TEST_F(TeamsViewModelTest, OpenDuelsLastFifteenMinutesFromTheirCreationAndTakeTheirNamesFromTheRoster) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  std::vector<std::string> portraits;
  // PortraitSource is shared by the whole class, and this function refers to a local vector. It is
  // reset at the end of the test so that later tests do not call into a destroyed object.
  Net::DuelRequestBlock::PortraitSource = [&](const std::string& icon) {
    portraits.push_back(icon.empty() ? "(default)" : icon);
    return engine::Ref<engine::Sprite>();
  };
  const auto now = static_cast<int64_t>(ServerNow());
  // Created 15 minutes less 2 seconds ago. With a lifetime of 15 minutes, this duel expires about
  // two seconds from now, while "duel-2" has its full time ahead.
  teams.OpenDuel("ext-2", "duel-1", now - 15 * 60'000 + 2000);
  teams.OpenDuel("ext-1", "duel-2", now);
  teams.OpenDuel("ext-2", "duel-1", now - 15 * 60'000 + 2000);  // the server repeats itself

  auto duels = model->GetDuelsRequests();
  ASSERT_TRUE(Await(duels));
  ASSERT_EQ(duels->Result().size(), 2u);
  // The reply has three entries, two of them with the same id, and the cache keeps two. The
  // portrait source is still asked three times below, once per entry.
  EXPECT_EQ(model->DuelRequests().Count(), 2) << "one per duel id";
  const Net::DuelRequestBlock first = duels->Result()[0];  // Result() hands out a copy
  EXPECT_EQ(first.DuelID, "duel-1");
  EXPECT_EQ(first.DisplayName, "Second") << "from the roster";
  EXPECT_EQ(first.ExpiresAt - first.CreatedAt, std::chrono::minutes(15));
  EXPECT_EQ(portraits, (std::vector<std::string>{"hero-2", "(default)", "hero-2"}))
      << "by the roster's icons, in the reply's order; the first player has none";
  ASSERT_TRUE(RunUntil([&] { return model->DuelRequests().UnexpiredRequests().size() == 1; }, 0.25f));
  EXPECT_EQ(model->DuelRequests().UnexpiredRequests()[0].DuelID, "duel-2");
  // Expiry only moves a duel out of the unexpired list; the total stays at 2.
  EXPECT_EQ(model->DuelRequests().Count(), 2) << "expired duels stay until cleared";

  // A failed fetch leaves the cache.
  teams.FailNext("teams_get_open_duels_v2.0", ScriptedReply::Text("down", 500));
  auto failed = model->GetDuelsRequests();
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_EQ(model->DuelRequests().Count(), 2);
  Net::DuelRequestBlock::PortraitSource = nullptr;
}

TEST_F(TeamsViewModelTest,
       ADuelByAPlayerOffTheRosterOrWithoutACachedTeamHasAnEmptyNameAndTheDefaultPortrait) {
  Net::DuelRequestMessage message;
  message.DuelId = "duel-9";
  message.RequestorExternalPlayerId = "ext-9";
  message.SetTimestamp(DateTime(std::chrono::hours(1)));
  Net::TeamInfo team;
  // The roster holds one member who is not the duel's sender. With the name and developer mark
  // filled in, a lookup that wrongly took the first entry would show.
  team.Roster.resize(1);
  team.Roster[0].ExternalPlayerId = "ext-2";
  team.Roster[0].DisplayName = "Second";
  team.Roster[0].Developer = true;
  std::vector<std::string> asked;
  Net::DuelRequestBlock::PortraitSource = [&](const std::string& icon) {
    asked.push_back(icon);
    return engine::Ref<engine::Sprite>();
  };
  // The list type is spelled out because nullptr and the address of the team have no common type
  // to deduce. The loop covers both ways of finding no sender: no team at all, and a roster
  // without the player.
  for (const Net::TeamInfo* t : std::initializer_list<const Net::TeamInfo*>{nullptr, &team}) {
    SCOPED_TRACE(t ? "off the roster" : "no team");
    Net::DuelRequestBlock block;
    // Starts with old values so that the checks prove Init resets both fields when it finds no
    // roster entry, instead of leaving them alone.
    block.DisplayName = "stale";
    block.Developer = true;
    block.Init(message, t);
    EXPECT_EQ(block.DuelID, "duel-9");
    EXPECT_EQ(block.RequestorExternalPlayerId, "ext-9");
    EXPECT_EQ(block.DisplayName, "");
    EXPECT_FALSE(block.Developer);
    // One hour after the clock's origin plus 15 minutes: the lifetime is counted from the
    // message's timestamp, not from the present time.
    EXPECT_EQ(block.ExpiresAt, DateTime(std::chrono::hours(1) + std::chrono::minutes(15)));
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"", ""})) << "the default portrait";
  Net::DuelRequestBlock::PortraitSource = nullptr;
}

TEST_F(TeamsViewModelTest, DuelMessagesReachTheChatAndOnlyARequestMarksNewTeamInfo) {
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  model->ClearNewPlayerTeamInfoFlag();
  std::vector<std::string> trace;
  TraceEvents(trace);
  Net::ChatService& chat = *services->ChatService;
  struct Case {
    std::shared_ptr<Net::ChannelMessage> message;
    std::vector<std::string> events;
    bool flag;
  };
  // The duel request has to be the last row. It sets the new-info flag, which nothing in the loop
  // clears, so a row after it could no longer expect false.
  const Case cases[] = {
      {std::make_shared<Net::DuelExpiredMessage>(), {"duelExpired"}, false},
      {std::make_shared<Net::DuelCompletedMessage>(), {"duelCompleted"}, false},
      {std::make_shared<Net::DuelRequestMessage>(), {"duelRequest", "newInfo"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events.front());
    trace.clear();
    c.message->ChannelName = model->ChatChannelName();
    chat.SystemMessageReceived(c.message);
    EXPECT_EQ(trace, c.events);
    EXPECT_EQ(model->HasNewPlayerTeamInfo(), c.flag);
    EXPECT_EQ(model->DuelRequests().Count(), 0) << "the cache follows fetches only";
  }
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

using UI::Teams::TeamsViewModel;

// Each member's name, "(none)" for a member without one, in roster order.
std::vector<std::string> Names(const std::vector<Net::TeamRosterEntry>& roster) {
  std::vector<std::string> out;
  for (const auto& entry : roster)
    out.push_back(entry.ExternalPlayerId + "=" + entry.DisplayName.value_or("(none)"));
  return out;
}

TEST_F(TeamsViewModelTest, MemberNamesComeFromTheirPublisherProfilesInOneLookup) {
  const std::string id = teams.AddTeam("Dragons", "ext-1", {"ext-2", "ext-3"});
  const std::string other = teams.AddTeam("Wolves", "ext-4");
  teams.AddPlayer("access-4", {"ext-4", "Fourth", 2, ""});
  teams.SetProfileName("ext-2", "Second Profile");
  // A profile that exists but has no name. The result below is "(none)", although the team route
  // sends "Third": a successful lookup replaces the route's name even with nothing.
  teams.SetProfileName("ext-3", std::nullopt);
  const std::string multi = teams.Path("brennicProfileApi") + "/multi/personas";
  // Clears the log so that the single lookup counted below can only belong to the fetch that
  // follows.
  server.ClearRequests();

  auto team = FetchTeam();
  ASSERT_TRUE(team.has_value());
  EXPECT_EQ(Names(team->Roster),
            (std::vector<std::string>{"ext-1=Player", "ext-2=Second Profile", "ext-3=(none)"}));
  const auto asked = server.RequestsTo(multi);
  ASSERT_EQ(asked.size(), 1u) << "one lookup for the whole roster";
  EXPECT_EQ(asked[0].method, "GET");
  EXPECT_EQ(asked[0].Header("Authorization"), "Bearer access-1");
  // The ids travel as one query value in roster order; %2C is the encoded comma between them.
  EXPECT_EQ(asked[0].query, "personaIDs=ext-1%2Cext-2%2Cext-3");

  // Another team's roster is named the same way; nothing of it is cached.
  teams.SetProfileName("ext-4", "Fourth Profile");
  // The other team's roster goes through the same name lookup. The chat channel checked at the end
  // still belongs to the player's own team, so looking at another team did not replace the cached
  // one.
  auto seen = model->GetOtherTeam({other});
  ASSERT_TRUE(Await(seen));
  ASSERT_TRUE(seen->Result().has_value());
  EXPECT_EQ(Names(seen->Result()->Roster), std::vector<std::string>{"ext-4=Fourth Profile"});

  // A failed lookup keeps the names the team route sent.
  teams.FailNext("brennicProfileApi", ScriptedReply::Text("down", 500));
  team = FetchTeam();
  ASSERT_TRUE(team.has_value());
  EXPECT_EQ(Names(team->Roster), (std::vector<std::string>{"ext-1=Player", "ext-2=Second", "ext-3=Third"}));
  EXPECT_EQ(model->ChatChannelName(), id + "-chat");
  EXPECT_TRUE(Popups().empty()) << "a failed lookup is silent";
}

TEST_F(TeamsViewModelTest, TheOwnProfileReachesTheListenerAndAFailedCallIsSilent) {
  teams.SetProfileName("ext-1", "Player Profile");
  std::vector<std::string> heard;
  bool done = false;
  // The coroutine reads its captures from this lambda object, so the lambda is a named local and
  // the test waits for done before leaving. A temporary would be gone by the first resumption.
  auto own = [&]() -> engine::Routine {
    co_await profiles->GetProfile(
        [&](const ProfileResponse& p) { heard.push_back(p.DisplayName + "|" + p.Email); });
    done = true;
  };
  profiles->StartCoroutine(own());
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(heard, std::vector<std::string>{"Player Profile|ext-1@example.test"});
  const auto asked = server.RequestsTo(teams.Path("brennicProfileApi"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Header("Authorization"), "Bearer access-1");

  // Covers a failed call and a reply with status 200 whose text is not JSON. In both cases the
  // routine must still run to its end, which done shows, while the listener hears nothing.
  for (const auto& failure : {ScriptedReply::Text("down", 500), ScriptedReply::Text("{not json", 200)}) {
    teams.FailNext("brennicProfileApi", failure);
    done = false;
    heard.clear();
    profiles->StartCoroutine(own());
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(heard.empty());
  }
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

// The crafting model beside the team model, its information served on
// "/crafting" from replies the test queues.
class CraftingViewModelTest : public TeamsViewModelTest {
 protected:
  // Extends the text of the base class by one entry that points the crafting route at the local
  // server. The entry ends with a comma, so the result is a fragment to which more text is joined.
  std::string ConfigPaths() const override {
    return TeamsViewModelTest::ConfigPaths() + R"("get_crafting_info_v2.0":")" + server.Url("/crafting") +
           "\",";
  }
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // setup would go on with a model that may not exist.
    if (HasFatalFailure()) return;
    crafting = Add<CraftingViewModel>();
    crafting->CraftingInfoInvalidated.Add(this, [this] { ++invalidated; });
    Frame();
  }
  // A crafting reply holding one material of that amount.
  static ScriptedReply Info(int32_t amount) {
    return ScriptedReply::Json(json::serialize(json::object{
        {"success", true},
        {"payload",
         json::object{{"playerInfo",
                       json::object{{"craftingInventory",
                                     json::array{json::object{{"currencyByInt", 1}, {"amount", amount}}}}}}}},
        {"error", nullptr}}));
  }
  // The amount of the reported information's first material; -1 for none.
  static int32_t Amount(const CraftingViewModel::RequestPtr<std::optional<CraftingInfo>>& request) {
    if (request->IsFaulted() || !request->Result()) return -1;
    return request->Result()->GetOwnedCount(static_cast<CraftingCurrency>(1));
  }

  engine::Ref<CraftingViewModel> crafting;
  int invalidated = 0;
};

TEST_F(CraftingViewModelTest, TheInformationIsFetchedOnceUntilDroppedAndEveryInventoryChangeDropsIt) {
  server.Then("/crafting", Info(7));
  auto first = crafting->GetCraftingInfo();
  EXPECT_EQ(crafting->GetCraftingInfo(), first) << "one request while it runs";
  ASSERT_TRUE(Await(first));
  EXPECT_EQ(Amount(first), 7);
  EXPECT_EQ(crafting->GetCraftingInfo(), first) << "finished: still the cache";
  EXPECT_EQ(server.CountTo("/crafting"), 1u);

  // Dropped while a fetch runs: its holders still get it, the next question fetches anew.
  server.Script("/crafting", Info(8));
  server.Then("/crafting", Info(9));
  crafting->InvalidateCraftingInfo();
  EXPECT_EQ(invalidated, 1);
  // Both fetches are under way at the same time, and the one dropped still finishes for whoever
  // holds it. Which of them receives 8 and which 9 is left open, so the test checks the sum 8 + 9
  // = 17.
  auto pending = crafting->GetCraftingInfo();
  crafting->InvalidateCraftingInfo();
  auto next = crafting->GetCraftingInfo();
  EXPECT_NE(next, pending);
  ASSERT_TRUE(Await(pending));
  ASSERT_TRUE(Await(next));
  EXPECT_EQ(Amount(pending) + Amount(next), 17);
  EXPECT_EQ(invalidated, 2);

  // Refusals: an envelope error reports nothing, a failed call faults; either stays until dropped.
  const std::vector<std::pair<const char*, ScriptedReply>> failures = {
      {"envelope error", Refusal(ApiErrorCode::UNKNOWN_ERROR)},
      {"transport", ScriptedReply::Text("down", 500)},
      {"not JSON", ScriptedReply::Text("{nope", 200)}};
  for (const auto& [what, reply] : failures) {
    SCOPED_TRACE(what);
    crafting->InvalidateCraftingInfo();
    server.Script("/crafting", reply);
    auto failed = crafting->GetCraftingInfo();
    ASSERT_TRUE(Await(failed));
    // Only the refusal inside a valid reply ends without a fault. The failed call and the
    // unreadable text both fault the request.
    EXPECT_EQ(failed->IsFaulted(), std::string(what) != "envelope error");
    EXPECT_EQ(Amount(failed), -1);
    // Unlike a faulted team request, a failed crafting request stays cached, so repeated questions
    // do not repeat the call until something invalidates it.
    EXPECT_EQ(crafting->GetCraftingInfo(), failed) << "kept until the next invalidation";
  }

  // Each change of the collection inventory drops it.
  auto inventory = Add<InventoryViewModel>();
  Frame();
  Frame();
  // The count is taken after the frames in which the inventory joins in, so only the two explicit
  // updates are measured.
  const int before = invalidated;
  auto held = crafting->GetCraftingInfo();
  inventory->CollectionInventoryUpdated();
  EXPECT_EQ(invalidated, before + 1);
  EXPECT_NE(crafting->GetCraftingInfo(), held);
  inventory->CollectionInventoryUpdated();
  EXPECT_EQ(invalidated, before + 2);
}

TEST_F(CraftingViewModelTest, AMaterialRequestGoesToTheTeamAndItsOutcomeReachesTheCallback) {
  const auto material = static_cast<CraftingCurrency>(4);
  std::vector<bool> outcomes;
  bool done = false;
  // The routine takes what it uses as parameters: a lambda's captures would
  // not outlive the call that starts it.
  auto ask = [](engine::Ref<CraftingViewModel> model, CraftingCurrency currency,
                std::function<void(bool)> callback, bool* finished) -> engine::Routine {
    co_await model->RequestMaterials(currency, std::move(callback));
    *finished = true;
  };
  auto request = [&](std::function<void(bool)> callback) {
    // The flag is shared by all calls and must be reset before each start, or the wait would end
    // at once on the outcome of the previous one.
    done = false;
    crafting->StartCoroutine(ask(crafting, material, std::move(callback), &done));
    return RunUntil([&] { return done; });
  };
  auto record = [&](bool ok) { outcomes.push_back(ok); };

  // On no team the team model refuses; its own popup is its business.
  ASSERT_TRUE(request(record));
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  ASSERT_TRUE(request(record));
  EXPECT_EQ(model->DonationRequests().Count(), 1);
  ASSERT_TRUE(request(record)) << "one open request per player";
  ASSERT_TRUE(request(nullptr)) << "no callback is fine";
  // Three outcomes for four requests: refused on no team, accepted, refused because one is already
  // open. The fourth has no callback and records nothing, but it must still finish. All four
  // reached the server, so the refusals were the server's answers.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(server.CountTo(teams.Path("teams_crafting_create_donation_request_v2.0")), 4u);
}

TEST_F(CraftingViewModelTest, ChangesOfTeamDonationsAndClaimsDropTheCraftingInformation) {
  Net::ChatService& chat = *services->ChatService;
  const std::string wolves = teams.AddTeam("Wolves", "ext-2");
  const auto material = static_cast<CraftingCurrency>(4);
  struct Step {
    const char* what;
    std::function<void()> run;
    int dropped;
  };
  // The steps build on each other: each begins with the membership that the one before left. The
  // number is how many times the crafting information is dropped during the whole step.
  const std::vector<Step> steps = {
      {"joining from no team",
       [&] {
         ASSERT_TRUE(Await(model->RequestToJoin({wolves, true})));
       },
       0},
      {"a refused leave",
       [&] {
         teams.FailNext("teams_leave_v2.0", ScriptedReply::Text("down", 500));
         ASSERT_TRUE(Await(model->LeaveTeam()));
       },
       0},
      {"leaving", [&] { ASSERT_TRUE(Await(model->LeaveTeam())); }, 1},
      {"a join answered while on a team",
       [&] {
         // This first join starts from no team and drops nothing. Only the second, scripted answer
         // finds the player on a team, so the step counts 1 even though that answer says "joined":
         // false.
         ASSERT_TRUE(Await(model->RequestToJoin({wolves, true})));
         ASSERT_TRUE(model->IsOnTeam());
         // The local store refuses a member; the answer is scripted.
         teams.FailNext(
             "teams_request_to_join_v2.0",
             ScriptedReply::Json(R"({"success":true,"payload":{"joined":false,"team":{},"roster":[]}})"));
         ASSERT_TRUE(Await(model->RequestToJoin({"team-9", false})));
       },
       1},
      {"a removal notice",
       [&] {
         ASSERT_TRUE(FetchTeam().has_value());
         ASSERT_TRUE(model->IsOnTeam());
         chat.TeamMembershipChanged(std::make_shared<Net::TeamMembershipChangedArgs>(false, "x-chat"));
         ASSERT_TRUE(RunUntil([&] { return !model->IsOnTeam(); }));
       },
       1},
      {"an addition notice",
       [&] {
         chat.TeamMembershipChanged(std::make_shared<Net::TeamMembershipChangedArgs>(true, "y-chat"));
         // Waits longer than the one-second delay of membership notices, so the expected 0 means
         // that the refresh came and dropped nothing, not that it was still to come.
         Pass(1.5f);
       },
       0},
      {"a donation, a refused one and a claim",
       [&] {
         // Creating the request and the failed donation drop nothing; the accepted donation and
         // the claim drop the information once each, which makes 2.
         ASSERT_TRUE(FetchTeam().has_value());
         auto created = model->CreateDonation(material);
         ASSERT_TRUE(Await(created) && created->Result());
         const std::string id = created->Result()->DonationRequest.Id;
         CallAs("access-2");
         teams.FailNext("teams_crafting_donate_to_request_v2.0", ScriptedReply::Text("down", 500));
         ASSERT_TRUE(Await(model->DonateTo(id)));
         ASSERT_TRUE(Await(model->DonateTo(id)));
         CallAs("access-1");
         teams.SetServerTime(teams.ServerTime() + 9 * 3'600'000);
         model->ClearCachedDonationsData();
         ASSERT_TRUE(Await(model->GetDonations()));
         auto claimed = model->ClaimDonation(id);
         ASSERT_TRUE(Await(claimed) && claimed->Result());
       },
       2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = invalidated;
    step.run();
    // An ASSERT inside a step leaves only that step's lambda. Without this check the later steps
    // would run on a state that was never reached and report misleading counts.
    if (HasFatalFailure()) return;
    EXPECT_EQ(invalidated - before, step.dropped);
  }
}

}  // namespace
}  // namespace Corvane::Test
