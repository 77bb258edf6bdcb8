#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane {

namespace UI {
class ToggleBase;
class ToggleBaseGroup;
}  // namespace UI
class DeckViewModel;
class InventoryViewModel;
class LeagueViewModel;
struct League;
template <class T>
class DynamicRef;

// One hero button of the hero selection row: the portrait (desaturated and
// padlocked while the hero is not owned), the name, and the unlockable arrow
// shown for a hero not owned whose required league the player has passed,
// while the player holds hero currency. Turning its toggle on raises
// OnSelected with the hero id. A failed request, or a hero or league the
// records do not know, shows no arrow. Main thread only.
class WayriderSelectionSlot : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> PortraitImage;
  engine::Event<const std::string&> OnSelected;
  engine::Ref<UI::ToggleBase> wrButtonToggle;
  engine::Ref<engine::Image> _lock;
  engine::Ref<engine::Material> _desaturateMat;
  engine::Ref<engine::TextGraphic> _wayriderName;
  engine::Ref<engine::GameObject> _isUnlockableArrow;

  WayriderSelectionSlot();
  ~WayriderSelectionSlot() override;

  const std::string& WayriderId() const { return _wrId; }
  void Setup(engine::Ref<engine::Sprite> portrait, std::string wayriderId);
  void EnableButton(bool owned);
  void SetToggleGroup(engine::Ref<UI::ToggleBaseGroup> group);
  // animate has no effect.
  void SetSelected(bool selected, bool animate);
  void ValueChanged(bool active);
  void NUEInteractabilityOverride(bool enableButton);
  void ToggleArrowUi();
  engine::Routine ToggleArrowUiRoutine();
  bool ArrowEvaluationRunning() const { return _toggleArrowRoutine.running(); }

  // The slot's league rule: no required league passes; otherwise the first
  // league of that exact name, whose point ceiling the player must have
  // reached; an unknown league does not pass.
  static bool RequirementsMetForLeague(const std::vector<League>& leagues, const std::string& requiredLeague,
                                       int32_t leaguePoints);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine GetWayriderName();
  void ShowArrow(bool on);

  std::string _wrId;
  engine::RoutineHandle _toggleArrowRoutine;
  // Asked for while the button was hidden: done when it shows.
  bool _namePending = false, _arrowPending = false;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;

  BOOST_DESCRIBE_CLASS(WayriderSelectionSlot, (engine::Behaviour),
                       (PortraitImage, wrButtonToggle, _lock, _desaturateMat, _wayriderName,
                        _isUnlockableArrow),
                       (), ())
};

}  // namespace Corvane
