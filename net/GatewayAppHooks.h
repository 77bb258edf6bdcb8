#pragma once

#include <functional>
#include <string>

namespace Corvane::Net {

// What the gateway client asks of the application object and its dialog
// stack. The application installs its own; until then the defaults open the
// session-conflict dialog, do nothing for the disconnect dialog and show the
// dead screen's dialogs from their built-in templates.
struct GatewayAppHooks {
  // Opens the session-conflict dialog, from the given origin ("HUD").
  std::function<void(const std::string& origin)> ShowSessionConflictDialog;
  // Shows the network-disconnect dialog with its background; returns the
  // action that dismisses it.
  std::function<std::function<void()>()> ShowDisconnectDialog;
  // Shows the maintenance dialog on the dead screen (its one button quits).
  std::function<void()> ShowMaintenanceDialog;
  // Shows the update dialog on the dead screen; its button opens updateUrl,
  // the app's store page (empty when the configuration names none).
  std::function<void(const std::string& updateUrl)> ShowUpdateDialog;

  static GatewayAppHooks& Current();
  static void ResetToDefaults();
};

}  // namespace Corvane::Net
