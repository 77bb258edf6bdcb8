#pragma once

#include <memory>
#include <string>

#include "Scripts/Account/Authenticator.h"
#include "net/webmanager/WebInterfaces.h"

namespace Mirelle::Session {

// The player's gateway session: adds the session headers to every attempt
// and holds the authenticator that builds the session remedies.
class SessionService {
 public:
  explicit SessionService(Corvane::MirelleWebManager& manager);

  // "X-ZhetAccessToken" and "X-Session-ID" from the current session.
  void AddSessionHeader(Tolvar::WebManager::WebRequest& request) const;
  void SetReauthRequired();
  void ResetReauthRequired();
  std::string PersonaId() const;

  Authenticator& GetAuthenticator() { return *_authenticator; }

 private:
  Corvane::MirelleWebManager* _manager;
  std::unique_ptr<Authenticator> _authenticator;
};

}  // namespace Mirelle::Session
