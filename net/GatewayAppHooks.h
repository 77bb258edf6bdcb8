#pragma once

#include <functional>
#include <string>

namespace Corvane::Net {

// What the gateway client asks of the application object and its dialog
// stack. The application installs its own; until then the defaults open the
// session-conflict dialog and do nothing for the disconnect dialog.
struct GatewayAppHooks {
  // Opens the session-conflict dialog, from the given origin ("HUD").
  std::function<void(const std::string& origin)> ShowSessionConflictDialog;
  // Shows the network-disconnect dialog with its background; returns the
  // action that dismisses it.
  std::function<std::function<void()>()> ShowDisconnectDialog;

  static GatewayAppHooks& Current();
  static void ResetToDefaults();
};

}  // namespace Corvane::Net
