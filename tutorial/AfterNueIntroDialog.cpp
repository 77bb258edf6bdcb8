/*
 * Opens the dialog through the shared app-stack helper, hands the stack's camera on to the
 * dialog's canvas, and registers the dialog and its injector with the engine.
 */
#include "tutorial/AfterNueIntroDialog.h"

#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AfterNueIntroDialog, Tolvar::DialogStack::Dialog);
ENGINE_TYPE(Corvane::AfterNueIntroInjector, engine::Behaviour);

namespace Corvane {

engine::Ref<AfterNueIntroDialog> AfterNueIntroDialog::Show() const { return ShowOnAppStack(*this, true); }

void AfterNueIntroDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  // A dialog without a canvas ignores the camera.
  if (_canvas) _canvas->SetWorldCamera(camera);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::AfterNueIntroDialog);
ENGINE_COMPONENT_OPS(Corvane::AfterNueIntroInjector);
