#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class BattleModeContext;
class InspectViewDialog;
class BBVariables;

// The battle's card inspector: it opens the inspect dialog for a battle
// object (one at a time; a new one closes the last) while inspecting is
// allowed, and keeps the process-wide map of replaced descriptions by living
// id (an empty text: the object lost its text). Inspecting starts forbidden.
// Main thread only.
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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::map<int32_t, std::string>& Map();
  engine::Ref<InspectViewDialog> _cardInspectView;
  int32_t _inspectingLivingId = -1;
  bool _isActive = false;
  bool _destroyed = false;
};

}  // namespace Corvane
