#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// A label showing the player setting "deckName" when it is set (the label
// keeps its authored text otherwise). The text is shown as stored, markup off.
class DeckTag : public engine::Behaviour {
 public:
  static constexpr const char* DeckNameKey = "deckName";

 protected:
  void Start() override;

  BOOST_DESCRIBE_CLASS(DeckTag, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
