#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "ui/HUDReferences.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class InfoMessageDialog;

namespace Corvane {

class MainMenuDirector;
template <class T>
class DynamicRef;

// The main-menu island's HUD references: its drag splitter forwards to the
// hub, its animators serve the director, the hero button opens hero
// selection, and the "KickedOut" extra of the scene intent is shown once,
// on the first entry to the island, then removed. Main thread only.
class MainMenuHUDRefs : public HUDReferences {
 public:
  static constexpr const char* KickedOutExtra = "KickedOut";
  static constexpr const char* LocWayriderString = "Wayriders";
  static constexpr const char* LocEventDeck = "eventDeck";
  static constexpr const char* LocEventNameDeck = "eventNameDeck";

  engine::Ref<InfoMessageDialog> _messageDialog;
  engine::Ref<engine::Button> _wayriderButton;
  // The play panel: active while the battle button is enabled.
  engine::Ref<ActivateDisplayNameMenu> _displayNameMenu;
  engine::Ref<engine::TextGraphic> WayriderNameText;
  engine::Ref<engine::Animator> MainMenuAnimator;
  engine::Ref<engine::Animator> HudAnimator;
  float _mainMenuAnimatorSpeed = 1;
  float _hudAnimatorSpeed = 1;
  float _hudAnimationTimeout = 0.25f;

  MainMenuHUDRefs();
  ~MainMenuHUDRefs() override;

  // Wires the island once; does not call the base, so RefsSet stays false.
  void ReferencesSet() override;
  void OnEnterScene() override;
  void OnExitScene() override;
  void EnableBattleButton(bool value);
  bool BattleButtonEnabled() const { return _battleButtonEnabled; }

 protected:
  void Awake() override;

 private:
  void WayriderButtonClicked();

  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;
  bool _battleButtonEnabled = false;

  BOOST_DESCRIBE_CLASS(MainMenuHUDRefs, (HUDReferences), (WayriderNameText, MainMenuAnimator, HudAnimator),
                       (),
                       (_messageDialog, _displayNameMenu, _wayriderButton, _mainMenuAnimatorSpeed,
                        _hudAnimatorSpeed, _hudAnimationTimeout))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::MainMenuHUDRefs);
