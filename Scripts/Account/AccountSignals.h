/*
 * Defines the messages that drive the account state machine, each final class giving its name
 * through CORVANE_FSM_SIGNAL and carrying the data its handler needs. Sign-in results share the
 * base Auth, while requests derive from AccountSignal directly. In a link, LinkAccount makes the
 * request, AuthZhet answers the login prompt and ResolveConflict answers a conflict.
 */
#pragma once

// The account machine's signals. The sign-in results carry the grant; the
// publisher sign-in also the e-mail and password, which stay in memory only
// (never stored, logged or shown).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Account/AccountInfo.h"
#include "Scripts/Account/AccountOption.h"
#include "Scripts/Account/PasswordGrantResponse.h"
#include "Scripts/Account/PersonaType.h"
#include "Scripts/Account/SocialToken.h"
#include "Scripts/Auth/Fsm/FsmSignal.h"

namespace Corvane::Account {

using Mirelle::Session::PasswordGrantResponse;

// This must stand before the class Auth: once that is declared, Auth in this namespace means the
// class, and Auth::Fsm no longer finds the namespace.
class AccountSignal : public Auth::Fsm::FsmSignal {};

// The base of the sign-in results.
class Auth : public AccountSignal {
 public:
  // None only for a Reauth after a failed platform re-sign-in.
  std::optional<PasswordGrantResponse> Grant;
  std::string AccountType;
};

class AuthSocial final : public Auth {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.AuthSocial")
  Account::SocialToken SocialToken;
};

class AuthZhet final : public Auth {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.AuthZhet")
  std::string Email;
  // Needed beside the grant, because linking an anonymous account sends the e-mail and password
  // themselves. An empty password makes a pending link prompt again.
  std::string Password;
};

class AuthFromSaved final : public Auth {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.AuthFromSaved")
};

class AuthAnon final : public Auth {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.AuthAnon")
};

// Grant may be empty here, so it has to be tested before use.
class Reauth final : public Auth {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.Reauth")
};

class TryReauth final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.TryReauth")
};

class ShowLinkDialog final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.ShowLinkDialog")
  std::optional<Scripts::User::AccountInfo> AccountInfo;
};

class ShowAccountInfoDialog final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.ShowAccountInfoDialog")
  std::optional<Scripts::User::AccountInfo> AccountInfo;
};

class LogoutRequested final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.LogoutRequested")
};

class LinkAccount final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.LinkAccount")
  std::string AccountType;  // "zhet" or "googletoken"
};

// AccountToKeepType decides which side survives; its default, Unknown, has no name in a link
// request.
class ResolveConflict final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.ResolveConflict")
  PersonaType AccountToKeepType = PersonaType::Unknown;
  ConflictResolutionChoice ResolutionChoice = ConflictResolutionChoice::Unknown;  // not read
};

class GetAccountOptions final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.GetAccountOptions")
  std::function<void(const std::vector<AccountOption>&)> Callback;
};

// Holds its own grant instead of deriving from Auth, so code that takes an Auth does not accept
// it.
class UpdateAccount final : public AccountSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Account.UpdateAccount")
  std::optional<PasswordGrantResponse> Grant;
};

}  // namespace Corvane::Account
