#include "cards/view/TrickCard.h"

#include "battle/state/NetCard.h"
#include "cards/view/CardDesignProperties.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {

engine::Routine TrickCard::Initialize(std::shared_ptr<NetCard> card,
                                      engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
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
  if (card && BattleFacts && BattleFacts->OwnerHasBoardView(*card) && !BattleFacts->OwnerIsLocal(*card)) {
    DisableCardGlow();
    return;
  }
  bool armedShown = _isArmed;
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
  ShowTrickObjects(armedShown);
}

void TrickCard::ApplyEffectsOnCard(EffectType effect) {
  CardDetail::ApplyEffectsOnCard(effect);
  if (_isArmed && _signatureElements.Mana) {
    CardDesignProperties::SetCardEffectsPropertyBlock(
        CardDesignProperties::CardMeshComponent::Mana, *_signatureElements.Mana, effect,
        CardDesignProperties::CardPawnPropertyState::Armed, _isLegendary);
  }
}

engine::Routine TrickCard::RotateTrickSymbol(bool wantArm) {
  const float duration = iconAnimationDuration;
  float t = wantArm ? 0.0f : duration;
  auto running = [&] { return wantArm ? t < duration : t > 0.0f; };
  while (running()) {
    t += (wantArm ? 1.0f : -1.0f) * engine::Time::deltaTime;
    if (_trickManaRoot && duration > 0.0f) {
      _trickManaRoot->SetLocalEulerAngles({0, 0, iconZRotation.Evaluate(t / duration) * rotationAmount});
    }
    co_await engine::NextFrame();
  }
  _isArmed = wantArm;
  UpdateCardGlow();
}

void TrickCard::SetTrickStatusWithoutAnimation(bool wantArm) {
  if (_trickManaRoot) _trickManaRoot->SetLocalEulerAngles({0, 0, wantArm ? rotationAmount : 0.0f});
  _isArmed = wantArm;
  UpdateCardGlow();
}

void TrickCard::PlayerTurnUpdate(int32_t currentGameTurn) {
  if (_isArmed && currentGameTurn != _turnArmed && isActiveAndEnabled())
    StartCoroutine(RotateTrickSymbol(false));
}

engine::Routine TrickCard::AnimatePresentTrickEffects(bool wantArm, int32_t turnNumber) {
  _turnArmed = turnNumber;
  co_await RotateTrickSymbol(wantArm);
  co_await engine::Seconds{presentAfterAnimationDuration};
  SwitchCardFrame(true, true, false, false);
  ReturnToHomePosition();
}

void TrickCard::Uninitialize() {
  const bool was = Initialized();
  CardDetail::Uninitialize();
  if (!was) return;
  _isArmed = false;
  DisableCardGlow();
  if (_trickManaRoot) _trickManaRoot->SetLocalEulerAngles(engine::Vector3::zero());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::TrickCard, Corvane::CardDetail);
