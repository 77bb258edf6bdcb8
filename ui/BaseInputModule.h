#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/BaseInputModule.h"

namespace Corvane::EventSystems {

// The game's UI input module: the engine's pointer-and-keyboard module that,
// when enabled, makes its event system the current one.
class BaseInputModule : public engine::StandaloneInputModule {
 public:
  bool _makeEventSystemActive = true;

  // True on desktop systems, where input without the application focus is ignored.
  bool ShouldIgnoreEventsOnNoFocus() const override { return StandaloneInputModule::ShouldIgnoreEventsOnNoFocus(); }

 protected:
  void OnEnable() override;

  BOOST_DESCRIBE_CLASS(BaseInputModule, (engine::StandaloneInputModule), (), (), (_makeEventSystemActive))
};

}  // namespace Corvane::EventSystems
