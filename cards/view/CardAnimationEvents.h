#pragma once

#include <boost/describe/class.hpp>

#include "cards/view/CardBehaviour.h"
#include "engine/Behaviour.h"

namespace Corvane {

// Under a card's animator: the draw animation's exit event marks the card
// presented.
class CardAnimationEvents : public engine::Behaviour {
 public:
  engine::Ref<Corvane::CardBehaviour> CardBehaviour;
  void CardDrawExit() {
    if (CardBehaviour) CardBehaviour->CardPresented = true;
  }
  BOOST_DESCRIBE_CLASS(CardAnimationEvents, (engine::Behaviour), (CardBehaviour), (), ())
};

}  // namespace Corvane
