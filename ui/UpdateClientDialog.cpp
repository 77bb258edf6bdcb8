/*
 * Shows the update notice on the app's dialog stack and sends its button to the store page. The
 * click looks up the gateway configuration at that moment, so the address is the one in force
 * then.
 */
#include "ui/UpdateClientDialog.h"

#include <string>

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfiguration.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(UpdateClientDialog, Tolvar::DialogStack::Dialog);

void UpdateClientDialog::Awake() {
  if (_updateControl) _updateControl->onClick.AddListener(this, &UpdateClientDialog::UpdateClient);
}

engine::Ref<UpdateClientDialog> UpdateClientDialog::Show() const { return ShowOnAppStack(*this, true); }

void UpdateClientDialog::UpdateClient() {
  engine::Ref<Corvane::GatewayConfiguration> gateway =
      Corvane::DynamicRef<>::FindByType<Corvane::GatewayConfiguration>();
  // A missing gateway is treated like one without an address: both end in the warning below.
  const std::string url = gateway ? gateway->UpdateURL() : std::string();
  if (url.empty()) {
    Tolvar::Log::Warn("Config", "The configuration names no store page to update from");
    return;
  }
  OpenHyperLinks::OpenInBrowser(url);
}

void UpdateClientDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  // Passes the camera on to the dialog's own canvas, if it has one.
  if (_canvas) _canvas->SetWorldCamera(camera);
}
