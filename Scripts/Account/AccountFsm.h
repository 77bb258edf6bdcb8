#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountOption.h"
#include "Scripts/Account/IAccountEvents.h"
#include "Scripts/Account/PasswordGrantResponse.h"
#include "Scripts/Account/PersonaType.h"
#include "Scripts/Account/SocialToken.h"
#include "Scripts/Auth/Fsm/AuthFsm.h"
#include "net/GivenService.h"

namespace Mirelle::Session {
class SessionService;
}
namespace Corvane::Net {
class AccountsService;
}

namespace Corvane::Account {

using Mirelle::Session::PasswordGrantResponse;

// The game's account machine (CorvaneApp::Auth once started): the login
// scene hands it each sign-in result; it settles the account's kind, keeps
// the account context, announces account changes, shows the account dialogs
// and runs linking and conflict resolution. Every public operation but the
// listener ones and GetAccountOptions's answer builds one signal and passes
// it to Receive. Main thread only; the AccountUpdated listeners may be added
// and removed from any thread.
class AccountFsm : public ::Corvane::Auth::Fsm::AuthFsm, public IAuthAuthority, public IAccountEvents {
 public:
  // Shows the publisher-account login (in linking mode when asked); the
  // login screens set it. Empty: the prompt is not available (logged).
  std::function<void(bool isDoingAccountLinking)> ShowZhetLogin;

  void LogOut() override;
  void ShowAccount(bool showAccountLinking, const Scripts::User::AccountInfo& accountInfo) override;
  void View();
  void Link(std::string accountType);
  void AuthFromSaved(PasswordGrantResponse grant);
  void AuthSocial(PasswordGrantResponse grant, SocialToken token);
  void AuthZhet(PasswordGrantResponse grant, std::string email, std::string password);
  void AuthAnon(PasswordGrantResponse grant);
  void ResolveConflict(ConflictResolutionChoice choice, PersonaType accountTypeToKeep);
  // The callback runs later, from the transition, in an Authed state only.
  void GetAccountOptions(std::function<void(const std::vector<AccountOption>&)> callback) override;

  void AddAccountUpdated(const void* owner, Listener listener) override;
  void RemoveAccountUpdated(const void* owner) override;
  void OnAccountUpdated() override;

  // True before the start and in Startup.
  bool ShouldAttemptAutomaticLogin() const;
  engine::Routine GetTokenFromNativeAuth(std::function<void(const SocialToken&)> callback);
  void PromptZhetLogin(bool isDoingAccountLinking);

  // Steps 4 to 7 of the start: resources, the 21 handlers, Startup, and
  // CorvaneApp::Auth. The start-up routine calls it once the application,
  // the gateway and the store are ready.
  void StartWith(Mirelle::Session::SessionService& sessionService, Net::AccountsService& accountsService);
  void AddHandlers();
  // The gateway client's session service and the accounts service the start
  // routine starts with (the composition root gives them).
  void GiveSessionService(GivenService<Mirelle::Session::SessionService>::Source source) {
    _sessionService.Give(std::move(source));
  }
  void GiveAccountsService(GivenService<Net::AccountsService>::Source source) {
    _accountsService.Give(std::move(source));
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();

  using ListenerList = std::vector<std::pair<const void*, Listener>>;
  std::atomic<std::shared_ptr<const ListenerList>> _accountUpdated{std::make_shared<const ListenerList>()};
  GivenService<Mirelle::Session::SessionService> _sessionService{"session service"};
  GivenService<Net::AccountsService> _accountsService{"accounts service"};
};

BOOST_DESCRIBE_STRUCT(AccountFsm, (::Corvane::Auth::Fsm::AuthFsm), ())

}  // namespace Corvane::Account
