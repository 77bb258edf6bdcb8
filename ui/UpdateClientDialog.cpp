#include "ui/UpdateClientDialog.h"

#include <string>

#include "app/CorvaneApp.h"
#include "app/Log.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfig.h"
#include "net/MirelleWebManager.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(UpdateClientDialog, Tolvar::DialogStack::Dialog);

void UpdateClientDialog::Awake() {
  if (_updateControl) _updateControl->onClick.AddListener(this, &UpdateClientDialog::UpdateClient);
}

engine::Ref<UpdateClientDialog> UpdateClientDialog::Show() const { return ShowOnAppStack(*this, true); }

void UpdateClientDialog::UpdateClient() {
  engine::Ref<Corvane::CorvaneApp> app = Corvane::CorvaneApp::Instance();
  std::shared_ptr<const Corvane::GatewayConfig> config =
      app && app->WebManager ? app->WebManager->GetConfig() : nullptr;
  std::string url;
  try {
    if (config) url = config->UpdateURL();
  } catch (const Corvane::PathKeyNotFound&) {
  }
  if (url.empty()) {
    Tolvar::Log::Warn("Config", "The configuration names no store page to update from");
    return;
  }
  OpenHyperLinks::OpenInBrowser(url);
}

void UpdateClientDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}
