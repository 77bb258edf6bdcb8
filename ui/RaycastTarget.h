#pragma once

#include <functional>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

// A bare click receiver: a click on it calls PointerClicked with the event.
class RaycastTarget : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // Starts as an action that does nothing.
  std::function<void(engine::PointerEventData&)> PointerClicked = [](engine::PointerEventData&) {};

  void OnPointerClick(engine::PointerEventData& eventData) override {
    if (PointerClicked) PointerClicked(eventData);
  }

 private:
  BOOST_DESCRIBE_CLASS(RaycastTarget, (engine::Behaviour), (), (), ())
};
