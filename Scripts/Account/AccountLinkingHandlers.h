#pragma once

// The account machine's linking handlers: an anonymous account links the
// publisher account; a publisher account links the platform social account;
// a social account links the publisher account. A conflict (both accounts
// hold progress) shows the conflict dialog, whose answer repeats the link
// keeping the chosen account.

#include "Scripts/Account/AccountHandlers.h"

namespace Corvane::Account {

CORVANE_ACCOUNT_HANDLER(SocialOnlyNoToken, LinkAccount)
CORVANE_ACCOUNT_HANDLER(SocialOnlyWithToken, LinkAccount)
CORVANE_ACCOUNT_HANDLER(SocialOnlyWithToken, AuthZhet)
CORVANE_ACCOUNT_HANDLER(ZhetOnly, LinkAccount)
CORVANE_ACCOUNT_HANDLER(ReadyToLink, ResolveConflict)
CORVANE_ACCOUNT_HANDLER(Anonymous, LinkAccount)
CORVANE_ACCOUNT_HANDLER(Anonymous, AuthZhet)
CORVANE_ACCOUNT_HANDLER(Anonymous, ResolveConflict)
CORVANE_ACCOUNT_HANDLER(PostLink, TryReauth)
CORVANE_ACCOUNT_HANDLER(PostLink, Reauth)

class ReadyToLink_LinkAccount final : public AccountHandler<ReadyToLink, LinkAccount> {
 public:
  static constexpr const char* LocErrorTitle = "errorTitle";
  static constexpr const char* LocErrorCode = "errorCode";
  static constexpr const char* LocAccountAlreadyLinked = "accountAlreadyLinked";
  static constexpr const char* ZhetName = "Brennic";

  engine::Routine Handle(std::shared_ptr<LinkAccount> signal) override;
  using AccountHandler<ReadyToLink, LinkAccount>::Handle;
};

}  // namespace Corvane::Account
