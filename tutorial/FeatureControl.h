#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/protocol/messages/Note.h"
#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "tutorial/MetaNue.h"

namespace engine {
class Button;
class Selectable;
class Toggle;
class Transform;
}  // namespace engine

namespace Corvane {

// One control held behind menu-state bits.
struct FeatureControlButtonLock {
  // Every one of these bits must be on for the control to be usable.
  SharedConstants::MenuState Selector = SharedConstants::MenuState::None;
  engine::Ref<engine::Selectable> Target;
  // Whether the control would be usable without the lock.
  bool OtherwiseInteractable = true;
};

// A pointer location whose style and target depend on the orientation.
struct FeatureControlLocationByOrientation {
  Note::PointerLocation Location = Note::PointerLocation::None;
  Note::StyleType PortraitStyle = Note::StyleType::None;
  engine::Ref<engine::Transform> PortraitTarget;
  Note::StyleType LandscapeStyle = Note::StyleType::None;
  engine::Ref<engine::Transform> LandscapeTarget;

  FeatureControlPointerLocation ToPointerLocation() const;
  // "{location}.{portrait style}/{landscape style} Port:{target} Land:{target}".
  std::string ToString() const;
};

// Supplies a FeatureControl on the same object with locations by orientation.
class FeatureControlOrientationHelper : public engine::Behaviour {
 public:
  std::vector<FeatureControlLocationByOrientation> PointerLocations;
  std::vector<FeatureControlPointerLocation> GetLocationsForOrientation() const;
  BOOST_DESCRIBE_CLASS(FeatureControlOrientationHelper, (engine::Behaviour), (), (), ())
};

// Locks a screen's controls behind bits of the menu tutorial's enable state
// and publishes the screen's pointer locations to the tutorial. A control is
// usable exactly when it would be without the lock and every bit of its
// lock's selector is on; feature code changes a locked control's usability
// through SetInteractable, which the lock keeps across enable-state changes.
// Main thread only.
class FeatureControl : public engine::Behaviour {
 public:
  std::vector<FeatureControlButtonLock> ButtonLocks;
  std::vector<FeatureControlPointerLocation> PointerLocations;

  void SetInteractable(const engine::Ref<engine::Selectable>& target, bool wantsInteractable);
  // Applies an enable state to every lock.
  void Apply(SharedConstants::MenuState state);

  BOOST_DESCRIBE_CLASS(FeatureControl, (engine::Behaviour), (), (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyLock(FeatureControlButtonLock& lock, SharedConstants::MenuState state);
  engine::Ref<MetaNue> _tutorial;
};

// Gates one menu item (a quest, a hero slot, a store item, a forge option)
// by its id: usable when the tutorial's list of enabled ids holds the id, or
// when there is no list.
class FeatureItemControl : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Transform> _root;
  // Raised with the gate's result at every update.
  engine::Event<bool> OnChange;

  const std::string& Guid() const { return _guid; }
  void SetGuid(std::string id);
  const engine::Ref<engine::Transform>& Root() const { return _root; }
  bool Interactable() const { return _interactable; }
  void UpdateWith(const std::optional<std::vector<std::string>>& ids);

  BOOST_DESCRIBE_CLASS(FeatureItemControl, (engine::Behaviour), (), (), ())

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string _guid;
  std::optional<std::vector<std::string>> _current;
  bool _interactable = true;
  engine::Ref<MetaNue> _tutorial;
};

}  // namespace Corvane
