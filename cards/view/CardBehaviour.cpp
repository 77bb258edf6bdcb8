/*
 * Runs the life of a reusable card object. Awake numbers, names and scales it, Initialize binds a
 * battle card through a weak reference, and Uninitialize clears the binding, glows, attachments
 * and effects for the next use. Moves go through Spring: on the way home the component is
 * disabled, and the arrival callback enables it, moves the root onto the visual part and gives the
 * input its role back. Flips run as a routine on Frame, with the current one held in _flipRoutine.
 */
#include "cards/view/CardBehaviour.h"

#include <algorithm>
#include <cmath>

#include "battle/board/SpringFollow.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/input/CardHover.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetCard.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/SwapModelFrame.h"
#include "common/Format.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {

int32_t CardBehaviour::_nextSerial = 1;

// Only looks at the number the next card object will get; Awake is what uses it up.
int32_t CardBehaviour::NextSerial() { return _nextSerial; }

void CardBehaviour::Awake() {
  // The number has to be set before ResetName, which writes it into the object's name.
  SerialNum = _nextSerial++;
  ResetName();
  transform().SetLocalScale(OriginalScale());
  if (!Spring) Spring = gameObject().GetComponent<SpringFollow>();
}

// The format places the second argument first: serial 7 gives "CardBehaviour 7".
void CardBehaviour::ResetName() { gameObject().SetName(Format("{1} {0}", SerialNum, ClassName())); }

const CardTweaker& CardBehaviour::Tweaker() const { return CardTweaker::Active(); }

engine::Vector3 CardBehaviour::OriginalScale() const { return engine::Vector3::one() * Tweaker().Scale; }

engine::Routine CardBehaviour::Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject>,
                                          std::string) {
  _card = card;
  _childVFXToUnparent.clear();
  UnparentAllVFX();
  co_return;
}

void CardBehaviour::Uninitialize() {
  if (Spring) Spring->StopAll();
  SetNotHovering();
  if (Frame) Frame->transform().SetLocalRotation(engine::Quaternion::identity());
  SetVisible(true);
  SetEnabled(true);
  if (_attachmentTransform) {
    // Counting down keeps the remaining indices valid whether a destroyed child leaves its parent
    // at once or later.
    for (int32_t i = _attachmentTransform->childCount() - 1; i >= 0; --i) {
      engine::Destroy(engine::Ref<engine::Object>(&_attachmentTransform->GetChild(i).gameObject()));
    }
  }
  if (_mulliganThresholdGlow) _mulliganThresholdGlow->gameObject().SetActive(false);
  if (_mulliganFullCardGlow) _mulliganFullCardGlow->gameObject().SetActive(false);
  if (VisualComponents) VisualComponents->transform().SetLocalScale(engine::Vector3::one());
  _card.reset();
  CardPresented = false;
  UnparentAllVFX();
}

void CardBehaviour::CopyFrom(const CardBehaviour& replacing) {
  engine::Transform& from = replacing.transform();
  // The parent comes first because the local rotation, position and scale copied below are
  // relative to it.
  transform().SetParent(from.parent(), false);
  transform().SetLocalRotation(from.localRotation());
  transform().SetLocalPosition(from.localPosition());
  transform().SetLocalScale(from.localScale());
  Hand = replacing.Hand;
}

void CardBehaviour::SetVisible(bool visible) {
  if (VisualComponents) VisualComponents->SetActive(visible);
}

void CardBehaviour::UnparentAllVFX() {
  // Each effect leaves the list before it is handled, so a second call finds nothing to do.
  // References whose effect is already gone are dropped.
  while (!_childVFXToUnparent.empty()) {
    engine::Ref<engine::ParticleSystem> effect = _childVFXToUnparent.back();
    _childVFXToUnparent.pop_back();
    if (!effect) continue;
    effect->transform().SetParent(nullptr, true);
    effect->Stop(true);
    Presentation::KillOnceDone(effect);
  }
}

void CardBehaviour::AddVFXToCard(engine::Ref<engine::ParticleSystem> effect) {
  if (effect) _childVFXToUnparent.push_back(std::move(effect));
}

void CardBehaviour::SetCardBackVisible(bool visible) {
  if (CardBack) CardBack->SetActive(visible);
}

bool CardBehaviour::SwitchCardFrame(bool forceFullArt, bool isInHand, bool isOverlayCard, bool showIfBlank) {
  return CardFrame ? CardFrame->SwitchCardFrame(forceFullArt, isInHand, isOverlayCard, showIfBlank) : false;
}

void CardBehaviour::SetHomePosition(engine::Vector3 position, engine::Quaternion rotation) {
  HomePosition = position;
  HomeRotation = rotation;
}

void CardBehaviour::SetCam(engine::Ref<engine::Camera> cam) {
  _cam = cam;
  if (Spring) Spring->Cam = std::move(cam);
}

void CardBehaviour::DisableInteraction() {
  if (InputBehaviour) InputBehaviour->Disable();
  SetEnabled(false);
}

void CardBehaviour::SetNotHovering() {
  if (Hover) Hover->ClearInspectState();
}

// False also when the bound card has expired or its player is not a ClientPlayer.
bool CardBehaviour::OwnerIsActivePlayer() const {
  std::shared_ptr<NetCard> card = ClientCard();
  const auto* player = card ? dynamic_cast<const ClientPlayer*>(card->Player()) : nullptr;
  return player && player->IsActivePlayer;
}

void CardBehaviour::ReturnToHomePosition(bool moveOverTime) {
  if (!moveOverTime || !Spring) {
    transform().SetPositionAndRotation(HomePosition, HomeRotation);
    return;
  }
  DisableInteraction();
  engine::Ref<CardBehaviour> self(this);
  // The callback holds a Ref instead of the bare pointer and tests it first, since the view may be
  // destroyed while the spring is still moving it.
  Spring->MoveTo(HomePosition, HomeRotation, false, false, [self] {
    if (!self) return;
    // A disabled behaviour runs no routines (its flips, a trick's turn):
    // the card takes its part again once home.
    self->SetEnabled(true);
    self->ResetCardTransform();
    if (self->InputBehaviour) self->InputBehaviour->BeInLocalPlayerHand(self->OwnerIsActivePlayer());
  });
}

void CardBehaviour::ResetCardTransform() {
  if (!VisualComponents) return;
  engine::Transform& visual = VisualComponents->transform();
  // The world pose is read before the root moves, because moving the root carries the visual part
  // along. With the root at x 0 and the visual part at local x 2, unrotated and unscaled, the root
  // goes to 2 and the visual part to local 0, so nothing shifts on screen.
  const engine::Vector3 at = visual.position();
  const engine::Quaternion turned = visual.rotation();
  transform().SetPositionAndRotation(at, turned);
  visual.SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
}

void CardBehaviour::ScaleCardOverDistance(float scale, engine::Vector3 position) {
  // The test compares the current x scale with the tuning's scale, not with the requested one. At
  // a tuned scale of 1, a card at 1 ignores the call while a card at 1.2 is scaled.
  if (std::abs(transform().localScale().x - Tweaker().Scale) < 1e-5f) return;
  if (Spring) Spring->ScaleOverDistance(transform(), engine::Vector3::one() * scale, position);
}

// Turning the threshold glow on turns the full card glow off; turning it off leaves the full card
// glow as it is.
void CardBehaviour::UpdateMulliganThresholdGlowEffect(bool activate) {
  if (activate && _mulliganFullCardGlow) _mulliganFullCardGlow->gameObject().SetActive(false);
  if (_mulliganThresholdGlow) _mulliganThresholdGlow->gameObject().SetActive(activate);
}

void CardBehaviour::ToggleMulliganFullCardGlow(bool activate) {
  if (_mulliganFullCardGlow) _mulliganFullCardGlow->gameObject().SetActive(activate);
}

void CardBehaviour::ScaleCard(float scale) { transform().SetLocalScale(engine::Vector3::one() * scale); }

// This y is a quaternion component, not an angle: it is 0 for no rotation and 1 for a half turn
// about the y axis.
bool CardBehaviour::IsFlipped() const { return Frame && Frame->transform().localRotation().y > 0.0f; }

void CardBehaviour::Flip() {
  // Two routines would both write the frame's rotation, so the old one stops first. The new flip
  // starts from the rotation the frame has at that moment.
  if (_flipRoutine) StopCoroutine(_flipRoutine);
  _flipRoutine = StartCoroutine(FlipCard());
}

engine::Routine CardBehaviour::FlipCard() {
  if (!Frame) co_return;
  const float startTime = engine::Time::time;
  const engine::Quaternion start = Frame->transform().localRotation();
  const engine::Quaternion end = start * engine::Quaternion::Euler(0, 180, 0);
  // Read once before the turn starts, because the rotation that IsFlipped looks at changes during
  // the loop.
  const bool showingBack = IsFlipped();
  bool backSwitched = false;
  const float duration = Tweaker().FlipCardTime;
  float progress = 0.0f;
  while (progress < 1.0f) {
    // With a duration of 0.4 seconds, 0.1 seconds after the start gives 0.25. A duration of zero
    // or less goes straight to 1, which avoids the division and ends the flip without waiting a
    // frame.
    progress = duration > 0.0f ? std::clamp((engine::Time::time - startTime) / duration, 0.0f, 1.0f) : 1.0f;
    // The back is switched a single time, part way through the turn, at the fraction the tuning
    // sets.
    if (!backSwitched && progress >= Tweaker().FlipPercentTurnOffCardBack) {
      backSwitched = true;
      SetCardBackVisible(!showingBack);
    }
    Frame->transform().SetLocalRotation(engine::Quaternion::Lerp(start, end, progress));
    if (progress < 1.0f) co_await engine::NextFrame();
  }
  // Sets the exact end rotation in place of the last interpolated one.
  Frame->transform().SetLocalRotation(end);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardBehaviour, engine::Behaviour);

ENGINE_TYPE_INSTANTIATE(Corvane::CardBehaviour);
