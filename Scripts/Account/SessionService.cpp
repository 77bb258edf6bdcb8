#include "Scripts/Account/SessionService.h"

#include "net/MirelleWebManager.h"

namespace Mirelle::Session {

SessionService::SessionService(Corvane::MirelleWebManager& manager)
    : _manager(&manager), _authenticator(std::make_unique<Authenticator>(manager, *this)) {}

void SessionService::AddSessionHeader(Tolvar::WebManager::WebRequest& request) const {
  auto state = _authenticator->State();
  request.headers.Add("X-ZhetAccessToken", state->AccessToken);
  request.headers.Add("X-Session-ID", state->SessionId);
}

void SessionService::SetReauthRequired() { _manager->GetMirelleWebHandler()->ReAuthRequired = true; }

void SessionService::ResetReauthRequired() { _manager->GetMirelleWebHandler()->ReAuthRequired = false; }

std::string SessionService::PersonaId() const { return _authenticator->State()->PersonaId; }

}  // namespace Mirelle::Session
