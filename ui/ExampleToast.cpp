/*
 * Passes a preset message to the toaster found by type, if there is one, and hides its button at
 * start.
 */
#include "ui/ExampleToast.h"

#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "ui/Toaster.h"

ENGINE_TYPE(ExampleToast, engine::Behaviour);

void ExampleToast::Start() {
  if (toastButton) toastButton->SetActive(false);
}

void ExampleToast::CreateToast() {
  if (engine::Ref<Toaster> toaster = Corvane::DynamicRef<>::FindByType<Toaster>())
    toaster->CreateToast(ToastMessage);
}
