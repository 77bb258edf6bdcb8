/*
 * Opens the influence explanation by putting the template this is called on onto the application's
 * dialog stack.
 */
#include "rewards/InfluenceDetailsDialog.h"

#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::InfluenceDetailsDialog, CanvasDialog);

namespace Corvane {

engine::Ref<InfluenceDetailsDialog> InfluenceDetailsDialog::Show() const {
  return ShowOnAppStack(*this, true);
}

}  // namespace Corvane
