#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class BattleModeContext;
class CardDetail;
class ClientCard;
class InspectViewDialog;
class BBVariables;

// The battle's card inspector: it opens the inspect dialog for a battle
// object (one at a time; a new one closes the last) while inspecting is
// allowed, and keeps the process-wide map of replaced descriptions by living
// id (an empty text: the object lost its text). Inspecting starts forbidden.
//
// The in-hand inspect shows a hand card's tooltips (as its owner sees them)
// and its created-by line in a column beside the card. A column taller than
// the screen first shows its top, then scrolls back and forth between its
// top and its place beside the card (the inspect tuning's delays and time)
// until the in-hand inspect ends. One column at a time. Main thread only.
class CardInspect : public engine::Behaviour {
 public:
  // The replaced description of a battle object; null without one.
  static const std::string* ModifiedDescription(int32_t livingId);
  // Records a replaced description unless one is recorded already.
  static void AddModifiedDescription(int32_t livingId, std::string text);
  // Records a replaced description, replacing the one recorded (a granted
  // text that grows).
  static void SetModifiedDescription(int32_t livingId, std::string text);
  static void ClearModifiedDescriptions();
  // Forgets the object's replaced description, if any.
  static void ForgetModifiedDescription(int32_t livingId);

  int32_t InspectingLivingId() const { return _inspectingLivingId; }
  bool IsAllowed() const { return _isActive; }
  void SetCanShowInspect(bool allowed);
  void EnableInspect() { _isActive = true; }
  void DisableInspect();
  void HideAllTooltips();
  void CleanUpCardInspect();
  // False while the battle is still starting (its Init phase): then nothing
  // opens.
  bool BattleStarted = true;

  engine::Routine ShowInspect(std::shared_ptr<BattleModeContext> ctx);
  engine::Routine ShowInspect(std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer);
  engine::Ref<InspectViewDialog> OpenDialog() const { return _cardInspectView; }

  // The column's root (a rect transform on it gives its pivot and layout),
  // the created-by line's template, the battle's main camera and UI
  // canvas, and the optional markers of the screen's top and the column's
  // top-left corner: set in the battle scene.
  engine::Ref<engine::Transform> _tooltipRoot;
  engine::Ref<engine::GameObject> _createdByTemplate;
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::Transform> BattleCanvas;
  engine::Ref<engine::Transform> _topOfScreen, _lastTipPos;

  // The card's view (none: no created-by line) gives its created-by text.
  void InspectCardInHand(std::shared_ptr<ClientCard> clientCard, engine::Vector3 worldPosition,
                         engine::Ref<CardDetail> view);
  void CleanUpInHand();
  bool ColumnScrolling() const { return static_cast<bool>(_scrollCoroutine); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::map<int32_t, std::string>& Map();
  engine::Routine InHand(std::shared_ptr<ClientCard> clientCard, engine::Vector3 worldPosition,
                         engine::Ref<CardDetail> view);
  engine::Routine ScrollTooltip(engine::Vector3 start, float delta, float delayBefore, float delayAfter,
                                float time);
  engine::RoutineHandle _inHandCoroutine, _scrollCoroutine;
  engine::Ref<InspectViewDialog> _cardInspectView;
  int32_t _inspectingLivingId = -1;
  bool _isActive = false;
  bool _destroyed = false;
};

}  // namespace Corvane
