/*
 * Gives the states guarded access to the gateway services, the platform sign-in and the dialogs.
 * Init and InitFSM store plain pointers that this class does not own. Each service getter passes
 * through CheckGateway before it dereferences one, so a call made after the client has ended
 * throws. The dialog methods forward to the actions in Dialogs and log a warning when the needed
 * one is empty.
 */
#include "Scripts/Auth/Fsm/FsmResources.h"

#include "Scripts/Account/AccountRecords.h"
#include "Scripts/Account/SessionService.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "device/AndroidGoogleAuth.h"
#include "engine/ui/TextGraphic.h"
#include "net/GatewayClientLifetime.h"
#include "net/MirelleWebManager.h"

namespace Corvane::Auth::Fsm {

namespace {

using Harrowfen::Localization::LocalizationSource;

void Unavailable(const char* dialog) {
  Tolvar::Log::Warn("Auth", std::string("The ") + dialog + " is not available; nothing is shown");
}

}  // namespace

void FsmResources::Init(Mirelle::Session::SessionService* sessionService,
                        Net::AccountsService* accountsService, PromptZhetLoginDelegate promptZhetLogin,
                        Account::IAccountEvents* events) {
  _sessionService = sessionService;
  _accountsService = accountsService;
  // Held as a shared pointer, so it can still be asked after the client has ended, when the
  // service pointers may no longer be used. Without a session service it stays null and
  // CheckGateway throws.
  _lifetime = sessionService ? sessionService->WebManager().Lifetime() : nullptr;
  PromptZhetLogin = std::move(promptZhetLogin);
  Events = events;
}

void FsmResources::InitFSM(IAuthSignalReceiver* receiver, FsmStateFactory* factory) {
  Receiver = receiver;
  Factory = factory;
}

void FsmResources::CheckGateway() const {
  // Covers a getter called before Init as well as an Init that was given a null service.
  if (!_lifetime || !_sessionService || !_accountsService)
    throw std::runtime_error("the account machine has no gateway client");
  if (!_lifetime->Alive()) throw std::runtime_error(GatewayClientLifetime::kGone);
}

Mirelle::Session::SessionService& FsmResources::SessionService() const {
  CheckGateway();
  return *_sessionService;
}

Net::AccountsService& FsmResources::AccountsService() const {
  CheckGateway();
  return *_accountsService;
}

Mirelle::Session::Authenticator& FsmResources::Authenticator() const {
  return SessionService().GetAuthenticator();
}

void FsmResources::ShowState(const std::string& locKey, const std::vector<std::string>& args) {
  // Returns before the text lookup when there is no display. Otherwise the localized text is the
  // pattern that args fill.
  if (!StateDisplay) return;
  StateDisplay->SetText(Corvane::Format(LocalizationSource::GetText(locKey), args));
}

engine::Routine FsmResources::GetTokenFromNativeAuth(
    std::function<void(const Account::SocialToken&)> callback) {
  // Shared with the request's callback, so the string exists for as long as either side holds it.
  // It stays empty when the request fails or no component is set.
  auto token = std::make_shared<std::string>();
  engine::Ref<AndroidGoogleAuth> auth = AndroidAuth;
  if (auth) {
    engine::Routine request = auth->RequestIdToken([token](bool success, const std::string& idToken) {
      if (success) *token = idToken;
    });
    engine::RoutineHandle handle = auth->StartCoroutine(std::move(request));
    // Waits for the request to finish, since the token is read right after it.
    co_await handle;
  } else {
    Tolvar::Log::Warn("Auth", "No platform sign-in component: no platform token");
  }
  // Reached with or without a sign-in component, so the caller gets an answer in both cases.
  if (callback) callback(Account::SocialToken(*token));
}

void FsmResources::ShowAnonymousAccountDeleteConfirmation(std::function<void()> deleteAction,
                                                          std::function<void()> cancelAction) {
  // Wrapped so that the dialog receives a callable action even when the caller passed an empty
  // one, as calling an empty std::function throws.
  auto yes = [deleteAction] {
    if (deleteAction) deleteAction();
  };
  auto no = [cancelAction] {
    if (cancelAction) cancelAction();
  };
  const std::string header = LocalizationSource::GetText("warning");
  const std::string body = LocalizationSource::GetText("youMustLinkToContinue");
  const std::string yesText = LocalizationSource::GetText("deleteAccount");
  const std::string noText = LocalizationSource::GetText("cancel");
  if (Dialogs.ShowCancelConfirm) {
    Dialogs.ShowCancelConfirm(yes, no, header, body, yesText, noText);
  } else {
    Unavailable("confirmation dialog");
  }
}

void FsmResources::ShowContactCustomerSupport(std::function<void()> onContact,
                                              std::function<void()> onDismiss) {
  if (Dialogs.ShowContactCustomerSupport) {
    // Unlike the confirmation above, these are passed on unwrapped and may be empty, which is
    // their default.
    Dialogs.ShowContactCustomerSupport(std::move(onContact), std::move(onDismiss));
  } else {
    Unavailable("contact-support dialog");
  }
}

void FsmResources::ShowInfoMessage(const std::string& title, const std::string& message) {
  if (Dialogs.ShowInfoMessage) {
    Dialogs.ShowInfoMessage(title, message);
  } else {
    Unavailable("message dialog");
  }
}

void FsmResources::ShowAccountConflict(const Net::PlayerConflictData& cloud,
                                       const Net::PlayerConflictData& device) {
  if (Dialogs.ShowAccountConflict) {
    Dialogs.ShowAccountConflict(cloud, device);
  } else {
    Unavailable("account-conflict dialog");
  }
}

}  // namespace Corvane::Auth::Fsm
