#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Account/SocialToken.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace Mirelle::Session {
class SessionService;
class Authenticator;
}  // namespace Mirelle::Session
namespace Corvane::Net {
class AccountsService;
struct PlayerConflictData;
}  // namespace Corvane::Net
namespace Corvane::Account {
class IAccountEvents;
struct AccountOption;
}  // namespace Corvane::Account
namespace Corvane::Scripts::User {
struct AccountInfo;
}
namespace Corvane {
class AndroidGoogleAuth;
class GatewayClientLifetime;
}  // namespace Corvane
namespace engine {
class TextGraphic;
}

namespace Corvane::Auth::Fsm {

class IAuthSignalReceiver;
class FsmState;
class FsmStateFactory;

// The dialogs the machine opens. The standard ones have templates in the
// scene; the account dialogs are shown through these actions, which the
// account screens set (and tests record). An action left empty logs that the
// dialog is not available and shows nothing.
struct AccountDialogs {
  using Action = std::function<void()>;
  std::function<void(const std::vector<Account::AccountOption>&, const Scripts::User::AccountInfo*)>
      ShowAccountLinking;
  std::function<void(const std::vector<Account::AccountOption>&, const Scripts::User::AccountInfo*)>
      ShowAccountInfo;
  std::function<void(const Net::PlayerConflictData& cloud, const Net::PlayerConflictData& device)>
      ShowAccountConflict;
  std::function<void(Action onContact, Action onDismiss)> ShowContactCustomerSupport;
  std::function<void(Action yes, Action no, const std::string& header, const std::string& body,
                     const std::string& yesText, const std::string& noText)>
      ShowCancelConfirm;
  std::function<void(const std::string& title, const std::string& message)> ShowInfoMessage;
};

// The resources every state of one machine shares: the services, the
// dialogs, the platform sign-in, the publisher-login prompt, and the machine
// itself as receiver and factory.
class FsmResources {
 public:
  using PromptZhetLoginDelegate = std::function<void(bool isDoingAccountLinking)>;

  Account::IAccountEvents* Events = nullptr;
  AccountDialogs Dialogs;
  engine::Ref<AndroidGoogleAuth> AndroidAuth;  // scene data: the platform id token
  PromptZhetLoginDelegate PromptZhetLogin;
  // The logout (wipe, offline, restart): the login screen's, else the one the
  // client installs; empty: a logout does nothing but say so in the log.
  std::function<void()> LogOut;
  engine::Ref<engine::TextGraphic> StateDisplay;  // optional
  IAuthSignalReceiver* Receiver = nullptr;
  FsmStateFactory* Factory = nullptr;
  std::string AuthType;   // scene data; not read
  std::string ErrorInfo;  // scene data; not read

  // The services belong to one gateway client, whose lifetime comes with them.
  void Init(Mirelle::Session::SessionService* sessionService, Net::AccountsService* accountsService,
            PromptZhetLoginDelegate promptZhetLogin, Account::IAccountEvents* events);
  void InitFSM(IAuthSignalReceiver* receiver, FsmStateFactory* factory);
  // The services of that client. Each throws std::runtime_error("the gateway
  // client is gone") once the client has ended (a restart while a handler
  // waits), so the handler ends, logged, instead of reaching freed memory;
  // read them again after every wait rather than keeping what they return.
  Mirelle::Session::SessionService& SessionService() const;
  Net::AccountsService& AccountsService() const;
  Mirelle::Session::Authenticator& Authenticator() const;

  void ShowState(const std::string& locKey, const std::vector<std::string>& args);
  // Asks the platform sign-in for an id token and waits; calls callback with
  // the token, not valid when the request failed or was cancelled.
  engine::Routine GetTokenFromNativeAuth(std::function<void(const Account::SocialToken&)> callback);
  void ShowAnonymousAccountDeleteConfirmation(std::function<void()> deleteAction,
                                              std::function<void()> cancelAction);

  // Through Dialogs, or a log line when the dialog is not available.
  void ShowContactCustomerSupport(std::function<void()> onContact = {}, std::function<void()> onDismiss = {});
  void ShowInfoMessage(const std::string& title, const std::string& message);
  void ShowAccountConflict(const Net::PlayerConflictData& cloud, const Net::PlayerConflictData& device);

 private:
  void CheckGateway() const;

  Mirelle::Session::SessionService* _sessionService = nullptr;
  Net::AccountsService* _accountsService = nullptr;
  std::shared_ptr<const GatewayClientLifetime> _lifetime;
};

}  // namespace Corvane::Auth::Fsm
