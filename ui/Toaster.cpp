/*
 * Queues messages and shows them one by one, sliding each in from a screen edge and out again.
 * Creating a toast copies the template, deactivates the copy and queues it; if no display routine
 * is running, one starts. That routine activates a toast, starts its slide and polls the
 * on-display flag each frame. The end of the retract clears the flag, after which the toast is
 * destroyed and the next one taken.
 */
#include "ui/Toaster.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Toast, engine::Behaviour);
ENGINE_TYPE(Toaster, engine::Behaviour);

// ---- toast ----

engine::Routine Toastable::Prepare(bool /*hideCloseButton*/) { co_return; }

// Smoothstep eases both ends: 0.125 s into a 0.5 s slide t is 0.25 and s is 0.0625 * 2.5 = 0.156.
// A time of zero or less goes straight to the end and returns false.
bool Toastable::Lerp(float time) {
  const float t = time <= 0.0f ? 1.0f : std::clamp((engine::Time::time - _startTime) / time, 0.0f, 1.0f);
  const float s = t * t * (3.0f - 2.0f * t);
  if (_rect) _rect->SetAnchoredPosition(_startPos + (_endPos - _startPos) * s);
  return t < 1.0f;
}

engine::Routine Toastable::StartToast() {
  _rect = GetComponent<engine::RectTransform>();
  if (!_rect) co_return;
  _yMoveDist = _rect->rect().height * transform().localScale().y * Info.ExtendMultiplier;
  _isOnDisplay = true;
  const float edge = Info.FromBottom ? 0.0f : 1.0f;
  const float outward = Info.FromBottom ? -1.0f : 1.0f;
  _rect->SetAnchorMin({0.5f, edge});
  _rect->SetAnchorMax({0.5f, edge});
  // A toast 100 high at scale 1 moves from y 50 to -50 at the top edge, and from -50 to 50 at the
  // bottom.
  _startPos = {0.0f, outward * _yMoveDist * 0.5f};
  _endPos = {0.0f, _startPos.y - outward * _yMoveDist};
  _startTime = engine::Time::time;
  while (Lerp(Info.PopOutTime)) co_await engine::NextFrame{};
  co_await engine::Seconds{Info.DisplayTime};
  StartCoroutine(Retract(Info.PopOutTime));
}

void Toastable::SetReversePath() {
  const float outward = Info.FromBottom ? -1.0f : 1.0f;
  // Starting from the current position avoids a jump when the toast is hidden in mid-slide.
  _startPos = _rect ? _rect->anchoredPosition() : engine::Vector2{};
  _endPos = {_startPos.x, _startPos.y + outward * _yMoveDist};
  _startTime = engine::Time::time;
}

engine::Routine Toastable::Retract(float time) {
  SetReversePath();
  while (Lerp(time)) co_await engine::NextFrame{};
  EndToast();
}

engine::Routine Toastable::HideToast() {
  if (!_isOnDisplay) co_return;
  // Ends the pop-out, the wait or a running retract, so that only the new slide moves the toast.
  StopAllCoroutines();
  engine::RoutineHandle slide = StartCoroutine(Retract(Info.PopOutTime * 0.5f));
  co_await slide;
}

void Toast::InitAndStartToast() {
  if (_toastText) {
    _toastText->SetText(ToastMessage.Message);
    _toastText->SetColor(ToastMessage.TextColor);
  }
  if (_toastIcon) _toastIcon->SetSprite(ToastMessage.Icon);
  if (_toastBackground) _toastBackground->SetSprite(ToastMessage.Background ? ToastMessage.Background : _defaultSprite);
  const bool iconShown = _toastIcon && _toastIcon->sprite();
  const TextBounds& b = iconShown ? _iconBounds : _noIconBounds;
  if (_toastTextRect) {
    _toastTextRect->SetOffsetMin({static_cast<float>(b.Left), static_cast<float>(b.Bottom)});
    _toastTextRect->SetOffsetMax({static_cast<float>(-b.Right), static_cast<float>(-b.Top)});
  }
  // Must come before StartToast, which reads Info and the scale; values put in Info earlier are
  // lost.
  Info = DisplayInfo{};
  transform().SetLocalScale(engine::Vector3::one());
  StartCoroutine(StartToast());
}

// ---- toaster ----

void Toaster::CreateToast(const ::ToastMessage& message) {
  if (!_toast) {
    Tolvar::Log::Error("Toaster", "The toaster has no toast template; the toast \"" +
                                      message.Message.substr(0, 80) + "\" is not shown");
    return;
  }
  engine::Ref<Toast> copy = CreateToast(*_toast);
  if (copy) copy->ToastMessage = message;
}

void Toaster::DebugCreateToast() { CreateToast(::ToastMessage{"This is a test toast.", {}, {}, {1, 1, 1, 1}}); }

void Toaster::Enqueue(Toastable& toast) {
  toast.gameObject().SetActive(false);
  _queue.emplace_back(&toast);
  if (!_displayRoutine.running()) _displayRoutine = StartCoroutine(Display());
}

engine::Ref<Toastable> Toaster::Next() {
  while (!_queue.empty()) {
    engine::Ref<Toastable> t = _queue.front();
    _queue.pop_front();
    if (t) return t;
  }
  return {};
}

engine::Routine Toaster::Display() {
  // Enqueue can start this routine before CreateToast has filled in the message; waiting a frame
  // lets it finish.
  co_await engine::NextFrame{};
  _displayToast = Next();
  while (_displayToast) {
    engine::Ref<Toastable> toast = _displayToast;
    toast->Canvas = _toasterCanvas;
    toast->gameObject().SetActive(true);
    co_await toast->Prepare(true);
    // StartToast raises the flag before its first wait, so the loop below sees it. Without a
    // RectTransform the flag stays false and the toast is removed at once.
    if (toast) toast->InitAndStartToast();
    while (toast && toast->IsOnDisplay()) co_await engine::NextFrame{};
    if (toast) engine::Destroy(engine::Ref<engine::Object>(&toast->gameObject()));
    // Taken before the pause, so ToastDisplay already gives the next toast while that is still
    // inactive.
    _displayToast = Next();
    co_await engine::Seconds{_timeBetweenToasts};
    // One queued during the pause is shown by this same run.
    if (!_displayToast) _displayToast = Next();
  }
  _displayRoutine = {};
}
