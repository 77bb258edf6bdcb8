/*
 * Looks for the canvas once, at creation, and passes the dialog's camera on to it; a canvas set
 * beforehand is kept.
 */
#include "ui/CanvasDialog.h"

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"

void CanvasDialog::Awake() {
  if (_canvas) return;
  _canvas = GetComponent<engine::Canvas>();
  if (!_canvas) _canvas = GetComponentInParent<engine::Canvas>(true);
}

void CanvasDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}
