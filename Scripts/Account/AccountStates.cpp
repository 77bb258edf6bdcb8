#include "Scripts/Account/AccountStates.h"

#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/IAccountEvents.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/Auth/Fsm/AuthLog.h"
#include "Scripts/Auth/Fsm/FsmResources.h"
#include "common/Log.h"

namespace Corvane::Account {

using ::Corvane::Auth::Fsm::AuthLog;

engine::Routine Base::EstablishContext() {
  if (_context) AuthLog::Info("Clobbering context");
  auto context = std::make_shared<AccountContext>();
  _context = context;
  const std::string token = _resources->SessionService().SessionToken();
  engine::Routine details =
      GetAccountDetails(token, [context](AccountDetails d) { context->Details = std::move(d); });
  co_await details;
  // The issuer and the persona only; never the token.
  AuthLog::Info("Established context");
}

engine::Routine Base::GetAccountDetails(std::string jwt, std::function<void(AccountDetails)> result) {
  AccountDetails details(std::move(jwt));
  if (details.Persona() == PersonaType::Account) {
    std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<Net::GetLinkedAccountsResponse>>> call;
    try {
      call = _resources->AccountsService().GetLinkedAccounts();
    } catch (const std::exception& e) {
      AuthLog::Warn(std::string("Call to GetLinkedAccounts failed with message:") + e.what());
    }
    if (call) {
      engine::Routine run = call->Call();
      co_await run;
      try {
        details.LinkedAccounts = ResponseOrThrowApiResponse(call).SocialAccounts;
      } catch (const std::exception& e) {
        AuthLog::Warn(std::string("Call to GetLinkedAccounts failed with message:") + e.what());
      }
    }
  }
  if (result) result(std::move(details));
}

engine::Routine Base::UpdateAccount(PasswordGrantResponse grant) {
  const AccountDetails details(grant.AccessToken);
  engine::Routine store = _resources->Authenticator().UpdateSessionDetails(grant, details.AccountType());
  co_await store;
  if (!_context) _context = std::make_shared<AccountContext>();
  std::shared_ptr<AccountContext> context = _context;
  engine::Routine read =
      GetAccountDetails(grant.AccessToken, [context](AccountDetails d) { context->Details = std::move(d); });
  co_await read;
  if (_resources->Events) _resources->Events->OnAccountUpdated();
}

std::vector<AccountOption> Authed::GetAccountOptions() const {
  const bool haveDetails = _context && _context->Details;
  return {
      AccountOption{AuthType::Zhet, haveDetails && _context->Details->Persona() == PersonaType::Account},
      AccountOption{AuthType::Google, haveDetails && _context->Details->IsSocialLinked()},
  };
}

void Authed::ShowLinkDialog(const std::optional<Scripts::User::AccountInfo>& accountInfo) {
  auto& show = _resources->Dialogs.ShowAccountLinking;
  if (!show) {
    Tolvar::Log::Warn("Auth", "The account-linking dialog is not available; nothing is shown");
    return;
  }
  show(GetAccountOptions(), accountInfo ? &*accountInfo : nullptr);
}

void Authed::ShowAccountInfoDialog(const std::optional<Scripts::User::AccountInfo>& accountInfo) {
  auto& show = _resources->Dialogs.ShowAccountInfo;
  if (!show) {
    Tolvar::Log::Warn("Auth", "The account-info dialog is not available; nothing is shown");
    return;
  }
  show(GetAccountOptions(), accountInfo ? &*accountInfo : nullptr);
}

engine::Routine SocialOnlyWithToken::Enter() {
  AuthLog::Assert(_context && !_context->SocialToken.Value().empty(), "SocialToken");
  engine::Routine entry = AccountState::Enter();
  co_await entry;
}

engine::Routine ReadyToLink::Enter() {
  AuthLog::Assert(_context && _context->SocialToken.IsValid(), "SocialToken");
  AuthLog::AssertFull(_context ? _context->ZhetJwt : std::string(), "ZhetJwt");
  engine::Routine entry = AccountState::Enter();
  co_await entry;
}

}  // namespace Corvane::Account
