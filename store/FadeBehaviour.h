#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// A notification (an image and a text) that fades in, stays a moment and
// fades out, then hides its object; a call while a fade runs is ignored.
// The intervals are the UI preferences' (the application's when none is
// set). Main thread only.
class FadeBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _targetImage;
  engine::Ref<engine::TextGraphic> _targetText;
  engine::Ref<UIPreferences> _uiPrefs;

  void PerformFade();
  engine::Ref<engine::TextGraphic> GetFadeText() const { return _targetText; }
  bool Fading() const { return _fading; }

  BOOST_DESCRIBE_CLASS(FadeBehaviour, (engine::Behaviour), (_targetImage, _targetText, _uiPrefs), (), ())

 protected:
  void Start() override;

 private:
  engine::Routine FadeSequence();
  engine::Routine FadeTo(float from, float to, float seconds);
  void SetAlpha(float alpha);

  engine::RoutineHandle _fadeCoroutine;
  bool _fading = false;
};

// Counts the packs opened in a row and shows the count in the fading
// notification ("congrats" filled with the count).
class TimedNotifier : public engine::Behaviour {
 public:
  static constexpr const char* CongratsKey = "congrats";

  void UpdateNotification();
  int32_t CurrentCount() const { return _currentPackCount; }

  BOOST_DESCRIBE_CLASS(TimedNotifier, (engine::Behaviour), (), (), ())

 protected:
  void Awake() override;

 private:
  engine::Ref<FadeBehaviour> _fadeBehaviourObject;
  int32_t _currentPackCount = 0;
};

}  // namespace Corvane
