#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Corvane {

// The parts of a scrolling tooltip list, set in its template: the scroll
// view, its viewport, the list of tooltips it scrolls and its scroll bar.
// Main thread only.
class InspectViewArea : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> ScrollView;
  engine::Ref<engine::RectTransform> View;
  engine::Ref<engine::RectTransform> Content;
  engine::Ref<engine::Slider> Slider;

  BOOST_DESCRIBE_CLASS(InspectViewArea, (engine::Behaviour), (ScrollView, View, Content, Slider), (), ())
};

}  // namespace Corvane
