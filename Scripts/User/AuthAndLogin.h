#pragma once

#include "engine/Event.h"

namespace Corvane {

// The login flow's way out. Stand-in until the account screens land: only
// logging out is here.
class AuthAndLogin {
 public:
  // Deletes every key of the preference store (every environment's) and the
  // saved refresh tokens, saves
  // the emptied store, goes offline and restarts the application.
  static void Logout();

  // Raised with the login flow as sender when a login completes.
  static inline engine::Event<const void*> AccountLoginEvent;
};

}  // namespace Corvane
