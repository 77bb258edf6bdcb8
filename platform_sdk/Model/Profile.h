#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"
#include "platform_sdk/Model/PresenceSettings.h"

namespace Brennic::Platform::Sdk::Model {

// The player's own profile.
struct PrivateProfile {
  std::string AccountID;
  std::string PersonaID;
  std::string DisplayName;
  std::string GameID;
  std::string ExternalID;
  std::string Email;
  bool DataOptIn = false;
  Model::PresenceSettings PresenceSettings;
};
BOOST_DESCRIBE_STRUCT(PrivateProfile, (),
                      (AccountID, PersonaID, DisplayName, GameID, ExternalID, Email, DataOptIn, PresenceSettings))
CORVANE_JSON(PrivateProfile, CamelCase)

// Another player's public profile. PersonaID is the player's persona for
// this game and their realtime user id.
struct Profile {
  Profile() = default;
  explicit Profile(const PrivateProfile& p)
      : AccountID(p.AccountID), PersonaID(p.PersonaID), DisplayName(p.DisplayName), GameID(p.GameID) {}

  std::string AccountID;
  std::string PersonaID;
  std::string DisplayName;
  std::string GameID;
  friend bool operator==(const Profile&, const Profile&) = default;
};
BOOST_DESCRIBE_STRUCT(Profile, (), (AccountID, PersonaID, DisplayName, GameID))
CORVANE_JSON(Profile, CamelCase)

struct ProfileFailure {
  std::string ErrorMessage;
  std::string UserID;
};
BOOST_DESCRIBE_STRUCT(ProfileFailure, (), (ErrorMessage, UserID))
CORVANE_JSON(ProfileFailure, CamelCase)

struct ProfileMulti {
  ProfileMulti() = default;
  explicit ProfileMulti(std::vector<Profile> profiles) : Profiles(std::move(profiles)) {}

  int32_t FailureCount = 0;
  std::vector<ProfileFailure> Failures;
  std::vector<Profile> Profiles;
};
BOOST_DESCRIBE_STRUCT(ProfileMulti, (), (FailureCount, Failures, Profiles))
CORVANE_JSON(ProfileMulti, CamelCase)

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::Profile);
