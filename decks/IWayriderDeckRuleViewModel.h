#pragma once

#include <boost/describe/class.hpp>

#include "engine/routine/Routine.h"
#include "net/MetaViewModel.h"

namespace Corvane {

// The model behind a hero's deck-rule widgets, loaded with the hero's rule
// type from the deck rule art. The deck editor waits on IsReady before it
// builds its card list. Main thread only.
class IWayriderDeckRuleViewModel : public MetaViewModel {
 public:
  // Ends once the model can answer.
  virtual engine::Routine IsReady() = 0;

  BOOST_DESCRIBE_CLASS(IWayriderDeckRuleViewModel, (MetaViewModel), (), (), ())
};

}  // namespace Corvane
