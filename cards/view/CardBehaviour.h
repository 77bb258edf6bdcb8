#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/view/SwapModelFrame.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

class CardBehaviour;
class CardHover;
class CardInputBehaviour;
class NetCard;
class SpringFollow;
class SwapModelFrame;
struct CardTweaker;

// What a card view asks of the hand that holds it.
class ICardHand {
 public:
  virtual ~ICardHand() = default;
  // The card is being dragged and has left the hand.
  virtual bool IsDraggingAndNotInHand(const CardBehaviour& card) const = 0;
};

// The card object: the 3D card in the hand, in rows, overlays and menus.
// It carries a serial number from a process-wide counter (the first card
// object is 1) and is named after its class and that number. A battle card
// is bound by Initialize and unbound by Uninitialize when the view goes back
// to its pool; the card owns the view, the view only refers back to it.
// Main thread only.
class CardBehaviour : public engine::Behaviour {
 public:
  int32_t SerialNum = 0;
  engine::Ref<engine::GameObject> Frame;
  engine::Ref<engine::GameObject> Shadow;
  std::vector<engine::Ref<engine::MeshRenderer>> CardMeshs;
  engine::Ref<engine::Transform> _attachmentTransform;
  engine::Ref<SwapModelFrame> CardFrame;
  // The hand holding the card, if any (not owned).
  ICardHand* Hand = nullptr;
  bool CardPresented = false;
  engine::Ref<engine::GameObject> VisualComponents;
  engine::Ref<engine::GameObject> CardBack;
  engine::Ref<engine::MeshRenderer> _mulliganThresholdGlow, _mulliganFullCardGlow;
  engine::Vector3 HomePosition;
  engine::Quaternion HomeRotation;
  // The damped-spring mover of the card (a part of its template), found
  // on the card's object at creation when not set.
  engine::Ref<SpringFollow> Spring;
  // The card's input roles and hover in the battle (not owned); none in menus.
  CardInputBehaviour* InputBehaviour = nullptr;
  CardHover* Hover = nullptr;

  // The class name the object is named after ("CreatureCard").
  virtual const char* ClassName() const { return "CardBehaviour"; }
  // Renames the object "<class> <serial>".
  void ResetName();
  static int32_t NextSerial();

  std::shared_ptr<NetCard> ClientCard() const { return _card.lock(); }
  // The camera that views the card; the spring mover's too.
  engine::Ref<engine::Camera> Cam() const { return _cam; }
  void SetCam(engine::Ref<engine::Camera> cam);
  engine::Vector3 OriginalScale() const;
  const CardTweaker& Tweaker() const;

  virtual engine::Routine Initialize(std::shared_ptr<NetCard> card,
                                     engine::Ref<engine::GameObject> proxyTemplate, std::string variant);
  virtual void Uninitialize();
  virtual void CopyFrom(const CardBehaviour& replacing);
  virtual void SetVisible(bool visible);

  void UnparentAllVFX();
  void AddVFXToCard(engine::Ref<engine::ParticleSystem> effect);
  std::size_t VFXCount() const { return _childVFXToUnparent.size(); }
  void SetCardBackVisible(bool visible);
  // Turns the card's input off and this component with it.
  void DisableInteraction();
  // Clears the hover's inspect state.
  void SetNotHovering();
  // False when the card has no frame switcher.
  bool SwitchCardFrame(bool forceFullArt, bool isInHand, bool isOverlayCard, bool showIfBlank);
  void SetHomePosition(engine::Vector3 position, engine::Quaternion rotation);
  // Over time: input off, the spring carries the card home; there the
  // root takes the visual part's pose, the component is enabled again and
  // the input is that of a card in the local player's hand (drag on during
  // its owner's turn). Otherwise
  // the card is placed at home at once.
  void ReturnToHomePosition(bool moveOverTime = false);
  // The root moves to where its visual part is; the visual part is zeroed.
  void ResetCardTransform();
  // Scales over the distance to the position, unless the card already has
  // the tuning's scale.
  void ScaleCardOverDistance(float scale, engine::Vector3 position);
  void UpdateMulliganThresholdGlowEffect(bool activate);
  void ToggleMulliganFullCardGlow(bool activate);
  void ScaleCard(float scale);

  // Face down when the frame's rotation has a positive y.
  bool IsFlipped() const;
  // Stops a flip in progress and turns the frame another 180 degrees.
  void Flip();
  engine::Routine FlipCard();

 protected:
  void Awake() override;
  // Whether the bound card's player is the active player.
  bool OwnerIsActivePlayer() const;
  void BindCard(std::shared_ptr<NetCard> card) { _card = card; }

 private:
  static int32_t _nextSerial;
  std::weak_ptr<NetCard> _card;
  std::vector<engine::Ref<engine::ParticleSystem>> _childVFXToUnparent;
  engine::RoutineHandle _flipRoutine;
  engine::Ref<engine::Camera> _cam;

 public:
  BOOST_DESCRIBE_CLASS(CardBehaviour, (engine::Behaviour),
                       (Frame, Shadow, CardMeshs, _attachmentTransform, CardFrame, VisualComponents, CardBack,
                        _mulliganThresholdGlow, _mulliganFullCardGlow),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::CardBehaviour);
