#pragma once

#include <string>

#include "net/IGatewayDialogs.h"

namespace Corvane {

// The client's dialogs for the gateway's failures: the session conflict goes
// to the live application (which shows its dialog once at a time, or the
// dialog itself without one), the dead screen's dialogs come from their
// built-in templates, a start error goes to the application's error modal
// and restarts the application when closed, and the disconnect notice shows
// nothing. The application installs these at its awakening unless a test
// installed its own. Main thread only.
class ClientGatewayDialogs : public Net::IGatewayDialogs {
 public:
  void ShowSessionConflictDialog(const std::string& origin) override;
  std::function<void()> ShowDisconnectDialog() override;
  void ShowMaintenanceDialog() override;
  void ShowUpdateDialog(const std::string& updateUrl) override;
  void ShowStartError(const std::string& key, const std::string& technical) override;
};

}  // namespace Corvane
