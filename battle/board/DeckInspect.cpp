/*
 * Drives a tooltip panel with two coroutines: _fader moves the canvas alpha, and _timer waits and
 * then starts the fade out. Each accepted show or hide request stops both first, so a timer left
 * from an earlier request can't close a panel just reopened. UpdateDeckCount has to run once
 * before that, because it sets the flag that ShowDeckInspect, Fade and WaitAndHide test.
 */
#include "battle/board/DeckInspect.h"

#include <cstdlib>
#include <string>

#include "common/App.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/UIPreferences.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

const UIPreferences& DeckInspect::Prefs() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
    if (engine::Ref<UIPreferences> prefs = app->Preferences->GetPreference<UIPreferences>()) return *prefs;
  // A board without the application (a headless battle) reads the defaults,
  // made anew on each engine: the one of an earlier engine is gone with it.
  static engine::Ref<UIPreferences> defaults;
  if (!defaults) defaults = engine::DataAsset::CreateInstance<UIPreferences>();
  return *defaults;
}

std::string DeckInspect::TwoDigits(int32_t count) {
  // Widened to 64 bits before abs, since the magnitude of the lowest int32_t doesn't fit in 32
  // bits. The sign goes on last, after the padding: -3 becomes "3", "03", then "-03".
  std::string digits = std::to_string(std::abs(static_cast<int64_t>(count)));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return count < 0 ? "-" + digits : digits;
}

void DeckInspect::Start() {
  if (_deckInspectParent) _deckInspectParent->SetActive(false);
  StartCoroutine(StartUp());
}

engine::Routine DeckInspect::StartUp() {
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
}

void DeckInspect::OnDisable() { StopRoutines(); }

void DeckInspect::StopRoutines() {
  if (_timer) StopCoroutine(_timer);
  if (_fader) StopCoroutine(_fader);
  _timer = {};
  _fader = {};
}

void DeckInspect::UpdateDeckCount(int32_t count) {
  if (count < 0) {
    Tolvar::Log::Warn("DeckInspect", "A deck count of " + std::to_string(count) + " is shown as 0");
    count = 0;
  }
  // Set even when there is no text object, so a tooltip without a counter can still be shown.
  _initialized = true;
  if (!_deckCount) return;
  // A count equal to LowCardWarningCount already takes the warning colour.
  _deckCount->SetColor(count > Prefs().LowCardWarningCount ? _defaultColor : _warningColor);
  _deckCount->SetText(TwoDigits(count));
}

void DeckInspect::UpdateSpecialUICount(int32_t count, const std::string& wrGUID) {
  // Looked up with find, as operator[] would add an empty entry for an unknown GUID.
  auto it = _specialDeckInspectDictionary.find(wrGUID);
  if (it == _specialDeckInspectDictionary.end()) return;
  if (engine::GameObject* parent = it->second.ParentObject.get()) parent->SetActive(count >= 1);
  if (count >= 1 && it->second.Text) it->second.Text->SetText(TwoDigits(count));
}

bool DeckInspect::IsActive() const { return _deckInspectParent && _deckInspectParent->activeSelf(); }

void DeckInspect::ShowDeckInspect(bool show) {
  if (!_initialized || !isActiveAndEnabled()) return;
  StopRoutines();
  if (show) {
    _fader = StartCoroutine(Fade(true));
    // Started together with the fade in, so the dismiss time includes that fade.
    _timer = StartCoroutine(WaitAndHide());
  } else if (IsActive()) {
    _fader = StartCoroutine(Fade(false));
  }
}

engine::Routine DeckInspect::Fade(bool fadeIn) {
  if (!_initialized) co_return;
  const UIPreferences& prefs = Prefs();
  // Starting from the present alpha lets a fade that interrupts another carry on without a jump.
  const float start = _canvas ? _canvas->alpha() : 0.0f;
  const float target = fadeIn ? 1.0f : 0.0f;
  const float duration = fadeIn ? prefs.InspectFadeTime : prefs.InspectFadeOutTime;
  if (fadeIn && _deckInspectParent) _deckInspectParent->SetActive(true);
  const float startTime = engine::Time::time;
  // A duration of zero skips the loop, and with it the division, and goes straight to the target.
  while (engine::Time::time - startTime <= duration && duration > 0.0f) {
    if (_canvas)
      _canvas->SetAlpha(engine::Mathf::Lerp(start, target, (engine::Time::time - startTime) / duration));
    co_await engine::NextFrame{};
  }
  // The last pass in the loop can fall short of the target, so it is set exactly here.
  if (_canvas) _canvas->SetAlpha(target);
  if (!fadeIn && _deckInspectParent) _deckInspectParent->SetActive(false);
}

engine::Routine DeckInspect::WaitAndHide() {
  if (!_initialized) co_return;
  co_await engine::Seconds{Prefs().TimeToDismissDeckInspect};
  // StopRoutines is not called here, as it would also stop this coroutine through _timer.
  if (_fader) StopCoroutine(_fader);
  _fader = StartCoroutine(Fade(false));
  _timer = {};
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::DeckInspect, engine::Behaviour);
