#include "net/offline/OfflineEndpointRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Scripts/Account/ProfileRecords.h"
#include "common/Utils.h"
#include "net/UserData.h"
#include "net/offline/OfflineFeatures.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "net/webmanager/RequestWriters.h"
#include "rewards/LockerItem.h"
#include "social/TeamRequests.h"

namespace Corvane {
namespace {

using Registry = OfflineEndpointRegistry;
using Rank = GameConstants::TeamRank;

// A registry of its own per test, answering by URL as the web call switcher
// and the offline gateway ask it.
class OfflineRegistryTest : public ::testing::Test {
 protected:
  // The envelope the endpoint of url answers with body as its request;
  // an ApiErrorException becomes the error envelope of its code.
  boost::json::value Call(const std::string& url, const std::string& body = "{}") {
    Registry::Feature* feature = nullptr;
    Registry::Endpoint* endpoint = nullptr;
    registry.Get(url, feature, endpoint);
    EXPECT_NE(endpoint, nullptr) << url;
    if (endpoint == nullptr) return nullptr;
    Tolvar::WebManager::Utf8StringWriter writer(body);
    try {
      return endpoint->Call(&writer);
    } catch (const ApiErrorException& e) {
      return endpoint->GetErrorResponse(e.Code());
    }
  }
  static const boost::json::value& Payload(const boost::json::value& envelope) {
    return envelope.as_object().at("payload");
  }
  std::vector<Net::TeamRosterEntry> Roster() const { return *Registry::TeamsFeature::DefaultOfflineRoster(); }
  Rank RankOf(const std::string& id) const {
    for (const auto& e : Roster())
      if (e.ExternalPlayerId == id) return e.Rank;
    ADD_FAILURE() << id << " is not in the roster";
    return Rank::None;
  }

  Registry registry;
};

TEST_F(OfflineRegistryTest, UrlsFindTheirFeatureAndEndpointBySegmentsThenByWholePath) {
  const auto* forge = registry.GetFeature<Registry::ForgeFeature>();
  ASSERT_NE(forge, nullptr);
  const std::string optionPath = "/forge/" + std::string(ForgeDevelopmentSettings::kTestForgeId);
  const struct {
    std::string url;
    const char* feature;  // nullptr: nothing matches
    const char* endpoint;
  } cases[] = {
      {"https://gw.example/v2/teams/getTeam", "teams", "getTeam"},
      {"https://gw.example/profile", "profile", "profile"},
      {"https://gw.example/profile/profile", "profile", "profile"},
      {"https://gw.example/locker/getLockersByType/v2.0?types=a&types=b", "locker", "getLockersByType/v2.0"},
      {"https://gw.example/features/config/get#top", "features", "config/get"},
      {"https://gw.example/api/profile/multi/personas", "profile", "multi/personas"},
      // The feature nearer the end is asked first.
      {"https://gw.example/teams/deckfeed/get", "deckfeed", "get"},
      // Named by whole paths: found only when the path equals the name.
      {"https://gw.example/teams/crafting/getDonationRequest", "teams/crafting",
       "/teams/crafting/getDonationRequest"},
      {"https://gw.example/x/teams/crafting/getDonationRequest", nullptr, nullptr},
      {"https://gw.example" + optionPath, "forge", optionPath.c_str()},
      {"https://gw.example/forgelocker", "forge", "/forgelocker"},
      {"https://gw.example/store/items", nullptr, nullptr},
      {"https://gw.example/teams/nothingHere", nullptr, nullptr},
      {"https://gw.example/", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Registry::Feature* feature = reinterpret_cast<Registry::Feature*>(1);
    Registry::Endpoint* endpoint = reinterpret_cast<Registry::Endpoint*>(1);
    registry.Get(c.url, feature, endpoint);
    if (c.feature == nullptr) {
      EXPECT_EQ(feature, nullptr);
      EXPECT_EQ(endpoint, nullptr);
      continue;
    }
    ASSERT_NE(feature, nullptr);
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(feature->Name(), c.feature);
    EXPECT_EQ(endpoint->Name(), c.endpoint);
  }
}

TEST_F(OfflineRegistryTest, FeaturesAreRegisteredOnceInTheirOrder) {
  registry.RegisterFeatures();
  const std::vector<Registry::Feature*> first = registry.Features();
  registry.RegisterFeatures();
  EXPECT_EQ(registry.Features(), first);
  std::vector<std::string> names;
  for (const auto* f : first) names.push_back(f->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"teams", "teams/crafting", "features", "profile", "forge",
                                             "deckfeed", "locker"}));
  for (const auto* f : first) EXPECT_TRUE(f->Enabled()) << f->Name() << ": test settings are made in code";
}

TEST_F(OfflineRegistryTest, TheErrorSwitchKeepsTypeAndCodeWhileOff) {
  EndpointDevelopmentSettings settings;
  EXPECT_FALSE(settings.Error().IsJust()) << "a new record injects nothing";
  settings.SetError(Maybe<EndpointError>::Just(
      EndpointError(EndpointError::ErrorType::ApiError, ApiErrorCode::TEAM_IS_FULL)));
  settings.SetError(Maybe<EndpointError>::Nothing());
  EXPECT_FALSE(settings.Error().IsJust());
  EXPECT_EQ(settings.OverrideError.Type, EndpointError::ErrorType::ApiError);
  EXPECT_EQ(settings.OverrideError.Code, ApiErrorCode::TEAM_IS_FULL);
  settings.OverrideError.ReturnError = true;
  ASSERT_TRUE(settings.Error().IsJust());
  EXPECT_EQ(settings.Error().Value().Type, EndpointError::ErrorType::ApiError);
  EXPECT_EQ(settings.Error().Value().Code, static_cast<int32_t>(ApiErrorCode::TEAM_IS_FULL));

  // An endpoint reads its settings at every call.
  auto* teams = registry.GetFeature<Registry::TeamsFeature>();
  ASSERT_NE(teams, nullptr);
  Registry::Endpoint* endpoint = teams->TryGetEndpoint("getTeam");
  ASSERT_NE(endpoint, nullptr);
  EXPECT_FALSE(endpoint->Error().IsJust());
  teams->Settings->GetTeam = settings;
  EXPECT_EQ(endpoint->Error().Value().Code, static_cast<int32_t>(ApiErrorCode::TEAM_IS_FULL));
  teams->Settings->GetTeam.HasDelay = true;
  teams->Settings->GetTeam.DelaySeconds = 1.5f;
  EXPECT_TRUE(endpoint->HasDelay());
  EXPECT_FLOAT_EQ(endpoint->DelaySeconds(), 1.5f);
}

TEST_F(OfflineRegistryTest, ErrorResponsesCarryTheirCodeWithoutPayload) {
  for (ApiErrorCode code :
       {ApiErrorCode::TEAM_IS_FULL, ApiErrorCode::TEAM_NOT_FOUND, ApiErrorCode::BAD_INPUT}) {
    SCOPED_TRACE(static_cast<int32_t>(code));
    Registry::Feature* feature = nullptr;
    Registry::Endpoint* endpoint = nullptr;
    registry.Get("https://gw/teams/search", feature, endpoint);
    ASSERT_NE(endpoint, nullptr);
    ApiResponse<boost::json::value> read;
    platform::json::ReadInto(endpoint->GetErrorResponse(code), read);
    EXPECT_FALSE(read.Success);
    ASSERT_TRUE(read.Error.has_value());
    EXPECT_EQ(read.Error->ErrorCode, code);
    EXPECT_TRUE(read.Payload.is_null());
  }
}

TEST_F(OfflineRegistryTest, TeamCallsChangeTheSharedRosterAsTheirRequestsSay) {
  // Made first: a throwaway feature of GetFeature rebuilds the roster.
  ASSERT_NE(registry.GetFeature<Registry::TeamsFeature>(), nullptr);
  const struct {
    const char* what;
    const char* endpoint;
    const char* body;
    std::vector<std::pair<std::string, Rank>> ranks;  // expected afterwards
    std::size_t rosterSize;
  } cases[] = {
      {"a member made leader demotes the leader",
       "changeRank",
       R"({"ExternalPlayerId":"PlayerId_2","NewRank":"Leader"})",
       {{"", Rank::Officer}, {"PlayerId_2", Rank::Leader}},
       8},
      {"the leader made leader leaves no leader",
       "changeRank",
       R"({"ExternalPlayerId":"","NewRank":"Leader"})",
       {{"", Rank::Officer}, {"PlayerId_1", Rank::Officer}},
       8},
      {"a demotion touches nobody else",
       "changeRank",
       R"({"ExternalPlayerId":"PlayerId_1","NewRank":"Member"})",
       {{"", Rank::Leader}, {"PlayerId_1", Rank::Member}},
       8},
      {"an unknown player changes nothing",
       "changeRank",
       R"({"ExternalPlayerId":"nobody","NewRank":"Leader"})",
       {{"", Rank::Leader}, {"PlayerId_1", Rank::Officer}},
       8},
      {"an approved applicant joins",
       "respondToJoinRequest",
       R"({"ExternalPlayerId":"PlayerId_5","Approved":true})",
       {{"PlayerId_5", Rank::Member}},
       8},
      {"a refused applicant goes",
       "respondToJoinRequest",
       R"({"ExternalPlayerId":"PlayerId_6","Approved":false})",
       {},
       7},
      {"a kicked member goes", "kickMember", R"({"ExternalPlayerId":"PlayerId_3"})", {}, 7},
      {"kicking nobody changes nothing", "kickMember", R"({"ExternalPlayerId":"PlayerId_99"})", {}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Registry::TeamsFeature fresh;  // rebuilds the roster for this case
    registry.GetFeature<Registry::TeamsFeature>()->Teams.clear();
    const boost::json::value envelope = Call(std::string("https://gw/teams/") + c.endpoint, c.body);
    EXPECT_TRUE(envelope.as_object().at("success").as_bool());
    EXPECT_EQ(Roster().size(), c.rosterSize);
    for (const auto& [id, rank] : c.ranks) EXPECT_EQ(RankOf(id), rank) << "player '" << id << "'";
  }
}

TEST_F(OfflineRegistryTest, AJoinResponseReturnsTheEntryAndReachesEveryTeamOfTheRoster) {
  auto* teams = registry.GetFeature<Registry::TeamsFeature>();
  ASSERT_NE(teams, nullptr);
  Call("https://gw/teams/create",
       R"({"Name":"Alpha","BadgeId":"b1","Privacy":"Closed","MinimumLeague":"gold"})");
  Call("https://gw/teams/create", R"({"Name":"Beta"})");
  ASSERT_EQ(teams->Teams.size(), 2u);
  EXPECT_EQ(teams->Teams[0].HeaderInfo.UniqueName, "Alpha#9876");
  EXPECT_EQ(teams->Teams[0].HeaderInfo.ChannelName, "test-teams-offline-channel");

  const auto approved = Payload(
      Call("https://gw/teams/respondToJoinRequest", R"({"ExternalPlayerId":"PlayerId_5","Approved":true})"));
  const auto entry = platform::json::Read<Net::TeamRosterEntry>(boost::json::serialize(approved));
  EXPECT_EQ(entry.ExternalPlayerId, "PlayerId_5");
  EXPECT_EQ(entry.Rank, Rank::Member);
  EXPECT_EQ(entry.InviteStatus, Net::InviteStatus::None);
  EXPECT_TRUE(entry.JoinTimestamp.has_value());

  Call("https://gw/teams/respondToJoinRequest", R"({"ExternalPlayerId":"PlayerId_6","Approved":false})");
  for (const auto& team : teams->Teams) {
    EXPECT_EQ(team.Info().Roster.size(), 7u) << "the refused applicant left every team of the roster";
  }
  EXPECT_TRUE(
      Payload(Call("https://gw/teams/respondToJoinRequest", R"({"ExternalPlayerId":"nobody"})")).is_null());
}

TEST_F(OfflineRegistryTest, OwnTeamIsNotFoundUntilThePlayerHasOne) {
  auto* teams = registry.GetFeature<Registry::TeamsFeature>();
  ASSERT_NE(teams, nullptr);
  ApiResponse<boost::json::value> missing;
  platform::json::ReadInto(Call("https://gw/teams/getTeam", R"({"id":null})"), missing);
  EXPECT_FALSE(missing.Success);
  ASSERT_TRUE(missing.Error.has_value());
  EXPECT_EQ(missing.Error->ErrorCode, ApiErrorCode::TEAM_NOT_FOUND);

  // With the player starting in a fake team, user data brings the team.
  teams->Settings->PlayerStartsInFakeTeam = true;
  UserData data;
  data.ExternalPlayerId = "persona-1";
  teams->OnReceivedUserData(data);
  const auto own = platform::json::Read<Net::TeamInfo>(
      boost::json::serialize(Payload(Call("https://gw/teams/getTeam", R"({"id":null})"))));
  EXPECT_EQ(own.HeaderInfo.ChannelName, "test-teams-offline-channel");
  EXPECT_EQ(own.Roster.size(), 8u);
  EXPECT_EQ(teams->LocalPlayerId, "persona-1");

  const auto other = platform::json::Read<Net::TeamInfo>(
      boost::json::serialize(Payload(Call("https://gw/teams/getTeam", R"({"id":"other-7"})"))));
  EXPECT_EQ(other.HeaderInfo.Id, "other-7");
  ASSERT_EQ(other.Roster.size(), 11u) << "the local player and one member per portrait";
  EXPECT_EQ(other.Roster[0].Rank, Rank::Leader);
  EXPECT_EQ(other.Roster[0].ExternalPlayerId, "persona-1");
}

TEST_F(OfflineRegistryTest, SearchNumbersTeamsFromTheOffsetAndSurvivesHostileBounds) {
  const auto found = platform::json::Read<Net::TeamsSearchResponse>(
      boost::json::serialize(Payload(Call("https://gw/teams/search", R"({"Offset":5,"Limit":3})"))));
  EXPECT_EQ(found.Offset, 0);
  EXPECT_FALSE(found.AtTheEnd);
  ASSERT_EQ(found.TeamSummaries.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(found.TeamSummaries[i].TeamId, "123" + std::to_string(5 + i));
    EXPECT_EQ(found.TeamSummaries[i].MemberCount, 5 + i);
  }
  EXPECT_EQ(Payload(Call("https://gw/teams/search", R"({"Offset":2147483000,"Limit":2147483647})"))
                .as_object()
                .at("TeamSummaries")
                .as_array()
                .size(),
            1000u)
      << "a page holds at most 1000 teams";
  EXPECT_TRUE(Payload(Call("https://gw/teams/search", R"({"Offset":2147483647,"Limit":-4})"))
                  .as_object()
                  .at("TeamSummaries")
                  .as_array()
                  .empty());
}

TEST_F(OfflineRegistryTest, MutedPlayersAreSharedAndRepeatsAreKept) {
  Registry::MutedPlayers().clear();
  Call("https://gw/teams/mutePlayer", R"({"ExternalPlayerId":"p1"})");
  Call("https://gw/teams/mutePlayer", R"({"ExternalPlayerId":"p1"})");
  Call("https://gw/teams/unmutePlayer", R"({"ExternalPlayerId":"p1"})");
  Call("https://gw/teams/unmutePlayer", R"({"ExternalPlayerId":"never-muted"})");
  EXPECT_EQ(Registry::MutedPlayers(), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(boost::json::serialize(Payload(Call("https://gw/teams/getMutedPlayers"))),
            R"({"MutedPlayers":["p1"]})");
}

TEST_F(OfflineRegistryTest, DonationIdsRunOnAcrossEndpointsAndTheFourthRequestIsToClaim) {
  const int32_t first = Registry::StartingId;
  const auto list = platform::json::Read<Net::GetDonationsResponse>(
      boost::json::serialize(Payload(Call("https://gw/teams/crafting/getDonationRequests"))));
  ASSERT_EQ(list.DonationRequests.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto& block = list.DonationRequests[i];
    EXPECT_EQ(block.Id, "test-donation-request-" + std::to_string(first + i));
    EXPECT_GE(block.Goal, 5);
    EXPECT_LE(block.Goal, 23);
    EXPECT_LT(block.Progress, block.Goal);
  }
  EXPECT_FALSE(list.DonationRequests[3].AllowedToDonate);
  EXPECT_LT(list.DonationRequests[3].ExpiresAt, std::chrono::system_clock::now());
  EXPECT_EQ(list.RequestIdToClaim, list.DonationRequests[3].Id);

  const auto one = platform::json::Read<Net::GetDonationResponse>(boost::json::serialize(
      Payload(Call("https://gw/teams/crafting/getDonationRequest", R"({"id":"asked"})"))));
  EXPECT_EQ(one.DonationRequest.Id, "asked");
  const auto claimed = platform::json::Read<Net::ClaimDonationResponse>(boost::json::serialize(
      Payload(Call("https://gw/teams/crafting/claimDonationRequest", R"({"id":"x"})"))));
  EXPECT_EQ(claimed.DonationRequest.Id, "test-donation-request-" + std::to_string(first + 5));
  ASSERT_EQ(claimed.DonatingPlayers.size(), 2u);
  EXPECT_EQ(claimed.DonatingPlayers[1].DonationCount, 3);
}

TEST_F(OfflineRegistryTest, ARequestBodyThatDoesNotParseFailsTheCall) {
  Registry::Feature* feature = nullptr;
  Registry::Endpoint* endpoint = nullptr;
  registry.Get("https://gw/teams/changeRank", feature, endpoint);
  ASSERT_NE(endpoint, nullptr);
  for (const char* body : {"", "{", "[1,2]", "{\"ExternalPlayerId\":7}"}) {
    SCOPED_TRACE(body);
    Tolvar::WebManager::Utf8StringWriter writer(std::string{body});
    EXPECT_ANY_THROW(endpoint->Call(&writer));
  }
}

TEST_F(OfflineRegistryTest, ConfigurationProfilesAndLockersAnswerTheirFixedData) {
  const auto config =
      Payload(Call("https://gw/features/config/get")).as_object().at("featureConfigs").as_array();
  ASSERT_EQ(config.size(), 1u);
  EXPECT_EQ(config[0].as_object().at("id").as_string(), "config/get");

  const auto profiles = platform::json::Read<MultipleProfileResponse>(
      boost::json::serialize(Payload(Call("https://gw/profile/multi/personas", R"({"ids":["anyone"]})"))));
  EXPECT_EQ(profiles.FailureCount, 1);
  ASSERT_EQ(profiles.Profiles.size(), 12u);
  EXPECT_EQ(profiles.Profiles[11].PersonaID, "PlayerId_7");
  EXPECT_EQ(profiles.Profiles[5].AccountID, "othermember1");

  auto* lockers = registry.GetFeature<Registry::LockerServiceFeature>();
  ASSERT_NE(lockers, nullptr);
  auto& s = *lockers->Settings;
  s.CardPackReward = s.CoinReward = s.GemsReward = s.CardsReward = s.CraftingCurrencyReward = true;
  std::set<std::string> ids;
  for (int call = 0; call < 2; ++call) {
    const auto items = platform::json::Read<std::vector<LockerItem>>(
        boost::json::serialize(Payload(Call("https://gw/locker/getLockersByType/v2.0"))));
    std::vector<std::string> names;
    for (const auto& item : items) {
      names.push_back(item.Sku.UiAsset);
      ids.insert(item.LockerId);
      EXPECT_EQ(item.LockerId.size(), 36u);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UnopenedPackSkuAsset", "CurrencySkuAsset", "CurrencySkuAsset",
                                               "SingleCardSkuAsset", "SingleCardSkuAsset",
                                               "SingleCardSkuAsset", "CraftingCurrencySkuAsset"}));
  }
  EXPECT_EQ(ids.size(), 14u) << "new locker ids on every call";
}

TEST_F(OfflineRegistryTest, TheForgeRunsFromChoiceToLockerItemAndStartsOver) {
  auto* forge = registry.GetFeature<Registry::ForgeFeature>();
  ASSERT_NE(forge, nullptr);
  forge->Settings->WaitForProgress = forge->Settings->WaitForCompletion = false;
  const std::string id = ForgeDevelopmentSettings::kTestForgeId;
  auto state = [&] {
    return platform::json::Read<ForgeResponse>(
        boost::json::serialize(Payload(Call("https://gw/forgelocker"))));
  };
  ASSERT_EQ(state().ForgeOptions.size(), 3u) << "one option per option id, waiting for a choice";
  EXPECT_FALSE(state().ForgeOptions[0].Active);

  // A choice that names no option leaves the run waiting.
  forge->SetChoice("not-an-option");
  EXPECT_EQ(state().ForgeOptions.size(), 3u);

  Call("https://gw/forge/" + id);
  ForgeResponse done = state();
  ASSERT_EQ(done.ForgeOptions.size(), 1u);
  EXPECT_TRUE(done.ForgeOptions[0].Active);
  ASSERT_EQ(done.ForgeLocker.size(), 1u);
  const std::string item = done.ForgeLocker[0].LockerId;
  EXPECT_EQ(item, "testItem" + std::to_string(Registry::ForgeFeature::_lockerItemIndex));

  Call("https://gw/locker/" + item);
  const ForgeResponse fresh = state();
  EXPECT_EQ(fresh.ForgeOptions.size(), 3u) << "the next choice call starts a new run";
  EXPECT_TRUE(fresh.ForgeLocker.empty());
}

TEST_F(OfflineRegistryTest, AForgeItemWhoseIdIsNoGuidFailsTheForge) {
  ForgeDevelopmentSettings settings;
  settings.InitForTesting();
  settings.availableItems[0].ForgeId = "not-a-guid";
  // The conversion runs in the first step of a run, which a choice call begins.
  auto* forge = registry.GetFeature<Registry::ForgeFeature>();
  ASSERT_NE(forge, nullptr);
  *forge->Settings = settings;
  forge->Settings->WaitForProgress = forge->Settings->WaitForCompletion = false;
  forge->SetChoice(ForgeDevelopmentSettings::kTestForgeId);
  forge->SetChoice("x");  // the next run begins and fails on the id
  EXPECT_EQ(forge->ForgeState.ForgeOptions.size(), 0u);
}

TEST_F(OfflineRegistryTest, TheDeckFeedRenewsItsRefreshTimeOnceItHasPassed) {
  double serverNow = 1'000'000'000'000.0;
  Utils::ServerEpochMs = [&serverNow] { return serverNow; };
  auto* feed = registry.GetFeature<Registry::DeckFeedFeature>();
  ASSERT_NE(feed, nullptr);
  ASSERT_TRUE(feed->deckFeed.has_value());
  feed->Settings->refreshWhen = DeckFeedDevelopmentSettings::RefreshTimeEnum::Today;
  auto refreshAt = [&] {
    return platform::json::Read<Net::DeckFeedGetResponse>(
               boost::json::serialize(Payload(Call("https://gw/deckfeed/get"))))
        .RefreshTime.value_or(-1);
  };
  const double first = refreshAt();
  EXPECT_DOUBLE_EQ(first, serverNow + 86'400'000.0) << "made a day ahead, while refreshWhen was Tomorrow";
  serverNow = first - 1.0;
  EXPECT_DOUBLE_EQ(refreshAt(), first) << "not yet passed";
  serverNow = first + 3 * 60'000.0;
  EXPECT_DOUBLE_EQ(refreshAt(), serverNow + 120'000.0) << "two minutes ahead of the server clock";
  Utils::ServerEpochMs = nullptr;
}

TEST(WebManagerPreferences, AFeaturesSettingsAreHandedOutOnlyWhileItsSwitchIsOn) {
  WebManagerPreferences prefs;
  prefs.TeamsDevSettings = std::make_shared<TeamsDevelopmentSettings>();
  prefs.ForgeDevSettings = std::make_shared<ForgeDevelopmentSettings>();
  EXPECT_EQ(prefs.SettingsOf<TeamsDevelopmentSettings>(), nullptr) << "assigned, switched off";
  prefs.UseTeamsDevSettings = true;
  EXPECT_EQ(prefs.SettingsOf<TeamsDevelopmentSettings>(), prefs.TeamsDevSettings);
  EXPECT_EQ(prefs.SettingsOf<ForgeDevelopmentSettings>(), nullptr);
  prefs.UseLockerServiceDevSettings = true;
  EXPECT_EQ(prefs.SettingsOf<LockerServiceDevelopmentSettings>(), nullptr) << "switched on, none assigned";
  // Without the application's asset every feature gets fresh test settings.
  const auto fresh = WebManagerPreferences::GetSettings<ForgeDevelopmentSettings>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->optionForgeIDs, std::vector<std::string>(3, ForgeDevelopmentSettings::kTestForgeId));
}

}  // namespace
}  // namespace Corvane
