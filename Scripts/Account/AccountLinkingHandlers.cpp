#include "Scripts/Account/AccountLinkingHandlers.h"

#include <optional>

#include <boost/describe/enum_to_string.hpp>

#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/Auth/Fsm/AuthLog.h"
#include "Scripts/Auth/Fsm/FsmResources.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "net/EnvironmentPlayerPrefs.h"

namespace Corvane::Account {

namespace {

using ::Corvane::Auth::Fsm::AuthLog;
using ::Corvane::Auth::Fsm::FsmResources;
using Harrowfen::Localization::LocalizationSource;
using Net::PlayerConflictData;

constexpr const char* kDeviceIdKey = "device_id";

const PlayerConflictData* FirstWhere(const std::vector<PlayerConflictData>& list, PersonaType persona,
                                     bool equal) {
  for (const auto& d : list) {
    if ((d.PersonaType == persona) == equal) return &d;
  }
  return nullptr;
}

// Shows the conflict dialog with the cloud record (the account linked in:
// the first of `cloudPersona`, or not Anonymous for the anonymous flow) and
// the device record. A list without one side shows the contact-support
// dialog instead: the player cannot choose between one account.
void ShowConflict(FsmResources& resources, const std::vector<PlayerConflictData>& list, bool anonymousFlow,
                  PersonaType cloudPersona) {
  const PlayerConflictData* cloud =
      anonymousFlow ? FirstWhere(list, PersonaType::Anonymous, false) : FirstWhere(list, cloudPersona, true);
  const PlayerConflictData* device =
      anonymousFlow ? FirstWhere(list, PersonaType::Anonymous, true) : FirstWhere(list, cloudPersona, false);
  if (!cloud || !device) {
    Tolvar::Log::Warn("Auth", "A link conflict without both accounts cannot be resolved here");
    resources.ShowContactCustomerSupport();
    return;
  }
  resources.ShowAccountConflict(*cloud, *device);
}

Net::LinkAnonymousAccountRequest AnonymousLink(const AccountContext& context, const AuthZhet& credentials,
                                               PersonaType keep) {
  Net::LinkAnonymousAccountRequest request;
  request.AnonymousAccountJwt = context.Details ? context.Details->Jwt : std::string();
  request.ForceKeepAccountType = keep;
  request.InstallId = EnvironmentPlayerPrefs::GetString(kDeviceIdKey, "");
  request.ZhetPassword = credentials.Password;
  request.ZhetUsername = credentials.Email;
  return request;
}

Net::LinkSocialAccountRequest SocialLink(const AccountContext& context, PersonaType keep) {
  Net::LinkSocialAccountRequest request;
  request.ForceKeepAccountType = keep;
  request.SocialAccountToken = context.SocialToken.Value();
  request.SocialAccountType = AuthType::ToEnum(AuthType::PlatformSocial);
  request.ZhetAccountJwt = context.ZhetJwt;
  return request;
}

// Asks the platform sign-in for an id token; a valid one goes to the context
// and to *out. Without one the machine stays where it is.
engine::Routine PlatformToken(FsmResources* resources, AccountContext* context,
                              std::shared_ptr<SocialToken> out) {
  engine::Routine request = resources->GetTokenFromNativeAuth([out](const SocialToken& t) { *out = t; });
  co_await request;
  if (!out->IsValid()) {
    AuthLog::Info("Failed to obtain a Social Token");
    co_return;
  }
  context->SocialToken = *out;
}

// Repeats a link with the answer of the conflict dialog: runs the call and
// sets *resolved when the server took it. A refusal shows contact support and
// leaves the machine where it is.
template <class TCall>
engine::Routine LinkWithAnswer(std::shared_ptr<TCall> call, std::shared_ptr<FsmResources> resources,
                               std::shared_ptr<bool> resolved) {
  engine::Routine run = call->Call();
  co_await run;
  const auto envelope = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  if (!envelope.Success) {
    AuthLog::Info("Error attempting to resolve conflict.");
    resources->ShowContactCustomerSupport([] {}, [] {});
    co_return;
  }
  *resolved = true;
}

std::shared_ptr<UpdateAccount> UpdateWith(std::optional<PasswordGrantResponse> grant) {
  auto update = std::make_shared<UpdateAccount>();
  update->Grant = std::move(grant);
  return update;
}

std::shared_ptr<Reauth> ReauthWith(std::optional<PasswordGrantResponse> grant) {
  auto reauth = std::make_shared<Reauth>();
  reauth->Grant = std::move(grant);
  return reauth;
}

}  // namespace

// Row 10.
engine::Routine SocialOnlyNoToken_LinkAccount::Handle(std::shared_ptr<LinkAccount> signal) {
  auto token = std::make_shared<SocialToken>();
  engine::Routine request = PlatformToken(&resources(), &context(), token);
  co_await request;
  if (token->IsValid()) ProceedAndSignal<SocialOnlyWithToken>(signal);
}

// Row 11.
engine::Routine SocialOnlyWithToken_LinkAccount::Handle(std::shared_ptr<LinkAccount> signal) {
  AuthLog::AssertAreEqual(signal->AccountType, AuthType::Zhet, "LinkAccount");
  _state->PendingLinkSignal = signal;
  if (resources().PromptZhetLogin) resources().PromptZhetLogin(true);
  co_return;
}

// Row 12.
engine::Routine SocialOnlyWithToken_AuthZhet::Handle(std::shared_ptr<AuthZhet> signal) {
  AccountContext& c = context();
  c.ZhetAuth = signal;
  c.ZhetJwt = signal->Grant ? signal->Grant->AccessToken : std::string();
  c.ZhetGrant = signal->Grant;
  if (_state->PendingLinkSignal) ProceedAndSignal<ReadyToLink>(_state->PendingLinkSignal);
  co_return;
}

// Row 13.
engine::Routine ZhetOnly_LinkAccount::Handle(std::shared_ptr<LinkAccount> signal) {
  AuthLog::AssertAreEqual(signal->AccountType, AuthType::PlatformSocial, "LinkAccount");
  context().ZhetJwt = context().Details ? context().Details->Jwt : std::string();
  auto token = std::make_shared<SocialToken>();
  engine::Routine request = PlatformToken(&resources(), &context(), token);
  co_await request;
  if (token->IsValid()) ProceedAndSignal<ReadyToLink>(signal);
}

// Row 14.
engine::Routine ReadyToLink_LinkAccount::Handle(std::shared_ptr<LinkAccount> signal) {
  auto call = resources().AccountsService().LinkSocialAccount(SocialLink(context(), PersonaType::Unknown));
  engine::Routine run = call->Call();
  co_await run;
  const auto envelope = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  if (envelope.Error) {
    const std::string title = LocalizationSource::GetText(LocErrorTitle);
    switch (envelope.Error->ErrorCode) {
      case ApiErrorCode::ACCOUNT_ALREADY_LINKED:
        resources().ShowInfoMessage(
            title, Corvane::Format(LocalizationSource::GetText(LocAccountAlreadyLinked), ZhetName));
        break;
      case ApiErrorCode::SOCIAL_ACCOUNT_ALREADY_LINKED:
        resources().ShowInfoMessage(
            title,
            Corvane::Format(LocalizationSource::GetText(LocAccountAlreadyLinked), AuthType::PlatformSocial));
        break;
      case ApiErrorCode::BAD_INPUT:
        resources().ShowInfoMessage(title,
                                    Corvane::Format(LocalizationSource::GetText(LocErrorCode), "BAD_INPUT"));
        AuthLog::Error(std::string("API Error BAD_INPUT in LinkSocialAccount with social account type ") +
                       AuthType::PlatformSocial);
        break;
      default:
        break;
    }
    co_return;
  }
  if (!envelope.Success) {
    // Refused without saying why: the player can only ask for help.
    resources().ShowContactCustomerSupport();
    co_return;
  }
  if (envelope.Payload.SocialConflictDetected) {
    AuthLog::Info("ReadyToLink_LinkAccount -- CONFLICT");
    const PersonaType cloud =
        signal->AccountType == AuthType::Zhet ? PersonaType::Account : PersonaType::External;
    ShowConflict(resources(), envelope.Payload.ConflictingPlayerData, false, cloud);
    co_return;
  }
  ProceedAndSignal<PostLink>(std::make_shared<TryReauth>());
}

// Row 15.
engine::Routine ReadyToLink_ResolveConflict::Handle(std::shared_ptr<ResolveConflict> signal) {
  auto call =
      resources().AccountsService().LinkSocialAccount(SocialLink(context(), signal->AccountToKeepType));
  auto resolved = std::make_shared<bool>(false);
  engine::Routine answer = LinkWithAnswer(call, _state->Resources(), resolved);
  co_await answer;
  if (!*resolved) co_return;
  AuthLog::Info("Successful conflict resoultion -- ");
  ProceedAndSignal<PostLink>(std::make_shared<TryReauth>());
}

// Row 16.
engine::Routine Anonymous_LinkAccount::Handle(std::shared_ptr<LinkAccount> signal) {
  if (signal->AccountType == AuthType::Zhet) {
    if (resources().PromptZhetLogin) resources().PromptZhetLogin(true);
  } else {
    resources().ShowContactCustomerSupport();
  }
  co_return;
}

// Row 17.
engine::Routine Anonymous_AuthZhet::Handle(std::shared_ptr<AuthZhet> signal) {
  if (signal->Email.empty() || signal->Password.empty()) {
    if (resources().PromptZhetLogin) resources().PromptZhetLogin(true);
    co_return;
  }
  AccountContext& c = context();
  c.ZhetAuth = signal;
  c.ZhetJwt = signal->Grant ? signal->Grant->AccessToken : std::string();
  c.ZhetGrant = signal->Grant;
  auto update = UpdateWith(signal->Grant);
  _state->SavedAuthZhetSignal = signal;
  auto call =
      resources().AccountsService().LinkAnonymousAccount(AnonymousLink(c, *signal, PersonaType::Unknown));
  engine::Routine run = call->Call();
  co_await run;
  const auto envelope = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  if (!envelope.Success) {
    Tolvar::Log::Warn("Auth", "Linking the anonymous account was refused");
    resources().ShowContactCustomerSupport();
    co_return;
  }
  if (envelope.Payload.SocialConflictDetected) {
    AuthLog::Info("Anonymous_LinkAccount -- CONFLICT");
    ShowConflict(resources(), envelope.Payload.ConflictingPlayerData, true, PersonaType::Anonymous);
    co_return;
  }
  ProceedAndSignal<Verifying>(update);
}

// Row 18.
engine::Routine Anonymous_ResolveConflict::Handle(std::shared_ptr<ResolveConflict> signal) {
  std::shared_ptr<AuthZhet> saved = _state->SavedAuthZhetSignal;
  if (!saved) {
    // No publisher sign-in in this state: nothing to link with.
    Tolvar::Log::Warn("Auth", "A conflict answer without a publisher sign-in in this state is ignored");
    resources().ShowContactCustomerSupport([] {}, [] {});
    co_return;
  }
  auto call = resources().AccountsService().LinkAnonymousAccount(
      AnonymousLink(context(), *saved, signal->AccountToKeepType));
  auto resolved = std::make_shared<bool>(false);
  engine::Routine answer = LinkWithAnswer(call, _state->Resources(), resolved);
  co_await answer;
  if (!*resolved) co_return;
  const AccountContext& c = context();
  ProceedAndSignal<Verifying>(UpdateWith(c.ZhetGrant ? c.ZhetGrant : c.SocialGrant));
}

// Row 20.
engine::Routine PostLink_TryReauth::Handle(std::shared_ptr<TryReauth>) {
  AccountContext& c = context();
  Mirelle::Session::Authenticator& auth = resources().Authenticator();
  const Mirelle::Session::Authenticator::GrantCallback onSuccess =
      [this](const PasswordGrantResponse& grant) { ProceedAndSignal<PostLink>(ReauthWith(grant)); };
  if (c.ZhetAuth) {
    engine::Routine flow = auth.Authenticate(c.ZhetAuth->Email, c.ZhetAuth->Password, onSuccess, false);
    co_await flow;
  } else if (c.SocialToken.IsValid()) {
    engine::Routine flow = auth.AuthenticateWithNativeAuth(
        c.SocialToken, [](bool) {},
        [this](const std::optional<PasswordGrantResponse>& grant) {
          ProceedAndSignal<PostLink>(ReauthWith(grant));
        });
    co_await flow;
  } else {
    engine::Routine flow = auth.ReAuthenticate(onSuccess);
    co_await flow;
  }
}

// Row 21.
engine::Routine PostLink_Reauth::Handle(std::shared_ptr<Reauth> signal) {
  if (!signal->Grant) {
    // The platform re-sign-in failed: stay, the player may link again.
    Tolvar::Log::Warn("Auth", "Signing in again after linking failed; the account stays as it was");
    co_return;
  }
  engine::Routine establish = _state->EstablishContext();
  co_await establish;
  ProceedAndSignal<Verifying>(UpdateWith(signal->Grant));
}

}  // namespace Corvane::Account
