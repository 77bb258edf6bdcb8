/*
 * Passes a progress value straight to the bar's image, and does nothing while no image is set.
 */
#include "ui/ProgressBarDialog.h"

#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(ProgressBarDialog, Tolvar::DialogStack::Dialog);

void ProgressBarDialog::SetProgress(float progress) {
  if (_progressBarImage) _progressBarImage->SetFillAmount(progress);
}
