/*
 * Fades the next-request button in and out and passes its click on to the chat. Show and Hide
 * switch input at once and leave the alpha to a coroutine, which StartFade replaces when the
 * direction changes. The routine handle and the direction flag together decide whether a call
 * starts a fade or returns early.
 */
#include "social/screens/TeamsNextRequestWidget.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsWidgets.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsNextRequestWidget, engine::Behaviour);

namespace Corvane::UI::Teams {

void TeamsNextRequestWidget::OnNextRequest() {
  if (_chatMenu) _chatMenu->OnScrollToNextRequest();
}

void TeamsNextRequestWidget::Awake() {
  if (_button) _button->onClick.AddListener(this, &TeamsNextRequestWidget::OnNextRequest);
  if (!_canvas) return;
  _canvas->SetAlpha(0);
  _canvas->SetBlocksRaycasts(false);
  _canvas->SetInteractable(false);
}

// The badge is set before the early return, so its count stays current during a fade in. Once that
// fade has ended, another Show gets past the check and refreshes the graphics, while Fade returns
// at once at alpha 1.
void TeamsNextRequestWidget::Show(int32_t requestCount, bool isDuelRequest) {
  const bool badge = requestCount >= 2;
  if (badge && _requestCount) _requestCount->SetText(std::to_string(requestCount));
  TeamsWidgets::Show(_requestCountBadge, badge);
  TeamsWidgets::Show(_requestBadgeVfx, badge);
  if (Fading() && _currentlyFadingIn) return;
  StartFade(true);
  TeamsWidgets::Show(_duelRequestGraphic, isDuelRequest);
  TeamsWidgets::Show(_otherRequestGraphic, !isDuelRequest);
  if (_canvas) {
    _canvas->SetBlocksRaycasts(true);
    _canvas->SetInteractable(true);
  }
}

void TeamsNextRequestWidget::Hide() {
  if (Fading() && !_currentlyFadingIn) return;
  StartFade(false);
  if (_canvas) {
    _canvas->SetBlocksRaycasts(false);
    _canvas->SetInteractable(false);
  }
}

void TeamsNextRequestWidget::StartFade(bool fadeIn) {
  // Two running fades would both write the alpha, so the old one stops first.
  if (Fading()) StopCoroutine(_fadeRoutine);
  _currentlyFadingIn = fadeIn;
  if (isActiveAndEnabled()) _fadeRoutine = StartCoroutine(Fade(fadeIn));
}

engine::Routine TeamsNextRequestWidget::Fade(bool fadeIn) {
  if (!_canvas) co_return;
  const float target = fadeIn ? 1.0f : 0.0f;
  const float start = _canvas->alpha();
  if (start == target) co_return;
  // Hiding from alpha 0.4 with 0.25 s for the whole way takes 0.1 s.
  const float length = _fadeAnimationTime * (fadeIn ? 1.0f - start : start);
  const double began = engine::Time::realtimeSinceStartup();
  while (true) {
    // A length of zero or less ends the fade at once and avoids the division.
    const auto t =
        length <= 0 ? 1.0f : static_cast<float>((engine::Time::realtimeSinceStartup() - began) / length);
    if (t >= 1.0f) break;
    _canvas->SetAlpha(start + (target - start) * std::max(t, 0.0f));
    co_await engine::NextFrame{};
  }
  _canvas->SetAlpha(target);
  if (!fadeIn) TeamsWidgets::Show(_requestBadgeVfx, false);
}

}  // namespace Corvane::UI::Teams
