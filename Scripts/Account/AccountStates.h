#pragma once

// The account machine's states. Startup is the first; a sign-in result goes
// through Verifying, where UpdateAccount settles the account's kind:
// FullyLinked, ZhetOnly, SocialOnlyWithToken, SocialOnlyNoToken or
// Anonymous. Linking passes through ReadyToLink and PostLink.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Account/AccountContext.h"
#include "Scripts/Account/AccountInfo.h"
#include "Scripts/Account/AccountOption.h"
#include "Scripts/Account/AccountSignals.h"
#include "Scripts/Auth/Fsm/FsmState.h"

namespace Corvane::Account {

class Base : public ::Corvane::Auth::Fsm::AccountState {
 public:
  CORVANE_FSM_STATE(::Corvane::Auth::Fsm::AccountState, "Corvane.Account.Base")

  // A new context whose details come from the session's access token.
  engine::Routine EstablishContext();
  // The details of jwt, with the linked accounts of a publisher account
  // (absent when that call fails).
  engine::Routine GetAccountDetails(std::string jwt, std::function<void(AccountDetails)> result);
  // The grant becomes the stored session; the context's details follow it;
  // the account-updated listeners run.
  engine::Routine UpdateAccount(PasswordGrantResponse grant);
};

class Startup final : public Base {
 public:
  CORVANE_FSM_STATE(Base, "Corvane.Account.Startup")
};

class Authed : public Base {
 public:
  CORVANE_FSM_STATE(Base, "Corvane.Account.Authed")

  // "zhet" (linked when the persona is Account), then "googletoken".
  std::vector<AccountOption> GetAccountOptions() const;
  void ShowLinkDialog(const std::optional<Scripts::User::AccountInfo>& accountInfo);
  void ShowAccountInfoDialog(const std::optional<Scripts::User::AccountInfo>& accountInfo);
};

class Verifying final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.Verifying")
};

class Anonymous final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.Anonymous")
  // The last publisher sign-in received in this state object.
  std::shared_ptr<AuthZhet> SavedAuthZhetSignal;
};

class ZhetOnly final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.ZhetOnly")
};

class SocialOnlyNoToken final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.SocialOnlyNoToken")
};

class SocialOnlyWithToken final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.SocialOnlyWithToken")
  std::shared_ptr<LinkAccount> PendingLinkSignal;
  engine::Routine Enter() override;
};

class ReadyToLink final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.ReadyToLink")
  engine::Routine Enter() override;
};

class PostLink final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.PostLink")
};

class FullyLinked final : public Authed {
 public:
  CORVANE_FSM_STATE(Authed, "Corvane.Account.FullyLinked")
};

}  // namespace Corvane::Account
