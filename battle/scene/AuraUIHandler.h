#pragma once

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class HoldCounter;
class IAuraUI;
class Player;
class WayriderInfo;

// The per-side holder of a hero-power widget: makes the widget from the
// hero's template, places it for the side and the orientation (the hero
// info's AuraSetup: landscape pair when landscape is forced, else portrait),
// puts it on the handler's layer and shows or hides its container.
// Main thread only.
class AuraUIHandler : public engine::Behaviour {
 public:
  Corvane::Player* Player = nullptr;  // the board side; not owned
  IAuraUI* CurrAuraUI = nullptr;
  // The hold counter of the side's press-and-hold power (set by the input).
  engine::Ref<HoldCounter> Counter;

  // Returns the widget's object (none when the template has no widget).
  engine::Ref<engine::GameObject> AssignCurrentAuraUI(const engine::GameObject& widgetTemplate,
                                                      const WayriderInfo& wrInfo, bool isLocal,
                                                      bool shouldDisplayAuraObject);
  void UpdateAuraUIDisplay(bool shouldDisplayAuraObject);
  // The widget made last; none before one is made.
  const engine::Ref<engine::GameObject>& Widget() const { return _widget; }

 private:
  engine::Ref<engine::GameObject> _widget;
};

}  // namespace Corvane
