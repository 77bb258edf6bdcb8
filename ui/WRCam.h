#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/WayriderResponse.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class DeckViewModel;
template <class T>
class DynamicRef;

// Desaturates the main-menu hero view while the viewed hero is not owned (a
// hero missing from the roster counts as not owned), once the player has
// completed the first steps. Follows the deck view model's hero-model event;
// a failed viewed-hero request leaves the plane as it was. Main thread only.
class WRCam : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _desaturationPlane;
  std::vector<WayriderResponse> _wayriders;

  WRCam();
  ~WRCam() override;

  void UpdateUi();
  engine::Routine UpdateUiRoutine();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Create();

  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(WRCam, (engine::Behaviour), (), (), (_desaturationPlane))
};

}  // namespace Corvane
