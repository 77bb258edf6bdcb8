#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

// The entry a list row shows. Rows compare entries by identity (the same
// object), so a list keeps its entries in shared records for as long as it
// shows them.
using EntryData = std::shared_ptr<const void>;

// A row view that can expand: the animator bool that marks it expanded, and
// a way to jump to either state at once.
class IToggleableEntryUI {
 public:
  virtual ~IToggleableEntryUI() = default;
  virtual std::string GetAnimatorToggledPropertyName() const = 0;
  virtual void SetToggledAnimationState(bool toggled) = 0;
};

// Expands and collapses one row of a recycling list. The row is expanded
// exactly while its animator bool (named by the row's view) is set; the
// toggler keeps no flag of its own, so the state follows whatever entry the
// list binds to the row. Changing the state raises OnEntryToggledChanged;
// setting the state the row already has raises nothing. Main thread only.
class EntryUIToggler : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _animator;
  bool resizing = false;
  engine::Ref<InfiniteScrollerWrapper> _infiniteScrollerWrapper;
  EntryData CurrentEntry;
  int32_t CurrentIndex = -1;
  engine::Event<EntryUIToggler&> OnEntryToggledChanged;

  void Init(int32_t index, EntryData entryData, bool isToggled, engine::Ref<InfiniteScrollerWrapper> wrapper);
  bool IsSelected() const;
  void SetIsSelected(bool value);
  void ToggleOn() { SetIsSelected(true); }
  void ToggleOff() { SetIsSelected(false); }

  // Called by the row's expand and collapse animations.
  void StartResizeAnimWatcher();
  void StopResizeAnimWatcher() { resizing = false; }

  // Applies the animator states just set in this frame and lays the row out.
  static void CommitChanges(engine::GameObject& row);

 private:
  IToggleableEntryUI* View() const;
  engine::Routine WatchResize();

  BOOST_DESCRIBE_CLASS(EntryUIToggler, (engine::Behaviour), (_animator), (), ())
};

}  // namespace Corvane::UI::Teams
