/*
 * Shows the gateway's failures to the player. Session conflicts and start errors look up the
 * running application at that moment and fall back without one, to the bare dialog or to a log
 * line. Maintenance and required updates never ask for the application and load a dialog template
 * instead.
 */
#include "client/ClientGatewayDialogs.h"

#include "common/ErrorInfo.h"
#include "common/Log.h"
#include "engine/Resources.h"
#include "ui/ErrorModal.h"
#include "ui/SessionConflictDialog.h"
#include "ui/UnderMaintenanceDialog.h"
#include "ui/UpdateClientDialog.h"

namespace Corvane {

namespace {

// Also handed to ErrorInfo for start errors, so a change here reaches more than the log.
constexpr const char* kGatewayDialogsTag = "Config";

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
    Tolvar::Log::Error(kGatewayDialogsTag, message);
    return;
  }
  dialogTemplate->Show();
}

}  // namespace

void ClientGatewayDialogs::ShowSessionConflictDialog(const std::string& origin) {
  engine::Ref<IGatewayDialogsHost> app = LiveHost();
  if (!app) {
    SessionConflictDialog::Show(origin);
    return;
  }
  app->ShowSessionConflictDialog(origin);
}

std::function<void()> ClientGatewayDialogs::ShowDisconnectDialog() {
  // An empty body, not an empty std::function: calling the latter would throw
  // std::bad_function_call.
  return [] {};
}

void ClientGatewayDialogs::ShowMaintenanceDialog() {
  Tolvar::Log::Warn(kGatewayDialogsTag, "The gateway is under maintenance");
  ShowDeadScreenDialog<UnderMaintenanceDialog>("UnderMaintenanceDialog");
}

// The dialog reads the store page from the configuration when its button is pressed.
void ClientGatewayDialogs::ShowUpdateDialog(const std::string&) {
  Tolvar::Log::Warn(kGatewayDialogsTag, "This client is too old for the gateway: an update is required");
  ShowDeadScreenDialog<UpdateClientDialog>("UpdateClientDialog");
}

void ClientGatewayDialogs::ShowStartError(const std::string& key, const std::string& technical) {
  engine::Ref<IGatewayDialogsHost> app = LiveHost();
  // Empty without an application and also when the application has no modal, so one check covers
  // both.
  engine::Ref<ErrorModal> modal = app ? app->StartErrorModal() : nullptr;
  if (!modal) {
    Tolvar::Log::Error(kGatewayDialogsTag, "No error modal to show \"" + key + "\": " + technical);
    return;
  }
  // The callback copies the host source, not app: a restart may have replaced the application by
  // the time it runs.
  modal->RaiseError(ErrorInfo(
      GameConstants::ErrorAnimal::Monkey, kGatewayDialogsTag, key, technical,
      [liveHost = _liveHost] {
        if (engine::Ref<IGatewayDialogsHost> live = liveHost ? liveHost() : nullptr)
          live->RestartApplication();
      },
      false));
}

}  // namespace Corvane
