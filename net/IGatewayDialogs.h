#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Net {

// What the gateway client asks the player to see: the dialogs of its
// failures. The gateway code knows no dialog; the application provides the
// implementation and installs it (client/ClientGatewayDialogs.h), and a test
// installs its own. Until one is installed, every ask is logged as an error
// and nothing is shown.
//
// Main thread only: the gateway code asks from its routines.
class IGatewayDialogs {
 public:
  virtual ~IGatewayDialogs() = default;

  // Opens the session-conflict dialog, from the given origin ("HUD").
  virtual void ShowSessionConflictDialog(const std::string& origin) = 0;
  // Shows the network-disconnect notice; returns the action that dismisses
  // it (never empty).
  virtual std::function<void()> ShowDisconnectDialog() = 0;
  // Shows the maintenance dialog on the dead screen (its one button quits).
  virtual void ShowMaintenanceDialog() = 0;
  // Shows the update dialog on the dead screen; updateUrl is the app's store
  // page (empty when the configuration names none).
  virtual void ShowUpdateDialog(const std::string& updateUrl) = 0;
  // Tells the player the gateway start-up failed (key: the text's key,
  // "cannotReachInternet" or "gatewayConnectionError"; technical: what went
  // wrong, for the log and the report); closing it restarts the application.
  virtual void ShowStartError(const std::string& key, const std::string& technical) = 0;

  // The installed dialogs, or the logging stand-in when none are.
  static IGatewayDialogs& Current();
  // Whether dialogs are installed.
  static bool IsInstalled();
  // Installs dialogs; none takes them out.
  static void Install(std::shared_ptr<IGatewayDialogs> dialogs);
};

}  // namespace Corvane::Net
