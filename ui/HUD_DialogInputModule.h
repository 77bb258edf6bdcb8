#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "ui/DialogInputModule.h"

namespace Corvane {
class MainMenuDirector;
}

namespace Corvane::EventSystems {

// The dialog input module of the main-menu hub: the submit and back keys
// are ignored until the hub's director is registered and has played the
// post-match rewards, so no key closes or presses anything behind them.
// Main thread only.
class HUD_DialogInputModule : public DialogInputModule {
 public:
  HUD_DialogInputModule();

  bool ShouldSuppressEvents() const override;

 private:
  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;

  BOOST_DESCRIBE_CLASS(HUD_DialogInputModule, (DialogInputModule), (), (), ())
};

}  // namespace Corvane::EventSystems
