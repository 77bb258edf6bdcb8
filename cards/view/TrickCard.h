#pragma once

#include <boost/describe/class.hpp>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include "cards/view/CardDetail.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class ParticleSystem;
}

namespace Corvane {

// The face of a trick: unarmed or armed, with the mana symbol turned by
// rotationAmount degrees about z when armed. A trick armed in one turn turns
// back at the first update of any other turn; an opponent's trick never
// shows as armed. Initialize and Uninitialize leave it unarmed and unturned.
class TrickCard : public CardDetail {
 public:
  engine::Ref<engine::GameObject> _armedTrickGlow, _armedTrickMana, _unarmedTrickMana;
  engine::Ref<engine::Transform> _trickManaRoot;
  engine::AnimationCurve iconZRotation = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float iconAnimationDuration = 0.3f;
  float presentAfterAnimationDuration = 0.5f;
  float rotationAmount = -90.0f;
  // The particle trail between the mana symbol and the mana bar: its start,
  // trail and end effects (templates) and how long the trail travels.
  engine::Ref<engine::ParticleSystem> startParticleEffect, trialParticleEffect, endParticleEffect;
  float particleTrailDuration = 0.5f;
  // Sound events posted by name at the trail's start and end.
  std::string armedLaunchSoundEffect, armedImpactSoundEffect, disarmedLaunchSoundEffect,
      disarmedImpactSoundEffect;

  const char* ClassName() const override { return "TrickCard"; }
  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;
  void Uninitialize() override;
  void ApplyEffectsOnCard(EffectType effect) override;
  void UpdateCardGlow() override;
  void DisableCardGlow() override;

  bool IsArmed() const { return _isArmed; }
  int32_t TurnArmed() const { return _turnArmed; }
  void PlayerTurnUpdate(int32_t currentGameTurn);
  engine::Routine RotateTrickSymbol(bool wantArm);
  // A particle trail from the mana symbol to the mana bar (arming) or
  // back: the start sound, the trail travelling over the duration (it
  // follows the symbol while the card moves), then setMana, the end sound
  // and the end effect. The start and trail effects are gone at the end;
  // the end effect is destroyed after its duration.
  engine::Routine PlayTrickParticleEffects(engine::Ref<engine::Transform> cardManaGem,
                                           engine::Vector3 manaBarCenter, float duration,
                                           std::string startAudioEvent, std::string endAudioEvent,
                                           std::function<void()> setMana, bool cardToBarDirection);
  // The trail starts with the sounds of arming or disarming; the armed look
  // appears when the symbol has turned; then, once the trail has landed,
  // the card goes back to its place in the hand by its spring, full art.
  engine::Routine AnimatePresentTrickEffects(bool wantArm, int32_t turnNumber,
                                             engine::Vector3 manaBarCenter = {},
                                             std::function<void()> setMana = {});
  void SetTrickStatusWithoutAnimation(bool wantArm);

 private:
  void ShowTrickObjects(bool armedShown);
  bool _isArmed = false;
  int32_t _turnArmed = -1;

 public:
  BOOST_DESCRIBE_CLASS(TrickCard, (CardDetail),
                       (_armedTrickGlow, _armedTrickMana, _unarmedTrickMana, _trickManaRoot, iconZRotation,
                        iconAnimationDuration, presentAfterAnimationDuration, rotationAmount,
                        startParticleEffect, trialParticleEffect, endParticleEffect, particleTrailDuration,
                        armedLaunchSoundEffect, armedImpactSoundEffect, disarmedLaunchSoundEffect,
                        disarmedImpactSoundEffect),
                       (), ())
};

}  // namespace Corvane
