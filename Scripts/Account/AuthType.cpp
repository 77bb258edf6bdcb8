#include "Scripts/Account/AuthType.h"

#include <algorithm>

namespace Corvane::Account {

Net::SocialAccountType AuthType::ToEnum(std::string_view type) {
  if (type == Google) return Net::SocialAccountType::Google;
  if (type == Steam) return Net::SocialAccountType::Steam;
  if (type == GameCenter) return Net::SocialAccountType::iOS;
  return Net::SocialAccountType::Invalid;
}

std::string AuthType::FromPersona(PersonaType persona) {
  switch (persona) {
    case PersonaType::Anonymous:
      return Anonymous;
    case PersonaType::External:
      return Google;
    case PersonaType::Account:
      return Zhet;
    default:
      return Unknown;
  }
}

AccountDetails::AccountDetails(std::string jwt)
    : Jwt(std::move(jwt)), Data(Mirelle::Session::JwtTools::GetJwtData(Jwt)) {}

bool AccountDetails::IsSocialLinked() const {
  const PersonaType persona = Persona();
  if (persona == PersonaType::External) return true;
  return persona == PersonaType::Account && LinkedAccounts &&
         std::find(LinkedAccounts->begin(), LinkedAccounts->end(), AuthType::PlatformSocialType()) !=
             LinkedAccounts->end();
}

PersonaType AccountDetails::GetPersonaType(std::string_view issuer) {
  if (issuer.empty() || issuer.ends_with("/anon")) return PersonaType::Anonymous;
  if (issuer.ends_with("/external")) return PersonaType::External;
  return PersonaType::Account;
}

}  // namespace Corvane::Account
