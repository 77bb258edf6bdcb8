#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Sprite;
}

// The application's dialog stack (none before the application is up).
engine::Ref<Tolvar::DialogStack> AppDialogStack();
// The application's dialog stack; logs an error naming `what` when there is none.
engine::Ref<Tolvar::DialogStack> AppDialogStackFor(const std::string& what);

// Shows a copy of `dialogTemplate` on the application's dialog stack; none
// (and an error line) without a stack.
template <class T>
engine::Ref<T> ShowOnAppStack(const T& dialogTemplate, bool showBackground) {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStackFor(dialogTemplate.name());
  return stack ? stack->ShowDialog(dialogTemplate, showBackground) : engine::Ref<T>();
}

// One spinner shared by many handles: the first Show puts the wait dialog on
// the stack, later ones only add a handle; the spinner closes when the last
// handle is released. Each handle releases its share once, however often it
// is dismissed, so a double release never closes another handle's spinner.
// A handle not released within its time-out (10 s by default) is closed and
// its work stopped. Main thread only.
class WaitDialog : public CanvasDialog {
 public:
  engine::Ref<engine::GameObject> _errorPane;
  engine::Ref<engine::TextGraphic> _errorPaneDebugText;
  float _waitTimeout = 10.0f;
  bool _verbose = false;

  bool IsOverlay() const override { return true; }

  // On the template: a handle on the one wait dialog; none without a dialog stack.
  engine::Ref<WaitDialog> Show() const;
  // On the template: a placeholder handle under `target` that shows nothing.
  engine::Ref<WaitDialog> AllocHidden(engine::GameObject& target) const;
  // On the template: Show() while the target's screen is visible, else a
  // placeholder under it, so that nothing shows over another screen.
  engine::Ref<WaitDialog> ShowIfVisible(engine::GameObject& target) const;
  // Runs `routine` under this handle and releases the handle when it ends.
  void StartWait(engine::Routine routine);
  void CancelWait();
  void OnCompleted();
  void Dismiss() override;
  static void SetDebugStatusInfo(const engine::Ref<WaitDialog>& dialog, std::string text);

  static engine::Ref<WaitDialog> Master() { return _master; }
  static int32_t RefCount() { return _refCount; }
  static float LastClosedTime() { return _lastClosedTime; }
  static bool IsVerbose() { return _isVerbose; }

 protected:
  void Update() override;

 private:
  engine::Routine Work(engine::Routine routine);
  // The main wait dialog leaves the stack.
  void CloseSpinner();

  float _timeoutTimer = 0.0f;
  engine::RoutineHandle _workRoutine;
  bool _opened = false;
  bool _isStandin = false;
  bool _released = false;
  std::string _debugStatusInfo;

  static inline engine::Ref<WaitDialog> _master;
  static inline int32_t _refCount = 0;
  static inline float _lastClosedTime = 0.0f;
  static inline bool _isVerbose = false;

  BOOST_DESCRIBE_CLASS(WaitDialog, (CanvasDialog), (), (),
                       (_errorPane, _errorPaneDebugText, _waitTimeout, _verbose))
};

// A yes/no question; the No button shows only when a No action is given.
class SimpleDialog : public CanvasDialog {
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::GameObject> _noTransform;
  bool _isOverlay = false;
  // The buttons wired to OnYes, OnNo and OnTosClicked; each optional.
  engine::Ref<engine::Button> _yesControl, _noControl, _tosControl;

  bool IsOverlay() const override { return _isOverlay; }
  engine::Ref<SimpleDialog> Show(Action yes, Action no) const;
  void OnYes();
  void OnNo();
  // Opens the terms of service (after the leave-the-game confirmation).
  void OnTosClicked();

 protected:
  void Awake() override;
  // Takes both actions; the No button shows exactly when a No action is given.
  void SetActions(Action yes, Action no);

 private:
  Action _yes, _no;

  BOOST_DESCRIBE_CLASS(SimpleDialog, (CanvasDialog), (), (),
                       (_noTransform, _isOverlay, _yesControl, _noControl, _tosControl))
};

// A confirm/cancel question whose texts replace the template's when given.
class CancelConfirmDialog : public CanvasDialog {
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::TextGraphic> _header, _body, _yesButton, _noButton;
  engine::Ref<engine::Image> _icon;
  bool _showBlurBackground = true;
  // The buttons wired to OnYes and OnNo; each optional.
  engine::Ref<engine::Button> _yesControl, _noControl;

  engine::Ref<CancelConfirmDialog> Show(Action yes, Action no, const std::string& headerText,
                                        const std::string& bodyText, const std::string& yesText,
                                        const std::string& noText,
                                        engine::Ref<engine::Sprite> sprite = {}) const;
  void OnYes();
  void OnNo();

 protected:
  void Awake() override;

 private:
  Action _yes, _no;

  BOOST_DESCRIBE_CLASS(CancelConfirmDialog, (CanvasDialog), (), (),
                       (_header, _body, _yesButton, _noButton, _icon, _showBlurBackground, _yesControl,
                        _noControl))
};

// A message with one confirm button.
class MessageDialog : public CanvasDialog {
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::TextGraphic> _title, _message;
  // The button wired to ConfirmPressed; optional.
  engine::Ref<engine::Button> _confirmControl;

  engine::Ref<MessageDialog> ShowMessageDialog(const std::string& title, const std::string& message,
                                               Action onPress) const;
  void ConfirmPressed();

 protected:
  void Awake() override;
  // Sets both texts (unchanged) and the confirm action.
  void SetMessage(const std::string& title, const std::string& message, Action onPress);

 private:
  Action _onPressConfirm;

  BOOST_DESCRIBE_CLASS(MessageDialog, (CanvasDialog), (), (), (_title, _message, _confirmControl))
};

// A short information box without background; it closes through the dialog
// base (blocker or back key, as its template sets).
class InfoMessageDialog : public CanvasDialog {
 public:
  engine::Ref<engine::TextGraphic> _messageTitleText, _shortMessageText;

  void Show(const std::string& title, const std::string& msg) const;

  BOOST_DESCRIBE_CLASS(InfoMessageDialog, (CanvasDialog), (), (), (_messageTitleText, _shortMessageText))
};
