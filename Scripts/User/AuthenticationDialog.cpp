/*
 * Puts a copy of the sign-in dialog on the application's dialog stack and gives the login it hosts
 * a reference back to that dialog.
 */
#include "Scripts/User/AuthenticationDialog.h"

#include "Scripts/User/AuthAndLogin.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AuthenticationDialog, CanvasDialog);

namespace Corvane {

engine::Ref<AuthenticationDialog> AuthenticationDialog::Show(bool showBackground) const {
  engine::Ref<AuthenticationDialog> shown = ShowOnAppStack(*this, showBackground);
  // The link goes on the shown copy, since this object is the const template.
  if (shown && shown->AuthAndLoginComponent) shown->AuthAndLoginComponent->ContainingDialog = shown;
  return shown;
}

void AuthenticationDialog::Start() {
  CanvasDialog::Start();
  // Covers a dialog started without Show; a link already made is kept.
  if (AuthAndLoginComponent && !AuthAndLoginComponent->ContainingDialog)
    AuthAndLoginComponent->ContainingDialog = engine::Ref<AuthenticationDialog>(this);
}

}  // namespace Corvane
