#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/UIEvent.h"

using CycleButtonEvent = engine::UIEvent<std::string>;

// A button that steps through string options in a loop and announces the
// option it lands on. Main thread only.
class CycleButton : public engine::Behaviour {
 public:
  std::vector<std::string> Options;
  int32_t Index = 0;
  CycleButtonEvent OnChange;

  // Index := i modulo the option count, always in 0..count-1 (a negative i
  // counts back from the end); then OnChange with that option. Without
  // options the index stays and nothing is raised.
  void SetIndex(int32_t i);
  void Cycle();

 protected:
  void Start() override { SetIndex(Index); }

 private:
  BOOST_DESCRIBE_CLASS(CycleButton, (engine::Behaviour), (Options, Index), (), ())
};
