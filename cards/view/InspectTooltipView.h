#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/InspectUtils.h"
#include "cards/view/InspectViewArea.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// A scrolling list of tooltips outside the inspect dialog (the hero
// tooltip's keywords): each fill replaces the tooltips it made before, comes
// back scrolled to the top, and shows the scroll bar and takes drags only
// when the tooltips are taller than the viewport. Resizing stretches the
// list from its viewport down to the bottom edge of the dialog stack's
// camera. Main thread only.
class InspectTooltipView : public engine::Behaviour {
 public:
  engine::Ref<InspectViewArea> _viewArea;

  // Hides the list, destroys the tooltips of the last fill, makes and fills
  // one per shown record under the area's content, then shows the list
  // again at its top. With resize, Resize runs first.
  engine::Routine SetTooltips(TooltipRecords tooltips, bool resize);
  // The list's height: from its viewport's top to the bottom of the screen;
  // nothing without a dialog stack camera or a view area.
  void Resize();
  // Hides the scroll bar and stops the scrolling when it is not needed.
  void Show();
  // The tooltips are taller than the viewport.
  bool ShowSlider() const;
  // The tooltip objects the last fill made.
  const std::vector<engine::Ref<engine::GameObject>>& DynamicTips() const { return _dynamicTips; }

 private:
  void ShowList(bool shown);
  std::vector<engine::Ref<engine::GameObject>> _dynamicTips;

 public:
  BOOST_DESCRIBE_CLASS(InspectTooltipView, (engine::Behaviour), (_viewArea), (), ())
};

}  // namespace Corvane
