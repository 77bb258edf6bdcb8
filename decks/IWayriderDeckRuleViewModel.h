#pragma once

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The model behind a hero's deck-rule widgets, loaded with the hero's rule
// type from the deck rule art. The deck editor waits on IsReady before it
// builds its card list. Main thread only.
class IWayriderDeckRuleViewModel : public engine::Behaviour {
 public:
  // Ends once the model can answer.
  virtual engine::Routine IsReady() = 0;
};

}  // namespace Corvane
