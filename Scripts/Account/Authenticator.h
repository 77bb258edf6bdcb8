#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/webmanager/WebCallBase.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Mirelle::Session {

class SessionService;

// The signed-in player's credentials, replaced whole on every change and
// read whole from any thread.
struct SessionState {
  std::string AccessToken;
  std::string RefreshToken;
  std::string PersonaId;
  std::string SessionId;
};

// Builds the session remedies of gateway calls: a token refresh, a new
// gateway session, the session-conflict flow. Minimal form until the
// account subsystem supplies the full sign-in.
class Authenticator {
 public:
  Authenticator(Corvane::MirelleWebManager& manager, SessionService& service);

  std::shared_ptr<const SessionState> State() const;
  void SetState(SessionState state);

  // A refresh-token grant at "brennicTokenApi"; on completion stores the new
  // persona id and tokens, on error marks that a new sign-in is needed.
  Tolvar::WebManager::WebCallBasePtr ReAuthenticateInBackground();
  // Starts a new gateway session at "sessions_start"; stores its id.
  Tolvar::WebManager::WebCallBasePtr RefreshSessionInBackground();
  // Opens the session-conflict dialog from the HUD and ends a frame later.
  Tolvar::WebManager::WebCallBasePtr HandleSessionConflict();
  // Loads the saved refresh token and sign-in kind, run by the gateway
  // start-up before any screen asks for the session. No sign-in saves a
  // session yet, so there is nothing to load.
  void RestoreSessionFromDisk() {}

  bool success = false;

 private:
  Corvane::MirelleWebManager* _manager;
  SessionService* _service;
  mutable std::mutex _mu;
  std::shared_ptr<const SessionState> _state;
};

}  // namespace Mirelle::Session
