/*
 * Answers, on each frame, whatever the login flow has open: name dialogs first, then message
 * dialogs, then the login screen itself. It finds them afresh each time and keeps nothing between
 * frames but _pressed.
 */
#include "Scripts/User/GuestLoginDriver.h"

#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "common/Log.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::GuestLoginDriver, engine::Behaviour);

namespace Corvane {

void GuestLoginDriver::Update() {
  for (const engine::Ref<DisplayNameDialog>& dialog : engine::FindObjectsOfType<DisplayNameDialog>()) {
    if (!dialog->IsOpen()) continue;
    if (dialog->_displayNameTextInput) dialog->_displayNameTextInput->SetText(kDisplayName);
    Tolvar::Log::Info("Auth", "Unattended run: the display name is given");
    dialog->ConfirmDisplayName();
  }
  for (const engine::Ref<MessageDialog>& dialog : engine::FindObjectsOfType<MessageDialog>()) {
    if (!dialog->IsOpen()) continue;
    Tolvar::Log::Info("Auth", "Unattended run: the message is acknowledged");
    dialog->ConfirmPressed();
  }
  engine::Ref<AuthAndLogin> login = AuthAndLogin::Instance();
  // The dialogs are handled above this return, so they are still answered on the frames after the
  // login was pressed.
  if (_pressed || !login || !login->LoginFieldsShown()) return;
  // Set before the call, so a failed login is not tried again.
  _pressed = true;
  Tolvar::Log::Info("Auth", "Unattended run: logging in as a guest");
  login->LoginAnonymously();
}

}  // namespace Corvane
