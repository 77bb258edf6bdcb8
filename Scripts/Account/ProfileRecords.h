#pragma once

// The publisher profile replies, read without regard to the letter case of
// member names; unknown members are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/Json.h"

namespace Corvane {

// The signed-in player's own profile.
struct ProfileResponse {
  std::string AccountID;
  bool CcpaProtectData = false;
  std::string CountryCode;
  std::string CreatedAt;
  std::string DisplayName;
  std::string Email;
};
BOOST_DESCRIBE_STRUCT(ProfileResponse, (),
                      (AccountID, CcpaProtectData, CountryCode, CreatedAt, DisplayName, Email))
CORVANE_JSON(ProfileResponse, AsIs | CaseInsensitive, (AccountID, Name("accountID")),
             (CcpaProtectData, Name("ccpaProtectData")), (CountryCode, Name("countryCode")),
             (CreatedAt, Name("createdAt")), (DisplayName, Name("displayName")), (Email, Name("email")))

struct FailedProfile {
  std::string ErrorMessage;
  std::string UserID;
};
BOOST_DESCRIBE_STRUCT(FailedProfile, (), (ErrorMessage, UserID))
CORVANE_JSON(FailedProfile, AsIs | CaseInsensitive, (ErrorMessage, Name("errorMessage")),
             (UserID, Name("userID")))

// A player's short profile; PersonaID is the player's external player id.
struct ProfileSummary {
  std::string AccountID;
  std::string DisplayName;
  std::string GameID;
  std::string PersonaID;
};
BOOST_DESCRIBE_STRUCT(ProfileSummary, (), (AccountID, DisplayName, GameID, PersonaID))
CORVANE_JSON(ProfileSummary, AsIs | CaseInsensitive, (AccountID, Name("accountID")),
             (DisplayName, Name("displayName")), (GameID, Name("gameID")), (PersonaID, Name("personaID")))

struct MultipleProfileResponse {
  int32_t FailureCount = 0;
  std::vector<FailedProfile> Failures;
  std::vector<ProfileSummary> Profiles;
};
BOOST_DESCRIBE_STRUCT(MultipleProfileResponse, (), (FailureCount, Failures, Profiles))
CORVANE_JSON(MultipleProfileResponse, AsIs | CaseInsensitive, (FailureCount, Name("failureCount")),
             (Failures, Name("failures")), (Profiles, Name("profiles")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ProfileResponse);
PLATFORM_JSON_EXTERN(Corvane::FailedProfile);
PLATFORM_JSON_EXTERN(Corvane::ProfileSummary);
PLATFORM_JSON_EXTERN(Corvane::MultipleProfileResponse);
