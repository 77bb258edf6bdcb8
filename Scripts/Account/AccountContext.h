#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Scripts/Account/AuthType.h"
#include "Scripts/Account/PasswordGrantResponse.h"
#include "Scripts/Account/SocialToken.h"

namespace Corvane::Account {

class AuthZhet;

// The account data handed from state to state until a handler replaces it.
// Holds secrets in memory only.
struct AccountContext {
  Account::SocialToken SocialToken;
  std::string ZhetJwt;  // linking: the publisher account's access token
  std::optional<AccountDetails> Details;
  std::optional<Mirelle::Session::PasswordGrantResponse> SocialGrant;
  std::optional<Mirelle::Session::PasswordGrantResponse> ZhetGrant;
  std::shared_ptr<AuthZhet> ZhetAuth;
};

}  // namespace Corvane::Account
