/*
 * Counts the number in a text down one step at a time. CountDownBy reads the start value from the
 * text and hands a target to SmoothCountTo, which waits, lowers _currentCount and rewrites the
 * text. TakePreferences fills _uiPrefs once its wait on the application is over, and the pace
 * follows from that.
 */
#include "ui/SmoothCounter.h"

#include <charconv>
#include <string>
#include <string_view>

#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::SmoothCounter, engine::Behaviour);

namespace Corvane {
namespace {

constexpr float kDefaultInterval = 0.05f;

// A decimal integer with optional surrounding white space and sign; 0 for anything else.
int32_t ParseCount(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars reads a minus sign but rejects a plus, so the plus goes first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, as in "12a", or a value outside 32 bits give 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void SmoothCounter::Awake() { _counterText = GetComponent<engine::TextGraphic>(); }

void SmoothCounter::OnEnable() {
  if (!_uiPrefs && !_takePreferences.running()) _takePreferences = StartCoroutine(TakePreferences());
}

engine::Routine SmoothCounter::TakePreferences() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _uiPrefs = AppUIPreferences();
}

engine::Routine SmoothCounter::SmoothCountTo(int32_t targetValue) {
  while (targetValue < _currentCount) {
    // Read again before each step, so preferences that arrive during a count set the pace from the
    // next wait on.
    co_await engine::Seconds{_uiPrefs ? _uiPrefs->UICounterUpdateInterval : kDefaultInterval};
    --_currentCount;
    if (_counterText) _counterText->SetText(std::to_string(_currentCount));
  }
}

engine::Routine SmoothCounter::CountDownBy(int32_t decrement) {
  if (!_counterText) co_return;
  _currentCount = ParseCount(_counterText->text());
  // In 64 bits, so no decrement wraps; a negative one only counts up, which
  // the counter never does.
  const int64_t target = static_cast<int64_t>(_currentCount) - decrement;
  // The target ends up between 0 and the count, so the cast loses nothing: 8 by 5 gives 3, while 3
  // by 5 leaves the text alone.
  if (_currentCount > 0 && _currentCount >= decrement && target <= _currentCount)
    co_await SmoothCountTo(static_cast<int32_t>(target));
}

}  // namespace Corvane
