#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace Corvane::UI {

// The base of a list's bumper item: an extra last row that opens when the
// list is pulled past its end and does its owner's work when released.
//
// State requests follow a fixed table once the bumper has its rectangle;
// a request equal to the current state, or not in the table, is ignored:
//   Hidden   from Init or Shown: height 0, SetupHidden
//   Shown    from Hidden:        height BumperHeight, SetupShown
//   DoWork   from Shown:         SetupDoWork
//   WorkComplete from DoWork:    SetupWorkComplete
// Before Awake a request is stored unchecked and replayed through the table
// from Init. Main thread only.
class InfiniteScrollerBumper : public engine::Behaviour {
 public:
  enum class BumperState : int32_t { Init = 0, Hidden = 1, Shown = 2, DoWork = 3, WorkComplete = 4 };

  // Height in canvas units while shown.
  int32_t _bumperHeight = 0;

  BumperState State() const { return _state; }
  void SetState(BumperState value);
  int32_t BumperHeight() const { return _bumperHeight; }
  // Init, then Hidden.
  void ResetState();

 protected:
  void Awake() override;
  virtual void SetupHidden() = 0;
  virtual void SetupShown() = 0;
  virtual void SetupDoWork() = 0;
  virtual void SetupWorkComplete() {}

 private:
  void SetHeight(float height);

  engine::Ref<engine::RectTransform> _rectTransform;
  bool _hasRect = false;
  BumperState _state = BumperState::Init;

  BOOST_DESCRIBE_CLASS(InfiniteScrollerBumper, (engine::Behaviour), (_bumperHeight), (), (_state))
};

BOOST_DESCRIBE_ENUM(InfiniteScrollerBumper::BumperState, Init, Hidden, Shown, DoWork, WorkComplete)

}  // namespace Corvane::UI
