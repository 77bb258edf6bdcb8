#include "ui/ExampleToast.h"

#include "app/CorvaneApp.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(ExampleToast, engine::Behaviour);

void ExampleToast::Start() {
  if (toastButton) toastButton->SetActive(false);
}

void ExampleToast::CreateToast() {
  engine::Ref<Corvane::CorvaneApp> app = Corvane::CorvaneApp::Instance();
  if (app && app->Toaster) app->Toaster->CreateToast(ToastMessage);
}
