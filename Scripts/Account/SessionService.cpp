#include "Scripts/Account/SessionService.h"

#include "net/MirelleWebManager.h"

namespace Mirelle::Session {

SessionService::SessionService(Corvane::MirelleWebManager& manager)
    : manager_(&manager), authenticator_(std::make_unique<Authenticator>(manager, *this)) {}

void SessionService::AddSessionHeader(Tolvar::WebManager::WebRequest& request) const {
  auto state = authenticator_->State();
  request.headers.Add("X-ZhetAccessToken", state->AccessToken);
  request.headers.Add("X-Session-ID", state->SessionId);
}

void SessionService::SetReauthRequired() { manager_->GetMirelleWebHandler()->ReAuthRequired = true; }

void SessionService::ResetReauthRequired() { manager_->GetMirelleWebHandler()->ReAuthRequired = false; }

std::string SessionService::PersonaId() const { return authenticator_->State()->PersonaId; }

}  // namespace Mirelle::Session
