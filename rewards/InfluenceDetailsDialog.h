#pragma once

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The explanation of the influence meter, opened from the meter's button.
// Main thread only.
class InfluenceDetailsDialog : public CanvasDialog {
 public:
  engine::Ref<engine::GameObject> _background;

  // On the template: the open instance, shown with the dimmed background;
  // none without a dialog stack.
  engine::Ref<InfluenceDetailsDialog> Show() const;

  BOOST_DESCRIBE_CLASS(InfluenceDetailsDialog, (CanvasDialog), (), (), (_background))
};

}  // namespace Corvane
