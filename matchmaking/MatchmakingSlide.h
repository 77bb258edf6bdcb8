#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class SlideUI;
class WayriderModelSwap;
class WayriderRoot;

// The sliding panels of the hub's matchmaking screen (deck selection, play
// button, top menu, game modes, events, tips, title, back button, loading)
// and whether the menu hero model may be touched. When made it snaps the
// loading, tips, back-button and title panels out. Main thread only.
class MatchmakingSlide : public engine::Behaviour {
 public:
  engine::Ref<SlideUI> _backButton, _loading, _deckSelect, _playButton, _topMenu, _gameModeSelect, _events,
      _tips, _matchmakingTitle;
  // The hub's bottom bar, handed in by SetHUDRefs.
  engine::Ref<SlideUI> _bottomHUD;
  bool HasBeenInjected = false;

  // Takes the bottom bar's sliding panel; top is not used.
  void SetHUDRefs(const engine::Ref<engine::GameObject>& top, const engine::Ref<engine::GameObject>& bottom);
  bool WayriderColliderEnabled() const { return _wayriderCollider; }
  // Stores the flag and, when the hub shows a hero model, turns the model's
  // touch collider on or off with it.
  void SetWayriderColliderEnabled(bool enabled);
  // The hero model root of the hub's hero view; none without a view or model.
  static engine::Ref<WayriderRoot> ModelRoot();
  // The hub's hero view itself, or null.
  static WayriderModelSwap* ChangeDeck();
  // Slides in the deck selection, play button, top menu, game modes, bottom
  // bar and events panels, in that order.
  void ShowAfterRewards();

 protected:
  void Start() override;

 private:
  engine::Routine HideOnCreation();
  bool _wayriderCollider = true;

  BOOST_DESCRIBE_CLASS(MatchmakingSlide, (engine::Behaviour), (HasBeenInjected), (),
                       (_backButton, _loading, _deckSelect, _playButton, _topMenu, _gameModeSelect, _events,
                        _tips, _matchmakingTitle))
};

}  // namespace Corvane
