#include "net/GatewayAppHooks.h"

#include "ui/SessionConflictDialog.h"

namespace Corvane::Net {

namespace {
GatewayAppHooks Defaults() {
  GatewayAppHooks hooks;
  hooks.ShowSessionConflictDialog = [](const std::string& origin) { SessionConflictDialog::Show(origin); };
  hooks.ShowDisconnectDialog = [] { return std::function<void()>([] {}); };
  return hooks;
}
}  // namespace

GatewayAppHooks& GatewayAppHooks::Current() {
  static GatewayAppHooks hooks = Defaults();
  return hooks;
}

void GatewayAppHooks::ResetToDefaults() { Current() = Defaults(); }

}  // namespace Corvane::Net
