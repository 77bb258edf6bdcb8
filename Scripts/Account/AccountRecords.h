#pragma once

// The accounts operations' wire records. Requests are JSON objects under the
// names given; a null member is written as null; the two enumerations of a
// link request are not written themselves but as their member names through
// read-only views. Replies are read without regard to the letter case of
// member names, and an enumeration member also accepts the member's name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "Scripts/Account/PersonaType.h"
#include "platform/json/Json.h"

namespace Corvane::Net {

// The name of a persona for "forceKeepAccountTypeOption"; none for Unknown.
std::optional<std::string> PersonaOption(Account::PersonaType type);
std::string SocialAccountTypeName(SocialAccountType type);

struct GetLinkedAccountsResponse {
  std::vector<SocialAccountType> SocialAccounts;
};
BOOST_DESCRIBE_STRUCT(GetLinkedAccountsResponse, (), (SocialAccounts))
CORVANE_JSON(GetLinkedAccountsResponse, CamelCase | CaseInsensitive, (SocialAccounts, EnumAsName))

struct LinkSocialAccountRequest {
  Account::PersonaType ForceKeepAccountType = Account::PersonaType::Unknown;
  std::string SocialAccountToken;
  Net::SocialAccountType SocialAccountType = Net::SocialAccountType::Google;
  std::string ZhetAccountJwt;

  std::optional<std::string> ForceKeepAccountTypeOption() const {
    return PersonaOption(ForceKeepAccountType);
  }
  std::string SocialAccountTypeOption() const { return SocialAccountTypeName(SocialAccountType); }
};
BOOST_DESCRIBE_STRUCT(LinkSocialAccountRequest, (),
                      (ForceKeepAccountType, SocialAccountToken, SocialAccountType, ZhetAccountJwt))
CORVANE_JSON(LinkSocialAccountRequest, CamelCase | CaseInsensitive,
             (ForceKeepAccountTypeOption, Name("forceKeepAccountTypeOption")),
             (SocialAccountTypeOption, Name("socialAccountType")), (ForceKeepAccountType, Skip),
             (SocialAccountType, Skip))

struct LinkAnonymousAccountRequest {
  std::string AnonymousAccountJwt;
  Account::PersonaType ForceKeepAccountType = Account::PersonaType::Unknown;
  std::string InstallId;
  std::string ZhetPassword;
  std::string ZhetUsername;

  std::optional<std::string> ForceKeepAccountTypeOption() const {
    return PersonaOption(ForceKeepAccountType);
  }
};
BOOST_DESCRIBE_STRUCT(LinkAnonymousAccountRequest, (),
                      (AnonymousAccountJwt, ForceKeepAccountType, InstallId, ZhetPassword, ZhetUsername))
CORVANE_JSON(LinkAnonymousAccountRequest, CamelCase | CaseInsensitive,
             (ForceKeepAccountTypeOption, Name("forceKeepAccountTypeOption")), (ForceKeepAccountType, Skip))

// One account of a conflict. A record read from the wire without "playerIcon"
// has no icon; a copy made by From has the default icon then.
//
// The icon stands outside the record: clang cannot use a nested type's member
// initialisers (for std::optional's default construction) before the
// enclosing type is complete.
struct PlayerConflictIcon {
  std::string Type = "Wayrider";
  std::string Value = "Pyrelle";  // the hero id of the portrait
  static PlayerConflictIcon Default() { return PlayerConflictIcon{}; }
};
BOOST_DESCRIBE_STRUCT(PlayerConflictIcon, (), (Type, Value))

struct PlayerConflictData {
  using PlayerIcon = PlayerConflictIcon;

  std::string ExternalPlayerId;
  std::string DisplayName;
  Account::PersonaType PersonaType = Account::PersonaType::Unknown;
  std::optional<int64_t> CreatedAt;          // Unix seconds
  std::optional<int64_t> LastMatchPlayedAt;  // Unix seconds
  int32_t CurrencyCoins = 0;
  int32_t CurrencyGems = 0;
  int32_t LeaguePoints = 0;
  std::optional<PlayerIcon> PlayerAvatar;
  int32_t PlayerXp = 0;
  int32_t PlayerLevel = 0;
  int32_t RmtPurchaseCount = 0;

  // PlayerConflictData(other): every member copied, with a new icon made from
  // other's (the default icon when other has none).
  static PlayerConflictData From(const PlayerConflictData& other);
  // PlayerConflictData(): only the icon set, to the default.
  static PlayerConflictData New();
};
BOOST_DESCRIBE_STRUCT(PlayerConflictData, (),
                      (ExternalPlayerId, DisplayName, PersonaType, CreatedAt, LastMatchPlayedAt,
                       CurrencyCoins, CurrencyGems, LeaguePoints, PlayerAvatar, PlayerXp, PlayerLevel,
                       RmtPurchaseCount))
CORVANE_JSON(PlayerConflictData, CamelCase | CaseInsensitive, (PlayerAvatar, Name("playerIcon")))

struct LinkSocialAccountResponse {
  std::vector<PlayerConflictData> ConflictingPlayerData;
  bool SocialConflictDetected = false;  // both accounts hold game progress
};
BOOST_DESCRIBE_STRUCT(LinkSocialAccountResponse, (), (ConflictingPlayerData, SocialConflictDetected))
CORVANE_JSON(LinkSocialAccountResponse, CamelCase | CaseInsensitive)

struct LinkAnonymousAccountResponse {
  std::vector<PlayerConflictData> ConflictingPlayerData;
  bool SocialConflictDetected = false;
};
BOOST_DESCRIBE_STRUCT(LinkAnonymousAccountResponse, (), (ConflictingPlayerData, SocialConflictDetected))
CORVANE_JSON(LinkAnonymousAccountResponse, CamelCase | CaseInsensitive)

struct UnlinkSocialAccountRequest {
  Net::SocialAccountType SocialAccountType = Net::SocialAccountType::Google;
  std::string SocialAccountTypeOption() const { return SocialAccountTypeName(SocialAccountType); }
};
BOOST_DESCRIBE_STRUCT(UnlinkSocialAccountRequest, (), (SocialAccountType))
CORVANE_JSON(UnlinkSocialAccountRequest, CamelCase, (SocialAccountTypeOption, Name("socialAccountType")),
             (SocialAccountType, Skip))

// "{}".
struct GetConflictDataRequest {};
BOOST_DESCRIBE_STRUCT(GetConflictDataRequest, (), ())
// The whole payload is the array.
using GetConflictDataResponse = std::vector<PlayerConflictData>;

struct ResolveConflictRequest {
  std::string AccountTypeToKeep;
};
BOOST_DESCRIBE_STRUCT(ResolveConflictRequest, (), (AccountTypeToKeep))
CORVANE_JSON(ResolveConflictRequest, CamelCase)

struct ResolveConflictResponse {};
BOOST_DESCRIBE_STRUCT(ResolveConflictResponse, (), ())

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::GetLinkedAccountsResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::LinkSocialAccountRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::LinkAnonymousAccountRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::PlayerConflictIcon);
PLATFORM_JSON_EXTERN(Corvane::Net::PlayerConflictData);
PLATFORM_JSON_EXTERN(Corvane::Net::LinkSocialAccountResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::UnlinkSocialAccountRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::GetConflictDataRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::ResolveConflictRequest);
