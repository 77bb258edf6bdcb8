#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/Mode.h"

namespace RunBasedEvents {

// The pay button of an event screen: shown only to a player who owns an
// allowed hero, for an event not joined without a free play left; its text
// is the fee with the currency's inline sprite.
class EventInfoCollectButton : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _eventCost;

  // Whether the pay button shows; the free-play button shows when the player
  // owns an allowed hero, has not joined and has a free play left.
  static bool PayShown(const EventInfo& info, bool ownsAvailableWr);
  static bool FreePlayShown(const EventInfo& info, bool ownsAvailableWr);

  void Init(const EventInfoPtr& newEvent, bool ownsAvailableWr);

  BOOST_DESCRIBE_CLASS(EventInfoCollectButton, (engine::Behaviour), (), (), (_eventCost))
};

// The rules panel of an event: its descriptions, rules and the heroes it
// allows or bans (whichever list is shorter; the banned ones on a tie), a
// note when the player owns none of the allowed heroes, and the fade-in of
// its screen. No hero section shows for an event that bans none. Main
// thread only.
class EventRules : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _headerDescription, _mainDescription, _rules, _wayridersHeaderText;
  engine::Ref<engine::GameObject> _wayridersHeader, _wayridersIconsContainer, _noEligibleWayriders;
  engine::Ref<engine::Image> _wayriderIconPrefab;
  std::string _bannedWrLocKey = "bannedWayriders";
  std::string _availableWrLocKey = "availableWayriders";

  // The heroes the panel lists, and whether they are the allowed ones.
  static std::pair<std::vector<std::string>, bool> ListedHeroes(const EventInfo& info);

  void Init(const EventInfoPtr& newEvent, bool playerIsEligible, std::optional<CanvasGroupInitInfo> fade);
  bool FadeRunning() const { return _isFadeInRulesRunning; }

 protected:
  void OnEnable() override { _isFadeInRulesRunning = false; }

 private:
  engine::Routine SetWrIcons(std::vector<std::string> heroIds);
  engine::Routine FadeIn(std::optional<CanvasGroupInitInfo> fade);

  engine::RoutineHandle SetWrIconsCoroutine;
  bool _isFadeInRulesRunning = false;

  BOOST_DESCRIBE_CLASS(EventRules, (engine::Behaviour), (), (),
                       (_headerDescription, _mainDescription, _rules, _wayridersHeaderText, _wayridersHeader,
                        _wayridersIconsContainer, _noEligibleWayriders, _wayriderIconPrefab, _bannedWrLocKey,
                        _availableWrLocKey))
};

}  // namespace RunBasedEvents
