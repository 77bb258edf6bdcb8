#pragma once

#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Corvane {

class UIPreferences;

// A side's deck tooltip: the cards left, in the warning colour when few
// remain, plus the counters some heroes add. Shown, it fades in, stays a
// while and fades out; requests before the first count are ignored.
// Main thread only; the fades run on the scaled game clock.
class DeckInspect : public engine::Behaviour {
 public:
  struct SpecialDeckInspectUI {
    engine::Ref<engine::GameObject> ParentObject;
    engine::Ref<engine::Text> Text;
  };

  // By hero card GUID.
  std::map<std::string, SpecialDeckInspectUI> _specialDeckInspectDictionary;
  engine::Ref<engine::GameObject> _deckInspectParent;
  engine::Ref<engine::Text> _deckCount;
  engine::Color _defaultColor{1, 1, 1, 1};
  engine::Color _warningColor{1, 0, 0, 1};
  engine::Ref<engine::CanvasGroup> _canvas;

  // A count below zero is shown as zero, with a warning.
  void UpdateDeckCount(int32_t count);
  void UpdateSpecialUICount(int32_t count, const std::string& wrGUID);
  void ShowDeckInspect(bool show);
  bool IsActive() const;
  bool Initialized() const { return _initialized; }

  // Whole numbers with at least two digits: 7 reads "07", -3 reads "-03".
  static std::string TwoDigits(int32_t count);
  // The tuning read here; the application's once it has started.
  static const UIPreferences& Prefs();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine StartUp();
  engine::Routine Fade(bool fadeIn);
  engine::Routine WaitAndHide();
  void StopRoutines();

  engine::RoutineHandle _timer;
  engine::RoutineHandle _fader;
  bool _initialized = false;
};

}  // namespace Corvane
