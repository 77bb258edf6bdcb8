/*
 * Keeps the battle's pass button in line with the hub's state and turns presses into phase steps.
 * UpdatePassButton is the full refresh: it re-evaluates the blocking flags, then sets caption,
 * pulse and colour, and last fires the slide and its sound if the acting side changed. Whether the
 * button can be clicked follows from _situationFlags, while OnPassPress judges each press by the
 * hub's state and _lastPress, so a call that doesn't come from a click is filtered too. A sent
 * press can leave the button switched off until a later refresh or AllowInteraction switches it on
 * again.
 */
#include "battle/scene/PhaseButton.h"

#include "audio/AudioPlayer.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattleSound.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPlayer.h"
#include "common/AppUIPreferences.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/GameplayNue.h"

ENGINE_TYPE(Corvane::PhaseButton, engine::Behaviour);

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

// True only while the tutorial still dictates the moves; either AllEnabled or OffRails ends that.
bool OnRailsTutorial() {
  return GameplayNue::InNueMode && !GameplayNue::AllEnabled && !GameplayNue::OffRails;
}

}  // namespace

void PhaseButton::Awake() {
  // Preferences assigned beforehand win; the application's set only fills the gap.
  if (!_uiPreferences) _uiPreferences = AppUIPreferences();
  _situationFlags = {};
  _active = false;
  _firstPass = false;
}

// Without a hub the phase reads as Init, which makes UpdatePassButton stop early and
// AllowInteraction leave the switch alone.
PhaseButton::MainStatePhase PhaseButton::CurrentPhase() const {
  return ClientState ? ClientState->MainPhase() : Phase::Init;
}

bool PhaseButton::DeckEmpty() const {
  const auto* local = ClientState ? ClientState->LocalPlayer().get() : nullptr;
  return local && local->DeckCount < 1;
}

// Attackers outrank an empty deck: in Main with a deck of 0 the key is "EndGame", but one
// attacking pawn makes it "attack". Defense asks for the active player and SecondMain for the
// current player; these are separate flags and can differ.
std::string PhaseButton::CaptionKey(MainStatePhase phase) const {
  const auto* local = ClientState ? ClientState->LocalPlayer().get() : nullptr;
  const std::string pass = DeckEmpty() ? "EndGame" : "pass";
  switch (phase) {
    case Phase::Warmup:
    case Phase::Main:
      return local && !local->AttackingPawns.empty() ? "attack" : pass;
    case Phase::Defense:
      return local && local->IsActivePlayer ? "endDefense" : "";
    case Phase::SecondMain:
      return local && local->IsCurrentPlayer ? pass : "endDefense";
    case Phase::GameOver:
      return pass;
    default:
      return "";
  }
}

void PhaseButton::UpdatePassButton(std::optional<MainStatePhase> state) {
  // Runs before the Init check, so even an update that stops there clears the Enabled flag. In
  // later phases it also undoes the switch-off left by a press, provided no other reason blocks.
  AllowInteraction(Situation::Enabled);
  const Phase phase = state ? *state : CurrentPhase();
  if (phase == Phase::Init) return;
  const std::string key = CaptionKey(phase);
  if (PlayerDeckOutVFX) PlayerDeckOutVFX->SetActive(DeckEmpty());
  UpdateButtonPulse(phase);
  UpdateButtonText(key);
  // At game over the button counts as active but can't be clicked, and no slide or sound is
  // started. This has to follow the refresh above, which may just have switched the button on.
  if (CurrentPhase() == Phase::GameOver) {
    _active = true;
    SetInteractable(false);
    return;
  }
  const auto* local = ClientState ? ClientState->LocalPlayer().get() : nullptr;
  const bool activeFlag = local && local->IsActivePlayer;
  // On a rejoin in the local player's own turn the first-update case is skipped, so the slide
  // plays only if _active was still false.
  if (activeFlag && ClientState->Rejoining()) _firstPass = true;
  // Leaves before _active is touched, so a side change that happens while the animator is hidden
  // is still seen as a change by the next update.
  if (!PassTurnAnimator || !PassTurnAnimator->gameObject().activeInHierarchy()) return;
  // The first update slides even when the side equals the initial _active: with the opponent
  // starting, false matches false and MoveOffScreen must still fire. After that only a change of
  // side gets past this test.
  if (_firstPass) {
    if (activeFlag == _active) return;
    _active = activeFlag;
    if (Animator) Animator->SetBool(ANIMATION_KEY_PULSE, false);
    // A trigger stays set until a transition consumes it, so the opposite one is cleared first;
    // otherwise a stale slide could play after the new one.
    PassTurnAnimator->ResetTrigger(_active ? ANIMATION_KEY_MOVEOFFSCREEN : ANIMATION_KEY_MOVEONSCREEN);
  } else {
    _firstPass = true;
    _active = activeFlag;
  }
  PassTurnAnimator->SetTrigger(_active ? ANIMATION_KEY_MOVEONSCREEN : ANIMATION_KEY_MOVEOFFSCREEN);
  if (BattleSceneUIEnabler::IsVisible()) {
    PostBattleSound(_active ? AUDIO_EVENT_YOURTURN : AUDIO_EVENT_THEIRTURN,
                    engine::Ref<engine::GameObject>(&gameObject()));
  }
}

bool PhaseButton::Interactable() const {
  // Enabled is not in the list: setting that flag switches the button off, but it doesn't hold it
  // off once AllowInteraction runs for any reason.
  for (Situation s : {Situation::NUE, Situation::Dragging, Situation::Mulligan, Situation::Tooltip})
    if (SituationSet(s)) return false;
  return true;
}

void PhaseButton::PreventInteraction(Situation why) {
  _situationFlags[static_cast<std::size_t>(why)] = true;
  SetInteractable(false);
}

void PhaseButton::AllowInteraction(Situation wasWhy) {
  _situationFlags[static_cast<std::size_t>(wasWhy)] = false;
  // In Init only the flag changes; the switch catches up with the next call made in a later phase.
  if (CurrentPhase() != Phase::Init) SetInteractable(Interactable());
}

void PhaseButton::SetInteractable(bool on) {
  if (Button) Button->SetInteractable(on);
  if (ButtonImage) ButtonImage->SetRaycastTarget(on);
}

void PhaseButton::NUERequestsEnable(bool enabled, bool hasLocalPlayer) {
  if (enabled)
    AllowInteraction(Situation::NUE);
  else
    PreventInteraction(Situation::NUE);
  // Must follow the flag change, because PassButton reads the button's switch to decide whether to
  // paint it as disabled on rails.
  if (hasLocalPlayer) PassButton(false, PassButtonColor::Default);
}

// Slides without a sound and without touching the interaction flags. _active is recorded even when
// there is no animator, so Active() still answers correctly.
void PhaseButton::ForceTogglePassButton(bool activate) {
  if (_active == activate) return;
  _active = activate;
  if (!PassTurnAnimator) return;
  PassTurnAnimator->ResetTrigger(activate ? ANIMATION_KEY_MOVEOFFSCREEN : ANIMATION_KEY_MOVEONSCREEN);
  PassTurnAnimator->SetTrigger(activate ? ANIMATION_KEY_MOVEONSCREEN : ANIMATION_KEY_MOVEOFFSCREEN);
}

// All three values must match for two presses to count as the same step; a new server step is
// enough to allow another press in the same phase and turn.
std::optional<PhaseButton::PressedAt> PhaseButton::PressKey() const {
  if (!ClientState) return std::nullopt;
  return PressedAt{ClientState->MainPhase(), ClientState->ServerPhaseStep(),
                   ClientState->NetState().GlobalTurnCount};
}

void PhaseButton::OnPassPress() {
  if (!ClientState || !ClientState->LocalPlayer()) return;
  // On rails, a press while the tutorial shows an inspection belongs to it.
  auto* nue = dynamic_cast<GameplayNue*>(ClientState->GameplayNue());
  if (GameplayNue::InNueMode && !GameplayNue::OffRails && nue && nue->IsInspecting()) return;
  // The button is on screen only for the active player; and a step is passed
  // once: the hub's forecast of the next phase may take frames (it waits for
  // the running animations), and a second request for the same step would
  // pass the step after it.
  if (!ClientState->LocalPlayer()->IsActivePlayer) {
    Tolvar::Log::Info(LOG_TAG, "pass press ignored: the local player is not the active player");
    return;
  }
  if (_lastPress && _lastPress == PressKey()) {
    Tolvar::Log::Info(LOG_TAG, "pass press ignored: this step was passed already");
    return;
  }
  ++_pressesSent;
  ClientState->PhaseButtonPressed(*ClientState->LocalPlayer());
  // Where the press left the battle (the hub's forecast may already have
  // counted the next turn): until that changes, the step stays passed.
  _lastPress = PressKey();
  if (!GameplayNue::InNueMode || GameplayNue::OffRails) {
    SetInteractable(false);
    return;
  }
  // With everything enabled, notes and enables are cleared only by a press that leaves Main
  // without attackers or leaves SecondMain. A press that declares an attack returns here and keeps
  // them.
  if (GameplayNue::AllEnabled) {
    const Phase phase = CurrentPhase();
    const bool attackers = !ClientState->LocalPlayer()->AttackingPawns.empty();
    if (!((phase == Phase::Main && !attackers) || phase == Phase::SecondMain)) return;
  }
  if (GameplayNue::PhaseButtonOverride && Button) Button->SetInteractable(false);
  if (nue) {
    nue->ClearAllNotes();
    nue->ClearAllEnables();
  }
}

void PhaseButton::UpdateButtonText(std::string_view key) {
  if (key.empty() || !ButtonText) return;
  ButtonText->SetText(Harrowfen::Localization::LocalizationSource::GetText(key));
}

void PhaseButton::UpdateButtonPulse(std::optional<MainStatePhase> state) {
  const bool urgent = TurnProgressBar && TurnProgressBar->AlreadyTriggeredUrgency;
  const Phase phase = state ? *state : CurrentPhase();
  // Urgency beats Warmup, and Warmup beats the colour asked for: no moves in Warmup gives
  // Disabled, but HurryUp once the timer is urgent. The pulse is chosen separately, so a player
  // without moves gets a pulsing button in either case.
  auto colour = [&](PassButtonColor last) {
    if (urgent) return PassButtonColor::HurryUp;
    if (phase == Phase::Warmup) return PassButtonColor::Disabled;
    return last;
  };
  const auto* local = ClientState ? ClientState->LocalPlayer().get() : nullptr;
  if (local && local->IsActivePlayer && !local->HasPotentialMoves())
    PassButton(true, colour(PassButtonColor::NoMoves));
  else
    PassButton(urgent, colour(PassButtonColor::Default));
}

void PhaseButton::PassButton(bool pulse, PassButtonColor color) {
  // A blocked button on rails must not draw attention, so this overrides even HurryUp.
  if (OnRailsTutorial() && Button && !Button->interactable()) {
    pulse = false;
    color = PassButtonColor::Disabled;
  }
  const auto* local = ClientState ? ClientState->LocalPlayer().get() : nullptr;
  // Face, sprites and glow are written only while the local player is active; otherwise they keep
  // their last look and just the animator's pulse changes.
  if (local && local->IsActivePlayer) {
    engine::Color face = engine::Color::white();
    engine::Ref<engine::Sprite> sprite, pressed;
    // Stays false for NoMoves and ForceMoveToNextState, which recolour the face and keep whatever
    // sprites the last swap set.
    bool swap = false;
    const auto* prefs = _uiPreferences.get();
    const auto* bar = TurnProgressBar.get();
    switch (color) {
      case PassButtonColor::Default:
      case PassButtonColor::Disabled:
        if (prefs)
          face = color == PassButtonColor::Default ? prefs->DefaultPassButtonColor
                                                   : prefs->DisabledPassButtonColor;
        if (bar) {
          sprite = bar->GreyPassSprite;
          pressed = bar->GreyPassPressedSprite;
          swap = true;
        }
        break;
      case PassButtonColor::NoMoves:
        if (prefs) face = prefs->NoMovesPassButtonColor;
        break;
      case PassButtonColor::HurryUp:
        if (prefs) face = prefs->HurryUpPassButtonColor;
        if (bar) {
          sprite = bar->BlackPassSprite;
          pressed = bar->BlackPassPressedSprite;
          swap = true;
        }
        break;
      case PassButtonColor::ForceMoveToNextState:
        if (prefs) face = prefs->ForceMoveToNextStateColor;
        break;
    }
    if (swap && bar && bar->PassTurnButton) {
      if (auto image = bar->PassTurnButton->gameObject().GetComponent<engine::Image>())
        image->SetSprite(sprite);
      engine::SpriteState states;
      states.pressedSprite = pressed;
      bar->PassTurnButton->SetSpriteState(states);
    }
    SceneVisibility::SetImageColor(ButtonImage, face);
    if (ButtonGlowImage) {
      ButtonGlowImage->gameObject().SetActive(pulse);
      // The glow's colour is left alone when it is hidden, since the next pulse sets it again.
      if (pulse) ButtonGlowImage->SetColor(face);
    }
  }
  if (Animator) Animator->SetBool(ANIMATION_KEY_PULSE, pulse);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::PhaseButton);
