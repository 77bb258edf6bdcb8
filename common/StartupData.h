#pragma once

namespace Tolvar {

// Process-wide start-up state; survives restarts of the application.
struct StartupData {
  // Set on the way to the account-deletion page, cleared when it opens.
  static inline bool DeletingAccount = false;
};

}  // namespace Tolvar
