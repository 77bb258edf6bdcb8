#pragma once

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"

#include <functional>
#include <string>

#include "app/SharedConstants.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class Image;
class Transform;
class UiMeshText;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// The panel that inspects a hero: name, colour icons, starting life, the
// active and passive power texts and the keyword tooltips. In battle the
// hero's live blackboard fills the placeholders of the passive text
// ("DynamicParameters", else "DefaultParameters"); in the menus the hero
// template's own blackboard does. Every exit of a fill ends it, so the panel
// always reports when it is no longer loading. Main thread only.
class WayriderTooltip : public engine::Behaviour {
 public:
  static constexpr std::string_view LocalizerActive = "_Active";
  static constexpr std::string_view LocalizerPassive = "_Passive";

  engine::Ref<engine::UiMeshText> _tooltipHeader, _activeDescription, _passiveDescription, _passiveTitle,
      _wrStartingHealth;
  engine::Ref<engine::GameObject> _background;
  engine::Ref<engine::Transform> _inspectView;
  engine::Ref<engine::GameObject> _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon;

  // The hero templates by hero id (the hero container's); none when a hero
  // cannot be had.
  static std::function<engine::Ref<engine::GameObject>(const std::string&)>& HeroTemplates();

  void ShowTooltip(std::string wrId, engine::Ref<platform::graph::Blackboard> blackboard);
  void SetColorIcons(SharedConstants::Color color);
  bool ContentNotLoading() const { return !_loading && !_loadTooltipsRoutine; }
  // The passive text as shown: the placeholders filled from the blackboard
  // when the text has any.
  static std::string PassiveText(const std::string& localized, const platform::graph::Blackboard* blackboard);

 private:
  engine::Routine Fill(engine::Ref<platform::graph::Blackboard> blackboard);
  engine::Routine ShowTooltips(engine::Ref<platform::graph::Blackboard> blackboard);
  std::string _wrId;
  engine::RoutineHandle _loadRequest, _loadTooltipsRoutine;
  bool _loading = false;

 public:
  BOOST_DESCRIBE_CLASS(WayriderTooltip, (engine::Behaviour),
                       (_tooltipHeader, _activeDescription, _passiveDescription, _passiveTitle,
                        _wrStartingHealth, _background, _inspectView, _whiteIcon, _blueIcon, _blackIcon,
                        _redIcon, _greenIcon),
                       (), ())
};

}  // namespace Corvane
