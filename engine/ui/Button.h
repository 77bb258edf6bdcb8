#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs its onClick listeners (in the order they were added)
// on a click or a submit, when active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;

  UIEvent<> onClick;

  // Runs onClick as a click would.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), ())
};

}  // namespace engine
