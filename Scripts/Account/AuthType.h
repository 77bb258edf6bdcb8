#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Account/JwtTools.h"
#include "Scripts/Account/PersonaType.h"

namespace Corvane::Account {

// The account-type strings and their conversions. This build's platform
// social account is the Google account ("googletoken").
struct AuthType {
  static constexpr const char* GameCenter = "apple";
  static constexpr const char* Google = "googletoken";
  static constexpr const char* Steam = "steam";
  static constexpr const char* Zhet = "zhet";
  static constexpr const char* QQ = "qq";
  static constexpr const char* WeChat = "wechat";
  static constexpr const char* Anonymous = "Anonymous";
  static constexpr const char* Unknown = "Unknown";
  static constexpr const char* PlatformSocial = Google;

  static Net::SocialAccountType PlatformSocialType() { return ToEnum(PlatformSocial); }
  // Exact, case-sensitive: "googletoken" Google, "steam" Steam, "apple" iOS,
  // anything else Invalid.
  static Net::SocialAccountType ToEnum(std::string_view type);
  static std::string FromPersona(PersonaType persona);
};

// What an access token says about the account: read from its claims, which
// are not verified here. They only choose what the client shows; the
// servers decide access.
struct AccountDetails {
  AccountDetails() = default;
  explicit AccountDetails(std::string jwt);

  std::string Jwt;
  std::optional<Mirelle::Session::JwtData> Data;
  // Absent until the linked accounts were fetched.
  std::optional<std::vector<Net::SocialAccountType>> LinkedAccounts;

  std::string Issuer() const { return Data ? Data->Iss : std::string(); }
  PersonaType Persona() const { return GetPersonaType(Issuer()); }
  std::string AccountType() const { return AuthType::FromPersona(Persona()); }
  Net::SocialAccountType SocialType() const { return AuthType::PlatformSocialType(); }
  bool IsZhetLinked() const { return Persona() == PersonaType::Account; }
  bool IsSocialLinked() const;
  bool IsFullyLinked() const { return Persona() == PersonaType::Account && IsSocialLinked(); }

  // Empty or ending in "/anon": Anonymous; ending in "/external": External;
  // any other: Account.
  static PersonaType GetPersonaType(std::string_view issuer);
};

}  // namespace Corvane::Account
