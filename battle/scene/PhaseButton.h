#pragma once

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/BattleEnums.h"
#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/TypeCode.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class UiMeshText;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;
class TurnProgressBar;
class UIPreferences;

// The battle's single action button: its caption says what pressing does in
// the phase (pass, attack, end the defence, end the game), it pulses and
// takes a colour to draw attention, slides on screen when the local player
// becomes the active player and off when the opponent does, and plays the
// turn-end sound of the side that now acts (only while the battle scene is
// visible).
//
// Several parts of the client block it for a reason of their own
// (Situation); it is interactable only when no blocking reason remains.
// Pressing hands the phase step to the battle hub: a tap (the UI button's
// click, bound when the HUD is built) and the local turn's time-out both
// come through OnPassPress. One press per step: a press while the local
// player is not the active player (the button is off screen) or a press
// again before the phase, its server step or the turn changed sends
// nothing, so a double tap, or a tap and the time-out in one frame, pass
// once. Main thread only.
class PhaseButton : public engine::Behaviour {
 public:
  using MainStatePhase = SharedConstants::MainStatePhase;

  enum class Situation : int32_t { Enabled = 0, NUE = 1, Dragging = 2, Mulligan = 3, Tooltip = 4, Count = 5 };
  enum class PassButtonColor : int32_t {
    Default = 0,
    NoMoves = 1,
    HurryUp = 2,
    Disabled = 3,
    ForceMoveToNextState = 4
  };

  static constexpr std::string_view ANIMATION_KEY_PULSE = "Pulse";
  static constexpr std::string_view ANIMATION_KEY_MOVEONSCREEN = "MoveOnScreen";
  static constexpr std::string_view ANIMATION_KEY_MOVEOFFSCREEN = "MoveOffScreen";
  static constexpr std::string_view AUDIO_EVENT_YOURTURN = "combatShared_PlayerTurnEnd";
  static constexpr std::string_view AUDIO_EVENT_THEIRTURN = "combatShared_OpponentTurnEnd";
  static constexpr std::string_view LOG_TAG = "phasebutton";

  // ---- scene data ----
  ClientStateBehaviour* ClientState = nullptr;  // not owned; outlives the button
  engine::Ref<Corvane::TurnProgressBar> TurnProgressBar;
  engine::Ref<engine::Animator> PassTurnAnimator;
  engine::Ref<engine::GameObject> PlayerDeckOutVFX;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Image> ButtonImage;
  engine::Ref<engine::Image> ButtonGlowImage;
  engine::Ref<engine::UiMeshText> ButtonText;
  // Empty: the application's preferences when the button is created.
  engine::Ref<UIPreferences> _uiPreferences;

  void UpdatePassButton(std::optional<MainStatePhase> state);
  void PreventInteraction(Situation why);
  void AllowInteraction(Situation wasWhy);
  void MakeInteractableIfOK() { AllowInteraction(Situation::Enabled); }
  void SetInteractable(bool on);
  void NUERequestsEnable(bool enabled, bool hasLocalPlayer);
  void ForceTogglePassButton(bool activate);
  void OnPassPress();
  void UpdateButtonText(std::string_view key);
  void UpdateButtonPulse(std::optional<MainStatePhase> state);
  void PassButton(bool pulse, PassButtonColor color);

  // The caption key of the phase for the local side; empty keeps the caption.
  // Init answers empty too (the update stops before captions there).
  std::string CaptionKey(MainStatePhase phase) const;

  bool Active() const { return _active; }
  // Presses handed to the hub since the button was made.
  int32_t PressesSent() const { return _pressesSent; }
  bool SituationSet(Situation s) const { return _situationFlags[static_cast<std::size_t>(s)]; }

 protected:
  void Awake() override;

 private:
  MainStatePhase CurrentPhase() const;
  bool DeckEmpty() const;
  bool Interactable() const;

  // Where a press left the battle: the phase, the server's phase step and
  // the turn.
  struct PressedAt {
    MainStatePhase phase;
    int32_t step;
    int32_t turn;
    bool operator==(const PressedAt&) const = default;
  };
  std::optional<PressedAt> PressKey() const;

  bool _active = false;
  bool _firstPass = false;
  std::optional<PressedAt> _lastPress;
  int32_t _pressesSent = 0;
  std::array<bool, static_cast<std::size_t>(Situation::Count)> _situationFlags{};
  // Read every frame while the battle has no interface canvas yet.
  engine::SceneRegistry<PhaseButton> _registered{this};

  BOOST_DESCRIBE_CLASS(PhaseButton, (engine::Behaviour),
                       (TurnProgressBar, PassTurnAnimator, PlayerDeckOutVFX, Animator, Button, ButtonImage,
                        ButtonGlowImage, ButtonText, _uiPreferences),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::PhaseButton);
