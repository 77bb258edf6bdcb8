/*
 * Keeps a trick's armed state and makes its glow, mana objects and symbol rotation follow it.
 * _isArmed changes only once a turn of the symbol has finished or is skipped, and UpdateCardGlow
 * then brings the visible objects in line. The present animation runs the symbol's turn and the
 * particle trail side by side and sends the card home after both. A turn update compares the
 * recorded turn with the current one to start the way back.
 */
#include "cards/view/TrickCard.h"

#include <algorithm>

#include "audio/AudioPlayer.h"
#include "battle/state/NetCard.h"
#include "cards/view/CardDesignProperties.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {

engine::Routine TrickCard::Initialize(std::shared_ptr<NetCard> card,
                                      engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
  // Reset before the base setup, so a glow update made during it already sees an unarmed trick.
  _isArmed = false;
  _turnArmed = -1;
  co_await CardDetail::Initialize(card, proxyTemplate, std::move(variant));
}

void TrickCard::ShowTrickObjects(bool armedShown) {
  if (_armedTrickGlow) _armedTrickGlow->SetActive(armedShown);
  if (_armedTrickMana) _armedTrickMana->SetActive(armedShown);
  if (_unarmedTrickMana) _unarmedTrickMana->SetActive(!armedShown);
}

void TrickCard::UpdateCardGlow() {
  auto card = ClientCard();
  // For a remote owner with a board view, DisableCardGlow picks the look itself and shows the
  // trick unarmed.
  if (card && BattleFacts && BattleFacts->OwnerHasBoardView(*card) && !BattleFacts->OwnerIsLocal(*card)) {
    DisableCardGlow();
    return;
  }
  bool armedShown = _isArmed;
  // A card dragged out of the hand loses the armed look for that time, while _isArmed stays set
  // and brings it back later.
  if (Hand) armedShown = _isArmed && !Hand->IsDraggingAndNotInHand(*this);
  ShowTrickObjects(armedShown);
  if (armedShown) {
    DisableCardGlow();
  } else {
    CardDetail::UpdateCardGlow();
  }
}

void TrickCard::DisableCardGlow() {
  bool armedShown = _isArmed;
  auto card = ClientCard();
  if (card && BattleFacts && BattleFacts->OwnerHasBoardView(*card))
    armedShown = _isArmed && BattleFacts->OwnerIsLocal(*card);
  CardDetail::DisableCardGlow();
  // Set after the base call, so switching off the ordinary glow leaves the armed glow of a local
  // trick on.
  ShowTrickObjects(armedShown);
}

void TrickCard::ApplyEffectsOnCard(EffectType effect) {
  CardDetail::ApplyEffectsOnCard(effect);
  // The base applies the effect first; the mana mesh of an armed trick is then set again with the
  // Armed state.
  if (_isArmed && _signatureElements.Mana) {
    CardDesignProperties::SetCardEffectsPropertyBlock(
        CardDesignProperties::CardMeshComponent::Mana, *_signatureElements.Mana, effect,
        CardDesignProperties::CardPawnPropertyState::Armed, _isLegendary);
  }
}

// Runs t upward to arm and downward to disarm over the same curve. With the defaults, t = 0.15 of
// 0.3 gives half of -90, so -45 degrees either way. A duration of zero skips the loop and changes
// the state at once.
engine::Routine TrickCard::RotateTrickSymbol(bool wantArm) {
  const float duration = iconAnimationDuration;
  float t = wantArm ? 0.0f : duration;
  while (wantArm ? t < duration : t > 0.0f) {
    t += (wantArm ? 1.0f : -1.0f) * engine::Time::deltaTime;
    if (_trickManaRoot && duration > 0.0f) {
      _trickManaRoot->SetLocalEulerAngles({0, 0, iconZRotation.Evaluate(t / duration) * rotationAmount});
    }
    co_await engine::NextFrame();
  }
  _isArmed = wantArm;
  UpdateCardGlow();
}

// Leaves _turnArmed as it was, so the next turn update compares against the turn recorded earlier,
// or -1 after Initialize.
void TrickCard::SetTrickStatusWithoutAnimation(bool wantArm) {
  if (_trickManaRoot) _trickManaRoot->SetLocalEulerAngles({0, 0, wantArm ? rotationAmount : 0.0f});
  _isArmed = wantArm;
  UpdateCardGlow();
}

void TrickCard::PlayerTurnUpdate(int32_t currentGameTurn) {
  // Any differing turn counts, not just a later one: armed in turn 4, an update for 4 does nothing
  // and one for 5 turns it back. An inactive card is passed over and stays armed until a later
  // update.
  if (_isArmed && currentGameTurn != _turnArmed && isActiveAndEnabled())
    StartCoroutine(RotateTrickSymbol(false));
}

namespace {

engine::Ref<engine::ParticleSystem> EffectAt(const engine::Ref<engine::ParticleSystem>& effect,
                                             engine::Vector3 at) {
  if (!effect) return {};
  // Created without a parent, so the effect stays in place when the card moves; it keeps the
  // template's rotation.
  engine::Ref<engine::ParticleSystem> made = engine::Instantiate(*effect, nullptr, false);
  if (made) made->transform().SetPositionAndRotation(at, effect->transform().rotation());
  return made;
}

void DestroyObject(const engine::Ref<engine::ParticleSystem>& effect, float delay = 0.0f) {
  if (effect) engine::Destroy(engine::Ref<engine::Object>(&effect->gameObject()), delay);
}

void Post(const std::string& event, const engine::Ref<engine::GameObject>& on) {
  if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>()) audio->PlaySound(event, on);
}

}  // namespace

engine::Routine TrickCard::PlayTrickParticleEffects(engine::Ref<engine::Transform> cardManaGem,
                                                    engine::Vector3 manaBarCenter, float duration,
                                                    std::string startAudioEvent, std::string endAudioEvent,
                                                    std::function<void()> setMana, bool cardToBarDirection) {
  // Without a gem both ends fall on the bar's centre, and the trail stays there.
  const engine::Vector3 gem0 = cardManaGem ? cardManaGem->position() : manaBarCenter;
  const engine::Vector3 start0 = cardToBarDirection ? gem0 : manaBarCenter;
  const engine::Vector3 end0 = cardToBarDirection ? manaBarCenter : gem0;
  engine::Ref<engine::ParticleSystem> first = EffectAt(startParticleEffect, start0);
  engine::Ref<engine::ParticleSystem> trail = EffectAt(trialParticleEffect, start0);
  engine::Ref<engine::ParticleSystem> last = EffectAt(endParticleEffect, end0);
  // The end effect is created early but silenced and cleared, so nothing of it shows before the
  // trail lands.
  if (last) last->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  engine::Ref<engine::GameObject> self(&gameObject());
  Post(startAudioEvent, self);
  float time = 0.0f;
  while (time < duration) {
    time += engine::Time::deltaTime;
    // The gem is read again each frame: the trail follows a moving card.
    const engine::Vector3 gem = cardManaGem ? cardManaGem->position() : gem0;
    const engine::Vector3 from = cardToBarDirection ? gem : manaBarCenter;
    const engine::Vector3 to = cardToBarDirection ? manaBarCenter : gem;
    // The last frame usually oversteps the duration; the clamp makes the trail end exactly on its
    // target. At 0.6 of 0.5 seconds t is 1, not 1.2.
    const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    if (trail) trail->transform().SetPosition(from + (to - from) * t);
    co_await engine::NextFrame();
  }
  DestroyObject(first);
  DestroyObject(trail);
  if (setMana) setMana();
  Post(endAudioEvent, self);
  if (last) {
    last->Play(true);
    DestroyObject(last, last->main().duration);
  }
}

engine::Routine TrickCard::AnimatePresentTrickEffects(bool wantArm, int32_t turnNumber,
                                                      engine::Vector3 manaBarCenter,
                                                      std::function<void()> setMana) {
  // Recorded before the first wait, so a turn update during the animation already compares with
  // this turn.
  _turnArmed = turnNumber;
  engine::RoutineHandle trail = StartCoroutine(PlayTrickParticleEffects(
      _trickManaRoot, manaBarCenter, particleTrailDuration,
      wantArm ? armedLaunchSoundEffect : disarmedLaunchSoundEffect,
      wantArm ? armedImpactSoundEffect : disarmedImpactSoundEffect, std::move(setMana), wantArm));
  co_await RotateTrickSymbol(wantArm);
  // With the defaults the turn and this pause take about 0.8 seconds against 0.5 for the trail, so
  // the wait below matters only for longer trails.
  co_await engine::Seconds{presentAfterAnimationDuration};
  // Going home turns the card's input off, which would stop a trail still
  // under way before it sets the mana: the card leaves once it has landed.
  while (trail && trail.running()) co_await engine::NextFrame();
  SwitchCardFrame(true, true, false, false);
  ReturnToHomePosition(true);
}

void TrickCard::Uninitialize() {
  // Read before the base call, which may change it; a card that was not initialised keeps its
  // trick objects untouched.
  const bool was = Initialized();
  CardDetail::Uninitialize();
  if (!was) return;
  _isArmed = false;
  DisableCardGlow();
  if (_trickManaRoot) _trickManaRoot->SetLocalEulerAngles(engine::Vector3::zero());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::TrickCard, Corvane::CardDetail);
