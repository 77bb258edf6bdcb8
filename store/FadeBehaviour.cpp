/*
 * Runs a notification's fade as a chain of coroutines: PerformFade shows the object and starts
 * FadeSequence, which awaits a fade in, an idle wait and a fade out before hiding the object.
 * _fading is set before the sequence starts and cleared at its end, so a second sequence can't
 * overlap the first. TimedNotifier drives the FadeBehaviour found on its own object.
 */
#include "store/FadeBehaviour.h"

#include <algorithm>

#include "common/AppUIPreferences.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::FadeBehaviour, engine::Behaviour);
ENGINE_TYPE(Corvane::TimedNotifier, engine::Behaviour);

namespace Corvane {

void FadeBehaviour::Start() {
  SetAlpha(0.0f);
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  gameObject().SetActive(false);
}

void FadeBehaviour::SetAlpha(float alpha) {
  for (engine::Graphic* g : {static_cast<engine::Graphic*>(_targetImage.get()),
                             static_cast<engine::Graphic*>(_targetText.get())}) {
    if (!g) continue;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
  }
}

void FadeBehaviour::PerformFade() {
  if (_fading) return;
  _fading = true;
  gameObject().SetActive(true);
  _fadeCoroutine = StartCoroutine(FadeSequence());
}

engine::Routine FadeBehaviour::FadeTo(float from, float to, float seconds) {
  for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime) {
    // Linear blend: fading from 1 to 0 over 0.5 s, t = 0.125 gives 1 - 0.25 = 0.75.
    SetAlpha(from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // The loop ends without drawing the last step, so the end value is set here; a zero interval
  // comes straight here and never divides.
  SetAlpha(to);
}

engine::Routine FadeBehaviour::FadeSequence() {
  const UIPreferences defaults;
  const UIPreferences& prefs = _uiPrefs ? *_uiPrefs : defaults;
  co_await FadeTo(0.0f, 1.0f, prefs.UINotificationFadeInInterval);
  co_await engine::Seconds{prefs.UINotificationIdleInterval};
  co_await FadeTo(1.0f, 0.0f, prefs.UINotificationFadeOutInterval);
  _fadeCoroutine = {};
  _fading = false;
  gameObject().SetActive(false);
}

void TimedNotifier::Awake() { _fadeBehaviourObject = gameObject().GetComponent<FadeBehaviour>(); }

void TimedNotifier::UpdateNotification() {
  // Counts even while a fade runs: the visible text then changes, but no new fade starts.
  ++_currentPackCount;
  if (!_fadeBehaviourObject) return;
  if (engine::Ref<engine::TextGraphic> text = _fadeBehaviourObject->GetFadeText())
    text->SetText(
        Format(Harrowfen::Localization::LocalizationSource::GetText(CongratsKey), _currentPackCount));
  _fadeBehaviourObject->PerformFade();
}

}  // namespace Corvane
