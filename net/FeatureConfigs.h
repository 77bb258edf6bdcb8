#pragma once

// The gateway's tuning records of single features (teams, team material
// requests, store, events): the request that names one feature and the reply
// that carries its record. Members missing from a reply keep their defaults.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "net/CurrencyType.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

struct TeamsConfig {
  static constexpr const char* FeatureId = "teams";
  int32_t CreateTeamCost = 0;              // price of founding a team
  int32_t CreateTeamLevelRequirement = 0;  // player level that unlocks teams
  int32_t TeamRosterSizeMax = 0;
  int32_t InviteRequestsMax = 0;
  int32_t ChatMessageLengthMax = 0;
  int32_t ChatConcurrentMessagesMax = 0;
  int32_t TeamNameLengthMin = 0;
  int32_t TeamNameLengthMax = 0;
  int32_t TeamDescriptionLengthMin = 0;
  int32_t TeamDescriptionLengthMax = 0;
  std::vector<std::string> AvailableTeamBadges;
};
BOOST_DESCRIBE_STRUCT(TeamsConfig, (),
                      (CreateTeamCost, CreateTeamLevelRequirement, TeamRosterSizeMax, InviteRequestsMax,
                       ChatMessageLengthMax, ChatConcurrentMessagesMax, TeamNameLengthMin, TeamNameLengthMax,
                       TeamDescriptionLengthMin, TeamDescriptionLengthMax, AvailableTeamBadges))
CORVANE_JSON(TeamsConfig, AsIs, (CreateTeamCost, Name("createCost")),
             (CreateTeamLevelRequirement, Name("featureUnlockLevel")),
             (TeamRosterSizeMax, Name("maxRosterSize")),
             (InviteRequestsMax, Name("maxAdditionalInviteRequests")),
             (ChatMessageLengthMax, Name("maxChatMessageLength")),
             (ChatConcurrentMessagesMax, Name("maxConcurrentChatMessages")),
             (TeamNameLengthMin, Name("minTeamNameLength")), (TeamNameLengthMax, Name("maxTeamNameLength")),
             (TeamDescriptionLengthMin, Name("minTeamDescriptionLength")),
             (TeamDescriptionLengthMax, Name("maxTeamDescriptionLength")),
             (AvailableTeamBadges, Name("availableBadges")))

struct TeamsCraftingConfig {
  static constexpr const char* FeatureId = "teams.crafting";
  int32_t RequestGoal = 0;
  int32_t DonationCost = 0;
  int32_t RequestExpirationInHours = 0;
  int32_t MaxMemberDonationsPerRequest = 0;
  int32_t RewardPerDonation = 0;  // gold per donation
};
BOOST_DESCRIBE_STRUCT(TeamsCraftingConfig, (),
                      (RequestGoal, DonationCost, RequestExpirationInHours, MaxMemberDonationsPerRequest,
                       RewardPerDonation))
CORVANE_JSON(TeamsCraftingConfig, CamelCase, (RewardPerDonation, Name("goldGainedPerDonation")))

// The store's tuning: the face-down rarity threshold of the multi-card
// presentations and the alternate price of a hero (its currency read by
// name or number). The feature's id travels as "FeatureId".
struct StoreConfig {
  static constexpr const char* FeatureId = "store";
  std::string FeatureIdValue;
  int32_t FaceDownMinimumRarity = 0;
  CurrencyType WayriderAltCurrencyType{};
  int32_t WayriderAltCurrencyAmount = 0;
};
BOOST_DESCRIBE_STRUCT(StoreConfig, (),
                      (FeatureIdValue, FaceDownMinimumRarity, WayriderAltCurrencyType,
                       WayriderAltCurrencyAmount))
CORVANE_JSON(StoreConfig, CamelCase | CaseInsensitive, (FeatureIdValue, Name("FeatureId")),
             (FaceDownMinimumRarity, Name("minimumRarity")))

struct EventsConfig {
  static constexpr const char* EventsId = "events";
  int32_t FeatureUnlockLevel = 0;
  int32_t CutoffTimeOffsetHours = 0;
};
BOOST_DESCRIBE_STRUCT(EventsConfig, (), (FeatureUnlockLevel, CutoffTimeOffsetHours))
CORVANE_JSON(EventsConfig, CamelCase)

// One entry of a reply: {"id": "store", "config": {...}}.
template <class TConfig>
struct FeatureConfigEntry {
  std::string Id;
  TConfig Config;
  BOOST_DESCRIBE_CLASS(FeatureConfigEntry, (), (Id, Config), (), ())
  CORVANE_JSON_FRIEND(FeatureConfigEntry, CamelCase)
};
using TeamsFeatureConfig = FeatureConfigEntry<TeamsConfig>;
using TeamsCraftingFeatureConfig = FeatureConfigEntry<TeamsCraftingConfig>;
using StoreFeatureConfig = FeatureConfigEntry<StoreConfig>;
using EventsFeatureConfig = FeatureConfigEntry<EventsConfig>;

// A reply: {"featureConfigs": [entry, ...]}.
template <class TConfig>
struct FeatureConfigsResponse {
  std::vector<FeatureConfigEntry<TConfig>> FeatureConfigs;
  BOOST_DESCRIBE_CLASS(FeatureConfigsResponse, (), (FeatureConfigs), (), ())
  CORVANE_JSON_FRIEND(FeatureConfigsResponse, CamelCase)
};
using TeamsFeatureConfigsResponse = FeatureConfigsResponse<TeamsConfig>;
using TeamsCraftingFeatureConfigsResponse = FeatureConfigsResponse<TeamsCraftingConfig>;
using StoreFeatureConfigsResponse = FeatureConfigsResponse<StoreConfig>;
using EventsFeatureConfigsResponse = FeatureConfigsResponse<EventsConfig>;

// A request: {"features": ["<feature id>"]}.
struct FeatureConfigsRequest {
  std::vector<std::string> Features;
};
BOOST_DESCRIBE_STRUCT(FeatureConfigsRequest, (), (Features))
CORVANE_JSON(FeatureConfigsRequest, CamelCase)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::TeamsConfig);
PLATFORM_JSON_EXTERN(Corvane::StoreConfig);
PLATFORM_JSON_EXTERN(Corvane::EventsConfig);
