#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// A group's header item in the card list: its label shows the group's name.
class CollectionBanner : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> Label;

  std::string Text() const { return Label ? Label->text() : std::string(); }
  void SetText(const std::string& text) {
    if (Label) Label->SetText(text);
  }

  BOOST_DESCRIBE_CLASS(CollectionBanner, (engine::Behaviour), (Label), (), ())
};

}  // namespace Corvane
