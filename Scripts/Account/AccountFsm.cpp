#include "Scripts/Account/AccountFsm.h"

#include "Scripts/Account/AccountHandlers.h"
#include "Scripts/Account/AccountLinkingHandlers.h"
#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/SessionService.h"
#include "common/App.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "device/AndroidGoogleAuth.h"
#include "device/Steamy.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfiguration.h"
#include "net/MirelleWebManager.h"

ENGINE_TYPE(Corvane::Account::AccountFsm, Corvane::Auth::Fsm::AuthFsm, Corvane::Account::IAuthAuthority,
            Corvane::Account::IAccountEvents);

namespace Corvane::Account {

namespace {
template <class T>
std::shared_ptr<T> Signal() {
  return std::make_shared<T>();
}
}  // namespace

void AccountFsm::LogOut() { Receive(Signal<LogoutRequested>()); }

void AccountFsm::ShowAccount(bool showAccountLinking, const Scripts::User::AccountInfo& accountInfo) {
  if (showAccountLinking) {
    auto s = Signal<ShowLinkDialog>();
    s->AccountInfo = accountInfo;
    Receive(s);
  } else {
    auto s = Signal<ShowAccountInfoDialog>();
    s->AccountInfo = accountInfo;
    Receive(s);
  }
}

void AccountFsm::View() { Receive(Signal<ShowLinkDialog>()); }

void AccountFsm::Link(std::string accountType) {
  auto s = Signal<LinkAccount>();
  s->AccountType = std::move(accountType);
  Receive(s);
}

void AccountFsm::AuthFromSaved(PasswordGrantResponse grant) {
  auto s = Signal<::Corvane::Account::AuthFromSaved>();
  s->Grant = std::move(grant);
  Receive(s);
}

void AccountFsm::AuthSocial(PasswordGrantResponse grant, SocialToken token) {
  auto s = Signal<::Corvane::Account::AuthSocial>();
  s->Grant = std::move(grant);
  s->AccountType = AuthType::Google;
  s->SocialToken = std::move(token);
  Receive(s);
}

void AccountFsm::AuthZhet(PasswordGrantResponse grant, std::string email, std::string password) {
  auto s = Signal<::Corvane::Account::AuthZhet>();
  s->Grant = std::move(grant);
  s->AccountType = AuthType::Zhet;
  s->Email = std::move(email);
  s->Password = std::move(password);
  Receive(s);
}

void AccountFsm::AuthAnon(PasswordGrantResponse grant) {
  auto s = Signal<::Corvane::Account::AuthAnon>();
  s->Grant = std::move(grant);
  s->AccountType = AuthType::Anonymous;
  Receive(s);
}

void AccountFsm::ResolveConflict(ConflictResolutionChoice choice, PersonaType accountTypeToKeep) {
  auto s = Signal<::Corvane::Account::ResolveConflict>();
  s->ResolutionChoice = choice;
  s->AccountToKeepType = accountTypeToKeep;
  Receive(s);
}

void AccountFsm::GetAccountOptions(std::function<void(const std::vector<AccountOption>&)> callback) {
  auto s = Signal<::Corvane::Account::GetAccountOptions>();
  s->Callback = std::move(callback);
  Receive(s);
}

void AccountFsm::AddAccountUpdated(const void* owner, Listener listener) {
  auto current = _accountUpdated.load();
  for (;;) {
    auto next = std::make_shared<ListenerList>(*current);
    next->emplace_back(owner, listener);
    if (_accountUpdated.compare_exchange_weak(current, std::shared_ptr<const ListenerList>(std::move(next))))
      return;
  }
}

void AccountFsm::RemoveAccountUpdated(const void* owner) {
  auto current = _accountUpdated.load();
  for (;;) {
    auto next = std::make_shared<ListenerList>(*current);
    std::erase_if(*next, [owner](const auto& e) { return e.first == owner; });
    if (_accountUpdated.compare_exchange_weak(current, std::shared_ptr<const ListenerList>(std::move(next))))
      return;
  }
}

void AccountFsm::OnAccountUpdated() {
  const auto listeners = _accountUpdated.load();
  for (const auto& [owner, listener] : *listeners) {
    if (listener) listener();
  }
}

bool AccountFsm::ShouldAttemptAutomaticLogin() const {
  return !_current || dynamic_cast<const Startup*>(_current.get()) != nullptr;
}

engine::Routine AccountFsm::GetTokenFromNativeAuth(std::function<void(const SocialToken&)> callback) {
  return _resources->GetTokenFromNativeAuth(std::move(callback));
}

void AccountFsm::PromptZhetLogin(bool isDoingAccountLinking) {
  if (!ShowZhetLogin) {
    Tolvar::Log::Warn("Auth", "The publisher-account login is not available; nothing is shown");
    return;
  }
  ShowZhetLogin(isDoingAccountLinking);
}

void AccountFsm::Start() { StartCoroutine(StartUp()); }

engine::Routine AccountFsm::StartUp() {
  engine::Routine app = Tolvar::App::IsDoneStartingChildren();
  co_await app;
  engine::Routine gateway = GatewayConfiguration::IsReady();
  co_await gateway;
  engine::Routine store = Steamworks::SteamManager::IsReady();
  co_await store;
  Mirelle::Session::SessionService* session = _sessionService.Find();
  Net::AccountsService* accounts = _accountsService.Find();
  if (!session || !accounts) {
    Tolvar::Log::Error("Auth", "The account machine cannot start without the gateway client");
    co_return;
  }
  StartWith(*session, *accounts);
}

void AccountFsm::StartWith(Mirelle::Session::SessionService& sessionService,
                           Net::AccountsService& accountsService) {
  if (_current) return;
  _resources->Init(
      &sessionService, &accountsService, [this](bool linking) { PromptZhetLogin(linking); }, this);
  AddHandlers();
  Init<Startup>();
  if (engine::Ref<IMenuHost> host = IMenuHost::Live()) host->SetAuthAuthority(this);
}

void AccountFsm::AddHandlers() {
  HandlerMap.clear();
  AddHandler<Startup_AuthSocial>();
  AddHandler<Startup_AuthFromSaved>();
  AddHandler<Startup_AuthZhet>();
  AddHandler<Startup_AuthAnon>();
  AddHandler<Authed_UpdateAccount>();
  AddHandler<Authed_ShowLinkDialog>();
  AddHandler<Authed_ShowAccountInfoDialog>();
  AddHandler<Authed_GetAccountOptions>();
  AddHandler<Base_LogoutRequested>();
  AddHandler<SocialOnlyNoToken_LinkAccount>();
  AddHandler<SocialOnlyWithToken_LinkAccount>();
  AddHandler<SocialOnlyWithToken_AuthZhet>();
  AddHandler<ZhetOnly_LinkAccount>();
  AddHandler<ReadyToLink_LinkAccount>();
  AddHandler<ReadyToLink_ResolveConflict>();
  AddHandler<Anonymous_LinkAccount>();
  AddHandler<Anonymous_AuthZhet>();
  AddHandler<Anonymous_ResolveConflict>();
  AddHandler<Anonymous_LogoutRequested>();
  AddHandler<PostLink_TryReauth>();
  AddHandler<PostLink_Reauth>();
}

void AccountFsm::OnDestroy() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (host && host->AuthAuthority() == this) host->SetAuthAuthority(nullptr);
}

}  // namespace Corvane::Account
