#include "net/GatewayAppHooks.h"

#include "app/Log.h"
#include "ui/SessionConflictDialog.h"

namespace Corvane::Net {

namespace {
GatewayAppHooks Defaults() {
  GatewayAppHooks hooks;
  hooks.ShowSessionConflictDialog = [](const std::string& origin) { SessionConflictDialog::Show(origin); };
  hooks.ShowDisconnectDialog = [] { return std::function<void()>([] {}); };
  hooks.ShowMaintenanceDialog = [] { Tolvar::Log::Warn("Config", "The gateway is under maintenance"); };
  hooks.ShowUpdateDialog = [](const std::string&) {
    Tolvar::Log::Warn("Config", "This client is too old for the gateway: an update is required");
  };
  return hooks;
}
}  // namespace

GatewayAppHooks& GatewayAppHooks::Current() {
  static GatewayAppHooks hooks = Defaults();
  return hooks;
}

void GatewayAppHooks::ResetToDefaults() { Current() = Defaults(); }

}  // namespace Corvane::Net
