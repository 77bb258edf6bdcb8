#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"
#include "platform_sdk/Model/EpochDateTimeConverter.h"
#include "platform_sdk/Model/FailureMessage.h"
#include "platform_sdk/Model/ObjectDataStringConverter.h"
#include "platform_sdk/Model/Profile.h"

namespace Brennic::Platform::Sdk::Model {

// What a player's game publishes about them, with an expiry.
struct AppPresence {
  AppPresence() = default;
  AppPresence(std::string accountId, std::string gameId, ObjectData data, std::string gameStatus,
              int32_t platformStatus)
      : AccountId(std::move(accountId)),
        GameId(std::move(gameId)),
        Data(std::move(data)),
        GameStatus(std::move(gameStatus)),
        PlatformStatus(platformStatus) {}

  std::string AccountId;
  std::string PersonaId;
  std::string GameId;
  EpochDateTime UpatedAt;
  // Stale once this time is reached.
  EpochDateTime Expiry;
  ObjectData Data;
  std::string GameStatus;
  int32_t PlatformStatus = 0;
};
BOOST_DESCRIBE_STRUCT(AppPresence, (),
                      (AccountId, PersonaId, GameId, UpatedAt, Expiry, Data, GameStatus, PlatformStatus))
CORVANE_JSON(AppPresence, CamelCase, (UpatedAt, Name("updatedAt")))

struct AppPresenceUpdate {
  std::string GameStatus;
  int32_t PlatformStatus = 0;
  ObjectData Data;
  int64_t Expiry = 0;
};
BOOST_DESCRIBE_STRUCT(AppPresenceUpdate, (), (GameStatus, PlatformStatus, Data, Expiry))
CORVANE_JSON(AppPresenceUpdate, CamelCase)

struct AppPresencesResponse {
  std::vector<AppPresence> AppPresences;
  std::vector<FailureMessage> Failures;
  int32_t FailureCount = 0;
};
BOOST_DESCRIBE_STRUCT(AppPresencesResponse, (), (AppPresences, Failures, FailureCount))
CORVANE_JSON(AppPresencesResponse, CamelCase, (Failures, Name("failure")))

// A player's presence as the client reports it: the connection state
// ("online" or "offline") and the app presence, when there is one.
struct Presence {
  static constexpr const char* ONLINE = "online";
  static constexpr const char* OFFLINE = "offline";

  std::string ConnectionState = OFFLINE;
  std::optional<Model::AppPresence> AppPresence;
};

struct ProfileWithPresence {
  Model::Profile Profile;
  Model::Presence Presence;
};

struct PrivateMessage {
  std::string Text;
  int64_t Timestamp = 0;
  Model::Profile SenderProfile;
  std::string ConversationID;
};
BOOST_DESCRIBE_STRUCT(PrivateMessage, (), (Text, Timestamp, SenderProfile, ConversationID))
CORVANE_JSON(PrivateMessage, CamelCase)

// One page of a conversation's history.
struct PrivateMessages {
  std::vector<PrivateMessage> Messages;
  std::string ConversationID;
  int64_t ContinuationToken = 0;
};

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::AppPresence);
PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::PrivateMessage);
