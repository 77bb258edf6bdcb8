#pragma once

#include <deque>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Instantiate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
class Sprite;
}

// Base of every toast: slides in from the top (or bottom) edge, stays, and
// slides out again, on game time. Main thread only.
class Toastable : public engine::Behaviour {
 public:
  struct DisplayInfo {
    float PopOutTime = 0.5f;
    float DisplayTime = 3.0f;
    float RetractTime = 0.2f;
    float ExtendMultiplier = 1.0f;
    bool FromBottom = false;
  };

  DisplayInfo Info;
  engine::Ref<engine::Canvas> Canvas;
  bool IsOnDisplay() const { return _isOnDisplay; }

  virtual engine::Routine Prepare(bool hideCloseButton);
  virtual void InitAndStartToast() = 0;

  // Slide in, wait, then slide out (as a routine of its own).
  engine::Routine StartToast();
  // Slides out early in half the pop-out time. Its slide runs on the toast;
  // run this routine on another host (the toaster) or await it.
  engine::Routine HideToast();
  engine::Routine Retract(float time);
  void SetReversePath();
  // Places the toast at the slide's fraction for now; true while below 1.
  bool Lerp(float time);
  void EndToast() { _isOnDisplay = false; }

 protected:
  engine::Ref<engine::RectTransform> _rect;
  engine::Vector2 _startPos{}, _endPos{};
  float _yMoveDist = 0.0f;
  float _startTime = 0.0f;

 private:
  bool _isOnDisplay = false;

  BOOST_DESCRIBE_CLASS(Toastable, (engine::Behaviour), (), (), ())
};

// What a text toast shows.
struct ToastMessage {
  std::string Message;
  engine::Ref<engine::Sprite> Icon;
  engine::Ref<engine::Sprite> Background;
  engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The text toast.
class Toast : public Toastable {
 public:
  struct TextBounds {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  ::ToastMessage ToastMessage;
  engine::Ref<engine::Image> _toastBackground, _toastIcon;
  engine::Ref<engine::TextGraphic> _toastText;
  TextBounds _noIconBounds, _iconBounds;
  engine::Ref<engine::Sprite> _defaultSprite;
  engine::Ref<engine::RectTransform> _toastTextRect;

  void InitAndStartToast() override;

  BOOST_DESCRIBE_CLASS(Toast, (Toastable), (), (),
                       (_toastBackground, _toastIcon, _toastText, _noIconBounds, _iconBounds, _defaultSprite,
                        _toastTextRect))
};

BOOST_DESCRIBE_STRUCT(Toast::TextBounds, (), (Left, Top, Right, Bottom))

// Shows queued toasts one at a time, in the order they were asked for, with
// _timeBetweenToasts between them.
class Toaster : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> _toasterCanvas;
  engine::Ref<Toast> _toast;
  float _timeBetweenToasts = 0.0f;

  void CreateToast(const ToastMessage& message);
  // Queues a copy of `toastable` and returns it for the caller to fill.
  template <class T>
  engine::Ref<T> CreateToast(const T& toastable) {
    engine::Ref<T> copy = engine::Instantiate(toastable, _toasterCanvas ? &_toasterCanvas->transform() : &transform());
    if (copy) Enqueue(*copy);
    return copy;
  }
  void DebugCreateToast();

  bool IsDisplayingToast() const { return _displayRoutine.running(); }
  engine::Ref<Toastable> ToastDisplay() const { return _displayToast; }

 private:
  void Enqueue(Toastable& toast);
  engine::Routine Display();
  engine::Ref<Toastable> Next();

  std::deque<engine::Ref<Toastable>> _queue;
  engine::Ref<Toastable> _displayToast;
  engine::RoutineHandle _displayRoutine;

  BOOST_DESCRIBE_CLASS(Toaster, (engine::Behaviour), (), (), (_toasterCanvas, _toast, _timeBetweenToasts))
};
