#pragma once

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include "cards/view/CardDetail.h"
#include "engine/math/AnimationCurve.h"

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
  // The armed look appears when the symbol has turned; then the card goes
  // back to its place in the hand, full art.
  engine::Routine AnimatePresentTrickEffects(bool wantArm, int32_t turnNumber);
  void SetTrickStatusWithoutAnimation(bool wantArm);

 private:
  void ShowTrickObjects(bool armedShown);
  bool _isArmed = false;
  int32_t _turnArmed = -1;

 public:
  BOOST_DESCRIBE_CLASS(TrickCard, (CardDetail),
                       (_armedTrickGlow, _armedTrickMana, _unarmedTrickMana, _trickManaRoot, iconZRotation,
                        iconAnimationDuration, presentAfterAnimationDuration, rotationAmount),
                       (), ())
};

}  // namespace Corvane
