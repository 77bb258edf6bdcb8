#include "Scripts/Account/AccountHandlers.h"

#include "Scripts/Auth/Fsm/FsmResources.h"
#include "common/Log.h"

namespace Corvane::Account {

namespace {

// Rows 1 to 4: a new context, then Verifying settles the grant.
template <class H>
engine::Routine SignIn(H* handler, std::shared_ptr<Startup> state, std::shared_ptr<Auth> signal,
                       std::function<void(AccountContext&)> keep) {
  engine::Routine establish = state->EstablishContext();
  co_await establish;
  if (keep) keep(*state->Context());
  auto update = std::make_shared<UpdateAccount>();
  update->Grant = signal->Grant;
  handler->template ProceedAndSignal<Verifying>(std::move(update));
}

void DoLogOut(::Corvane::Auth::Fsm::FsmResources& resources) {
  if (resources.LogOut) {
    resources.LogOut();
  } else {
    Tolvar::Log::Warn("Auth", "No logout is installed; the player stays signed in");
  }
}

}  // namespace

engine::Routine Startup_AuthSocial::Handle(std::shared_ptr<AuthSocial> signal) {
  return SignIn(this, _state, signal, [signal](AccountContext& c) {
    c.SocialToken = signal->SocialToken;
    c.SocialGrant = signal->Grant;
  });
}

engine::Routine Startup_AuthFromSaved::Handle(std::shared_ptr<AuthFromSaved> signal) {
  return SignIn(this, _state, signal, {});
}

engine::Routine Startup_AuthZhet::Handle(std::shared_ptr<AuthZhet> signal) {
  return SignIn(this, _state, signal, [signal](AccountContext& c) {
    c.ZhetAuth = signal;
    c.ZhetGrant = signal->Grant;
  });
}

engine::Routine Startup_AuthAnon::Handle(std::shared_ptr<AuthAnon> signal) {
  return SignIn(this, _state, signal, {});
}

engine::Routine Authed_UpdateAccount::Handle(std::shared_ptr<UpdateAccount> signal) {
  const PasswordGrantResponse grant = signal->Grant.value_or(PasswordGrantResponse{});
  engine::Routine update = _state->UpdateAccount(grant);
  co_await update;
  if (!grant.ConflictingPersonaId.empty()) resources().ShowContactCustomerSupport();
  AccountContext& c = context();
  const AccountDetails details = c.Details.value_or(AccountDetails{});
  if (details.IsFullyLinked()) {
    ProceedTo<FullyLinked>();
  } else if (details.Persona() == PersonaType::Account) {
    c.ZhetGrant = grant;
    ProceedTo<ZhetOnly>();
  } else if (details.Persona() == PersonaType::External) {
    c.SocialGrant = grant;
    if (c.SocialToken.IsValid()) {
      ProceedTo<SocialOnlyWithToken>();
    } else {
      ProceedTo<SocialOnlyNoToken>();
    }
  } else {
    ProceedTo<Anonymous>();
  }
}

engine::Routine Authed_ShowLinkDialog::Handle(std::shared_ptr<ShowLinkDialog> signal) {
  _state->ShowLinkDialog(signal->AccountInfo);
  co_return;
}

engine::Routine Authed_ShowAccountInfoDialog::Handle(std::shared_ptr<ShowAccountInfoDialog> signal) {
  _state->ShowAccountInfoDialog(signal->AccountInfo);
  co_return;
}

engine::Routine Authed_GetAccountOptions::Handle(std::shared_ptr<GetAccountOptions> signal) {
  if (signal->Callback) signal->Callback(_state->GetAccountOptions());
  co_return;
}

engine::Routine Base_LogoutRequested::Handle(std::shared_ptr<LogoutRequested>) {
  DoLogOut(resources());
  co_return;
}

engine::Routine Anonymous_LogoutRequested::Handle(std::shared_ptr<LogoutRequested>) {
  ::Corvane::Auth::Fsm::FsmResources* res = &resources();
  res->ShowAnonymousAccountDeleteConfirmation([res] { DoLogOut(*res); }, [] {});
  co_return;
}

}  // namespace Corvane::Account
