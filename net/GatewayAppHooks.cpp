#include "net/GatewayAppHooks.h"

#include "app/Log.h"
#include "engine/Resources.h"
#include "ui/SessionConflictDialog.h"
#include "ui/UnderMaintenanceDialog.h"
#include "ui/UpdateClientDialog.h"

namespace Corvane::Net {

namespace {

// Shows the built-in dialog template `name` on the dead screen.
template <class T>
void ShowDeadScreenDialog(const char* name) {
  engine::Ref<T> dialogTemplate = engine::Resources::Load<T>(name);
  if (!dialogTemplate) {
    // Appended, not concatenated: g++ 12 at -O2 warns (-Warray-bounds) on a
    // temporary string plus a literal here.
    std::string message = "The built-in resources hold no ";
    message += name;
    message += " to show";
    Tolvar::Log::Error("Config", message);
    return;
  }
  dialogTemplate->Show();
}

GatewayAppHooks Defaults() {
  GatewayAppHooks hooks;
  hooks.ShowSessionConflictDialog = [](const std::string& origin) { SessionConflictDialog::Show(origin); };
  hooks.ShowDisconnectDialog = [] { return std::function<void()>([] {}); };
  hooks.ShowMaintenanceDialog = [] {
    Tolvar::Log::Warn("Config", "The gateway is under maintenance");
    ShowDeadScreenDialog<UnderMaintenanceDialog>("UnderMaintenanceDialog");
  };
  // The dialog reads the store page from the configuration when its button is pressed.
  hooks.ShowUpdateDialog = [](const std::string&) {
    Tolvar::Log::Warn("Config", "This client is too old for the gateway: an update is required");
    ShowDeadScreenDialog<UpdateClientDialog>("UpdateClientDialog");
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
