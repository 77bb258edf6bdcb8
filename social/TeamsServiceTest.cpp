/*
 * These tests check the team records' JSON form and then drive TeamsService through the web
 * manager against an in-memory gateway whose replies come from a TeamStore. The fixture puts the
 * store's paths into the manager's configuration, and CallAs decides which player the next calls
 * speak for. Run executes a call and unwraps its payload, while LastBody shows what was really
 * sent. Steps within a test build on the state the earlier steps left in the store, so their order
 * matters.
 */
#include "client/GameServices.h"
#include "social/TeamsService.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "net/GatewayTestSupport.h"
#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"
#include "social/MessageCoder.h"
#include "social/SystemMessages.h"
#include "tools/gateway/TeamStore.h"

namespace Corvane::Net {
namespace {

namespace json = boost::json;
namespace pj = platform::json;
using gateway::ScriptedReply;
using Privacy = GameConstants::TeamPrivacy;
using Rank = GameConstants::TeamRank;

// The written text is compared as a whole, so member names, member order and the form of each
// value are all fixed here.
TEST(TeamRecordsTest, RequestsGoOutUnderTheirWireNamesWithEnumsByNameAndMaterialsAsNumbers) {
  TeamsCreateRequest create{"Dragons", "Fire", "badge-2", Privacy::Private, "Gold"};
  CreateDonationRequest donation;
  // The cast picks a material by number; it must come out as the bare number 2, whereas privacy
  // and rank come out as names such as "Officer".
  donation.RequestCurrency = static_cast<CraftingCurrency>(2);
  struct Case {
    const char* name;
    std::string written;
    const char* expected;
  };
  // The first two rows show how one record serves both team queries: a default request writes a
  // null id for the player's own team, and a given id asks for another.
  const Case cases[] = {
      {"my team", pj::Write(TeamsGetRequest{}), R"({"id":null})"},
      {"other team", pj::Write(TeamsGetRequest{"team-9"}), R"({"id":"team-9"})"},
      {"create", pj::Write(create),
       R"({"name":"Dragons","description":"Fire","badgeId":"badge-2","privacy":"Private","minimumLeague":"Gold"})"},
      {"rank", pj::Write(TeamsChangeRankRequest{"ext-2", Rank::Officer}),
       R"({"externalPlayerId":"ext-2","newRank":"Officer"})"},
      {"kick", pj::Write(TeamsKickMemberRequest{{"ext-2"}}), R"({"externalPlayerId":"ext-2"})"},
      {"join", pj::Write(TeamsRequestToJoinRequest{"team-9", true}),
       R"({"teamId":"team-9","expectImmediateJoin":true})"},
      {"search", pj::Write(TeamsSearchRequest{"dra", 10, 20, 1, 30, true}),
       R"({"nameFilter":"dra","limit":10,"offset":20,"minimumMembers":1,"maximumMembers":30,"onlyJoinable":true})"},
      {"material", pj::Write(donation), R"({"cardId":"","variationId":"","requestedCurrency":2})"},
      {"donate", pj::Write(DonateToRequest{"request-1", "tx"}), R"({"id":"request-1","transactionId":"tx"})"},
      {"leave", pj::Write(TeamsLeaveTeamRequest{}), "{}"},
      {"duels", pj::Write(GetDuelsRequests{}), "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, c.expected);
  }
}

// Reading is lenient where writing is exact: keys match in any letter case, unknown members are
// skipped, and a null leaves an optional empty.
TEST(TeamRecordsTest, RepliesReadInAnyCaseWithNullTimesAbsentAndEpochMilliseconds) {
  const auto entry = pj::Read<TeamRosterEntry>(
      R"({"externalplayerid":"ext-2","RANK":"Officer","MythicRank":null,"InviteTimestamp":null,)"
      R"("JoinTimestamp":86400000,"InviteStatus":"TeamToRespond","playerIcon":{"type":"Wayrider","value":"h-1"},)"
      R"("Unknown":[1,2]})");
  EXPECT_EQ(entry.ExternalPlayerId, "ext-2");
  EXPECT_EQ(entry.Rank, Rank::Officer);
  EXPECT_FALSE(entry.MythicRank.has_value());
  EXPECT_FALSE(entry.InviteTimestamp.has_value());
  // Times travel as milliseconds since 1970, so 86400000 is 24 hours after the epoch.
  EXPECT_EQ(entry.JoinTimestamp, DateTime(std::chrono::hours(24)));
  EXPECT_EQ(entry.InviteStatus, InviteStatus::TeamToRespond);
  EXPECT_EQ(entry.PlayerIcon.Value, "h-1");

  const auto block = pj::Read<DonationRequestBlock>(
      R"({"id":"r","CreatedAt":1000,"ExpiresAt":86400000,"RequestedCurrency":7,"Progress":3})");
  EXPECT_EQ(block.ExpiresAt, DateTime(std::chrono::hours(24))) << "1970-01-02T00:00:00Z";
  // CreatedAt 1000 is one second, and Timestamp() reports the creation time, not the expiry.
  EXPECT_EQ(block.Timestamp(), DateTime(std::chrono::seconds(1)));
  // A material number must survive even without an enumerator for it, so it is compared as an
  // integer.
  EXPECT_EQ(static_cast<int32_t>(block.RequestedCurrency), 7) << "a material no name describes";

  const auto info =
      pj::Read<TeamInfo>(R"({"team":{"Id":"t","DisplayName":null,"Privacy":"Closed"},"roster":[]})");
  EXPECT_EQ(info.HeaderInfo.Id, "t");
  // The wire member "team" fills HeaderInfo.
  EXPECT_EQ(info.HeaderInfo.Privacy, Privacy::Closed);
  EXPECT_FALSE(info.HeaderInfo.DisplayName.has_value());

  struct Number {
    std::optional<std::string> uniqueName;
    const char* expected;
  };
  // The number starts at the first '#' and runs to the end: "Dragons#0042" gives "#0042" and
  // "a#b#c" gives "#b#c". A name without '#', or no name, gives an empty text.
  for (const Number& n : {Number{"Dragons#0042", "#0042"}, Number{"Dragons", ""}, Number{std::nullopt, ""},
                          Number{"a#b#c", "#b#c"}}) {
    SCOPED_TRACE(n.uniqueName.value_or("(absent)"));
    TeamSummary summary;
    summary.UniqueName = n.uniqueName;
    EXPECT_EQ(summary.TeamNumber(), n.expected);
  }
}

// The base class supplies the server, the manager and the first player, who calls with the token
// "access-1" and is known as "ext-1". The store adds the teams and a second player.
class TeamsServiceTest : public Test::ManagerTest {
 protected:
  TeamsServiceTest() : ManagerTest(Corvane::Test::GatewayLink::InMemory) {}
  void SetUp() override {
    // The base is set up first, and the manager starts last because its configuration needs the
    // store's paths. ConfigPaths() has to end in a comma, since the "unused" entry follows it
    // directly and closes the object.
    ManagerTest::SetUp();
    store.AddPlayer("access-2", {"ext-2", "Second", 7, "hero-2"});
    StartManager(R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{)" + store.ConfigPaths() +
                 R"("unused":""}})");
  }
  TeamsService& Service() { return *Services().TeamsService; }
  // Replaces the authenticator's state, so every later call carries this token until the next
  // CallAs.
  void CallAs(const std::string& token) {
    manager->SessionService().GetAuthenticator().SetState({token, "refresh", "persona", "sess"});
  }
  // Runs the call and reads its payload (throws what the caller would see).
  template <class T>
  T Run(const TeamsService::Call<T>& call) {
    // The call must have run before its response can be read from the same object.
    RunCall(call);
    return ResponseOrThrowApiResponse(call);
  }
  // Gives the JSON body of the latest request on that path, or a JSON null if none was sent;
  // calling at() on that null throws and so fails the test.
  json::value LastBody(const char* pathKey) const {
    const auto sent = server.RequestsTo(store.Path(pathKey));
    if (sent.empty()) return nullptr;
    EXPECT_EQ(sent.back().method, "POST");
    return json::parse(sent.back().body);
  }

  // Built on the base's server, so it is constructed after it and destroyed before it.
  gateway::TeamStore store{server};
};

// One team is followed from its creation until its last member leaves, with two players taking
// turns.
TEST_F(TeamsServiceTest, TeamOperationsReachTheirPathKeysAndReadTheirReplies) {
  EXPECT_TRUE(Run(Service().IsFeatureUnlocked()).Unlocked);
  EXPECT_FALSE(Run(Service().GetMyTeam()).has_value()) << "a null payload: on no team";
  EXPECT_EQ(LastBody("teams_get_team_v2.1"), json::parse(R"({"id":null})"));

  TeamsCreateRequest create{"Dragons", "Fire", "badge-2", Privacy::Open, ""};
  const TeamInfo created = Run(Service().Create(create));
  EXPECT_EQ(created.HeaderInfo.DisplayName, "Dragons");
  // The store appends a number to the display name to make the unique name, and the creator
  // becomes the sole member and leader.
  EXPECT_EQ(created.HeaderInfo.UniqueName, "Dragons#0001");
  ASSERT_EQ(created.Roster.size(), 1u);
  EXPECT_EQ(created.Roster[0].Rank, Rank::Leader);
  const std::string teamId = created.HeaderInfo.Id;
  EXPECT_EQ(Run(Service().GetMyTeam())->HeaderInfo.ChannelName, teamId + "-chat");

  // The change to Private matters further down: it is what keeps the second player's join request
  // pending.
  TeamsUpdateRequest update{"Cold", "badge-1", Privacy::Private, "Silver"};
  const TeamHeaderInfo header = Run(Service().UpdateTeam(update));
  EXPECT_EQ(header.Description, "Cold");
  EXPECT_EQ(header.Privacy, Privacy::Private);
  EXPECT_EQ(LastBody("teams_update_v2.0").at("privacy"), "Private");

  CallAs("access-2");
  // The filter "drag" finds "Dragons" whatever the case, and a maximum of 0 members does not shut
  // out a team of one. The single hit fits into the page of 10, hence AtTheEnd.
  const auto search = Run(Service().SearchForTeams({"drag", 10, 0, 0, 0, true}));
  ASSERT_EQ(search.TeamSummaries.size(), 1u);
  EXPECT_EQ(search.TeamSummaries[0].TeamNumber(), "#0001");
  EXPECT_TRUE(search.AtTheEnd);
  const auto pending = Run(Service().RequestToJoin({teamId, false}));
  EXPECT_FALSE(pending.Joined) << "a private team answers later";
  EXPECT_EQ(Run(Service().GetOtherTeam({teamId})).HeaderInfo.Id, teamId);

  // The leader has to answer the request, so the caller changes back before ext-2 is let in.
  CallAs("access-1");
  const TeamRosterEntry approved = Run(Service().RespondToJoinRequest({"ext-2", true}));
  EXPECT_EQ(approved.Rank, Rank::Member);
  EXPECT_EQ(approved.DisplayName, "Second");
  const TeamRoster ranked = Run(Service().ChangeRank({"ext-2", Rank::Officer}));
  // The reply holds the whole roster with the leader first, which puts ext-2 at index 1.
  ASSERT_EQ(ranked.Roster.size(), 2u);
  EXPECT_EQ(ranked.Roster[1].Rank, Rank::Officer);
  EXPECT_EQ(LastBody("teams_change_rank_v2.0").at("newRank"), "Officer");

  // Muting and unmuting both answer with the full list after the change, so it goes from one entry
  // to none.
  EXPECT_EQ(Run(Service().MutePlayer({{"ext-2"}})).MutedPlayers, std::vector<std::string>{"ext-2"});
  EXPECT_EQ(Run(Service().GetMutedPlayers({})).MutedPlayers, std::vector<std::string>{"ext-2"});
  EXPECT_TRUE(Run(Service().UnmutePlayer({{"ext-2"}})).MutedPlayers.empty());

  // The store takes milliseconds: 1'000'000 is read back as 1000 seconds.
  store.OpenDuel("ext-2", "duel-1", 1'000'000);
  const auto duels = Run(Service().GetDuelRequests({}));
  ASSERT_EQ(duels.size(), 1u) << "read from a bare list";
  EXPECT_EQ(duels[0].DuelID, "duel-1");
  EXPECT_EQ(duels[0].CreatedAt, DateTime(std::chrono::seconds(1000)));

  // Kicking ext-2 leaves the leader alone, so the leader's own departure then empties the team.
  EXPECT_EQ(Run(Service().KickMember({{"ext-2"}})).Roster.size(), 1u);
  EXPECT_TRUE(Run(Service().LeaveTeam({})).LeftTeam);
  EXPECT_FALSE(Run(Service().GetMyTeam()).has_value());
  EXPECT_TRUE(store.Team(teamId).is_null()) << "a team left empty is gone";
}

// A material request is opened by one member, given to by another, left to expire and then claimed
// by its owner.
TEST_F(TeamsServiceTest, MaterialRequestOperationsReachTheirPathKeysAndReadTheirReplies) {
  store.AddTeam("Wolves", "ext-1", {"ext-2"});
  CreateDonationRequest create;
  create.RequestCurrency = static_cast<CraftingCurrency>(3);
  const DonationRequestBlock opened = Run(Service().CreateDonation(create)).DonationRequest;
  EXPECT_EQ(static_cast<int32_t>(opened.RequestedCurrency), 3);
  // The goal is set by the store; the request names just the material.
  EXPECT_EQ(opened.Goal, 5);
  EXPECT_EQ(LastBody("teams_crafting_create_donation_request_v2.0").at("requestedCurrency"), 3);

  CallAs("access-2");
  const GetDonationsResponse list = Run(Service().GetDonations({}));
  ASSERT_EQ(list.DonationRequests.size(), 1u);
  EXPECT_TRUE(list.DonationRequests[0].AllowedToDonate);
  // One donation moves Progress from 0 to 1, and the reply also carries the donor's new balance of
  // the same material.
  const DonateToResponse donated = Run(Service().DonateToRequest({opened.Id, "tx-1"}));
  EXPECT_EQ(donated.UpdatedDonationRequest.Progress, 1);
  EXPECT_EQ(static_cast<int32_t>(donated.UpdatedCurrency.Currency), 3);
  EXPECT_EQ(donated.UpdatedCurrency.Amount, 9);
  // Sending "tx-1" again stands for a repeated call: Progress stays at 1 instead of reaching 2.
  EXPECT_EQ(Run(Service().DonateToRequest({opened.Id, "tx-1"})).UpdatedDonationRequest.Progress, 1)
      << "a transaction seen before counts once";

  CallAs("access-1");
  EXPECT_EQ(Run(Service().GetDonation({{opened.Id}})).DonationRequest.Progress, 1);
  // Nine hours in milliseconds, enough to carry the store's clock past the request's expiry.
  store.SetServerTime(store.ServerTime() + 9 * 3'600'000);
  EXPECT_EQ(Run(Service().GetDonations({})).RequestIdToClaim, opened.Id) << "expired, waiting to be claimed";
  const ClaimDonationResponse claimed = Run(Service().ClaimDonation({{opened.Id}}));
  // The request closed at 1 of 5, yet the owner still receives the one unit that was given.
  EXPECT_EQ(claimed.Rewards.AddedAmount, 1);
  ASSERT_EQ(claimed.DonatingPlayers.size(), 1u);
  EXPECT_EQ(claimed.DonatingPlayers[0].ExternalPlayerId, "ext-2");
  EXPECT_EQ(claimed.DonatingPlayers[0].DonationCount, 1);
}

// Both methods take their record by reference and change its texts, so the record is checked along
// with the body sent.
TEST_F(TeamsServiceTest, CreateAndUpdateSendThePlayersTextsFilteredAndWriteThemBack) {
  // The description holds a tab and a four-byte emoji; the tab becomes a space and the emoji
  // disappears. The literal is split before "c" because a hex escape swallows every hex digit
  // after it, and "c" is one.
  TeamsCreateRequest create{"Plain",
                            "a\tb\xF0\x9F\x90\x89"
                            "c",
                            "badge-1", Privacy::Open, ""};
  Run(Service().Create(create));
  EXPECT_EQ(create.Name, "Plain") << "nothing to filter";
  EXPECT_EQ(create.Description, "a bc");
  EXPECT_EQ(LastBody("teams_create_v2.0").at("description"), "a bc");
  EXPECT_EQ(LastBody("teams_create_v2.0").at("name"), "Plain");

  TeamsUpdateRequest update{"\t\xF0\x9F\x90\x89", "badge-1", Privacy::Open, ""};
  Run(Service().UpdateTeam(update));
  // The filtered text may be no more than a space, and it is still sent as it is.
  EXPECT_EQ(update.Description, " ");
  EXPECT_EQ(LastBody("teams_update_v2.0").at("description"), " ");

  TeamsUpdateRequest none{std::nullopt, "badge-1", Privacy::Open, ""};
  Run(Service().UpdateTeam(none));
  EXPECT_TRUE(LastBody("teams_update_v2.0").at("description").is_null()) << "an absent text stays absent";
}

// Two kinds of failure are told apart: a refusal arrives in a valid envelope with success false,
// while a transport failure sets IsError. Both throw when the response is read.
TEST_F(TeamsServiceTest, RefusalsAndTransportFailuresSurfaceWhenTheCallIsRead) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* thrown;  // what ResponseOrThrowApiResponse raises
  };
  // An error code may come as a number or as a name, and an envelope without an error record reads
  // as UNKNOWN_ERROR.
  const Case cases[] = {
      {"refused", ScriptedReply::Json(R"({"success":false,"error":{"errorCode":832608}})"), "TEAM_IS_FULL"},
      {"by name", ScriptedReply::Json(R"({"success":false,"error":{"errorCode":"DUEL_EXPIRED"}})"),
       "DUEL_EXPIRED"},
      {"no error", ScriptedReply::Json(R"({"success":false})"), "UNKNOWN_ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripted reply answers the next call on this path, so it is set anew for each case.
    store.FailNext("teams_request_to_join_v2.0", c.reply);
    auto call = Service().RequestToJoin({"team-1", true});
    RunCall(call);
    EXPECT_FALSE(call->IsError) << "the envelope arrived";
    try {
      ResponseOrThrowApiResponse(call);
      ADD_FAILURE() << "no refusal";
    } catch (const Tolvar::WebManager::WebException& e) {
      EXPECT_STREQ(e.what(), c.thrown);
    }
  }
  // A plain-text 500 carries no envelope to read, so the call itself is marked as failed.
  store.FailNext("teams_leave_v2.0", ScriptedReply::Text("down", 500));
  auto down = Service().LeaveTeam({});
  RunCall(down);
  EXPECT_TRUE(down->IsError);
  EXPECT_THROW(ResponseOrThrowApiResponse(down), Tolvar::WebManager::WebException);
}

// Each step is followed by decoded(), which turns the messages announced since the last check into
// short lines to compare.
TEST_F(TeamsServiceTest, TheStoresAnnouncementsDecodeAsTheTeamChannelMessagesOfEachChange) {
  std::mutex mu;
  std::vector<std::pair<std::string, std::string>> heard;
  // The announcer writes to heard and decoded() reads and empties it, so both take the same lock.
  store.SetAnnouncer([&](const std::string& channel, const std::string& message) {
    std::lock_guard lock(mu);
    heard.emplace_back(channel, message);
  });
  // A private team makes the join request wait, which gives the invite message a step of its own.
  const std::string id = store.AddTeam("Wolves", "ext-1", {}, "Private");
  const Coders::MessageCoder coder;
  // What one step announces, decoded: "<channel suffix> <what>".
  auto decoded = [&] {
    std::lock_guard lock(mu);
    std::vector<std::string> out;
    for (const auto& [channel, text] : heard) {
      const auto m = coder.Decode(json::parse(text).as_object(), channel);
      // The search starts at index 5 to pass the dash inside the team id: "team-1-chat" gives
      // "-chat".
      std::string what = channel.substr(channel.find('-', 5)) + " ";
      if (auto j = std::dynamic_pointer_cast<PlayerJoinedMessage>(m)) {
        what += "joined " + j->Player.DisplayName + " by " + j->Initiator.DisplayName;
      } else if (auto p = std::dynamic_pointer_cast<PlayerPromotedMessage>(m)) {
        what +=
            "promoted " + p->Player.ExternalPlayerId + " to " + std::to_string(static_cast<int>(p->NewRank));
      } else if (auto k = std::dynamic_pointer_cast<PlayerKickedMessage>(m)) {
        what += "kicked " + k->Player.ExternalPlayerId + " by " + k->Initiator.ExternalPlayerId;
      } else if (auto l = std::dynamic_pointer_cast<PlayerLeftMessage>(m)) {
        what += "left " + l->Player.ExternalPlayerId;
      } else if (std::dynamic_pointer_cast<InviteUpdatedMessage>(m)) {
        what += "invites";
      } else if (auto f = std::dynamic_pointer_cast<DonationFinishedMessage>(m)) {
        what += std::string("finished ") + (f->Fulfilled ? "fulfilled " : "") + f->SenderExternalPlayerId;
      } else if (auto c = std::dynamic_pointer_cast<DonationCreatedMessage>(m)) {
        what += "created " + c->SenderExternalPlayerId;
      } else if (auto u = std::dynamic_pointer_cast<DonationUpdatedMessage>(m)) {
        what += "updated " + u->RequestId;
      } else if (auto d = std::dynamic_pointer_cast<DuelRequestMessage>(m)) {
        what += "duel " + d->DuelId + " by " + d->RequestorExternalPlayerId + " " + d->PlayerIcon.Value;
      } else {
        what += "other";
      }
      out.push_back(what);
    }
    // Emptying the list keeps one step's messages out of the next comparison.
    heard.clear();
    return out;
  };
  using Lines = std::vector<std::string>;

  CallAs("access-2");
  Run(Service().RequestToJoin({id, false}));
  EXPECT_EQ(decoded(), Lines{"-chat invites"});
  CallAs("access-1");
  Run(Service().RespondToJoinRequest({"ext-2", true}));
  EXPECT_EQ(decoded(), Lines{"-chat joined Second by Player"});
  Run(Service().ChangeRank({"ext-2", Rank::Officer}));
  // The rank is printed as its number, and Officer is 2.
  EXPECT_EQ(decoded(), Lines{"-chat promoted ext-2 to 2"});
  // With a goal of 1, the single donation below also completes the request.
  store.SetCraftingConfig(json::object{{"requestGoal", 1}});
  const auto request = Run(Service().CreateDonation({})).DonationRequest;
  EXPECT_EQ(decoded(), Lines{"-events created ext-1"});
  CallAs("access-2");
  Run(Service().DonateToRequest({request.Id, "tx-1"}));
  // One donation announces the update first and the finish second. The extra parentheses keep the
  // macro from splitting the braces at the comma.
  EXPECT_EQ(decoded(), (Lines{"-events updated " + request.Id, "-events finished fulfilled ext-1"}));
  store.OpenDuel("ext-2", "duel-7", 5000);
  // The icon value is the one ext-2 was registered with in SetUp.
  EXPECT_EQ(decoded(), Lines{"-events duel duel-7 by ext-2 hero-2"});
  CallAs("access-1");
  Run(Service().KickMember({{"ext-2"}}));
  EXPECT_EQ(decoded(), Lines{"-chat kicked ext-2 by ext-1"});
  Run(Service().LeaveTeam({}));
  EXPECT_EQ(decoded(), Lines{"-chat left ext-1"});
}

}  // namespace
}  // namespace Corvane::Net
