/*
 * Shows the maintenance notice on the app's dialog stack, with the okay button wired to quitting
 * when the dialog awakes.
 */
#include "ui/UnderMaintenanceDialog.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(UnderMaintenanceDialog, Tolvar::DialogStack::Dialog);

void UnderMaintenanceDialog::Awake() {
  if (_okayControl) _okayControl->onClick.AddListener(this, &UnderMaintenanceDialog::ClickedOkay);
}

engine::Ref<UnderMaintenanceDialog> UnderMaintenanceDialog::Show() const {
  return ShowOnAppStack(*this, true);
}

void UnderMaintenanceDialog::ClickedOkay() { engine::Application::Quit(); }

void UnderMaintenanceDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  // The canvas needs the camera as well as the base dialog; without a canvas only the base
  // receives it.
  if (_canvas) _canvas->SetWorldCamera(camera);
}
