/*
 * Shows the standard dialogs by putting a copy of a template on the application's dialog stack and
 * filling in that copy. The Show methods are const and run on the template, so texts and actions
 * go to the copy. Question and message dialogs keep the caller's actions, and a button runs its
 * action before closing the dialog. WaitDialog handles instead share one spinner through the
 * static _master and _refCount: Show adds a share, Dismiss gives it back, and the last one closes
 * the spinner.
 */
#include "ui/StandardDialogs.h"

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "ui/HierarchyVisible.h"
#include "ui/MessagePopUp.h"
#include "ui/OptionsMenuDialog.h"

ENGINE_TYPE(WaitDialog, CanvasDialog);
ENGINE_TYPE(SimpleDialog, CanvasDialog);
ENGINE_TYPE(CancelConfirmDialog, CanvasDialog);
ENGINE_TYPE(MessageDialog, CanvasDialog);
ENGINE_TYPE(InfoMessageDialog, CanvasDialog);
ENGINE_TYPE(MessagePopUp, Tolvar::DialogStack::Dialog);

engine::Ref<Tolvar::DialogStack> AppDialogStack() {
  return Corvane::DynamicRef<>::FindByType<Tolvar::DialogStack>();
}

engine::Ref<Tolvar::DialogStack> AppDialogStackFor(const std::string& what) {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (!stack) Tolvar::Log::Error("StandardDialogs", "No dialog stack to show " + what + " on");
  return stack;
}

namespace {

template <class T>
engine::Ref<T> ShowOn(const T& dialogTemplate, bool background) {
  return ShowOnAppStack(dialogTemplate, background);
}

template <class T>
void OnClick(const engine::Ref<engine::Button>& button, T* dialog, void (T::*handler)()) {
  if (button) button->onClick.AddListener(dialog, handler);
}

void SetIfGiven(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
  if (text && !value.empty()) text->SetText(value);
}

}  // namespace

// ---- wait dialog ----

engine::Ref<WaitDialog> WaitDialog::Show() const {
  engine::Ref<WaitDialog> handle;
  if (!_master) {
    _isVerbose = _verbose;
    handle = ShowOn(*this, false);
    // Without a stack nothing is counted and _master stays empty, so the next Show tries again.
    if (!handle) return {};
    // The first handle is the spinner dialog itself; later ones are bare components on child
    // objects of it.
    _master = handle;
    _refCount = 1;
  } else {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Secondary");
    g->transform().SetParent(&_master->transform(), false);
    handle = g->AddComponent<WaitDialog>();
    ++_refCount;
  }
  handle->_opened = true;
  handle->_released = false;
  // Taken from the template, since a bare secondary handle has only the default _waitTimeout of
  // its own.
  handle->_timeoutTimer = _waitTimeout;
  return handle;
}

engine::Ref<WaitDialog> WaitDialog::ShowIfVisible(engine::GameObject& target) const {
  return Corvane::HierarchyVisible::AmIVisible(target) ? Show() : AllocHidden(target);
}

engine::Ref<WaitDialog> WaitDialog::AllocHidden(engine::GameObject& target) const {
  _isVerbose = _verbose;
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("EmptyWaitDialog");
  g->transform().SetParent(&target.transform(), false);
  engine::Ref<WaitDialog> handle = g->AddComponent<WaitDialog>();
  // No share is counted and _timeoutTimer stays 0, so a placeholder never times out.
  handle->_opened = true;
  handle->_isStandin = true;
  return handle;
}

engine::Routine WaitDialog::Work(engine::Routine routine) {
  co_await std::move(routine);
  _workRoutine = {};
  OnCompleted();
}

void WaitDialog::StartWait(engine::Routine routine) {
  _workRoutine = StartCoroutine(Work(std::move(routine)));
}

void WaitDialog::CancelWait() {
  // Stopped first, so the work cannot go on after its handle is released; with no work running the
  // handle is released all the same.
  if (_workRoutine.running()) StopCoroutine(_workRoutine);
  _workRoutine = {};
  OnCompleted();
}

void WaitDialog::OnCompleted() {
  _workRoutine = {};
  _timeoutTimer = 0.0f;
  // Work ending, cancelling and timing out all arrive here; only the first of them goes on to
  // Dismiss.
  if (!_opened) return;
  _opened = false;
  Dismiss();
}

void WaitDialog::Dismiss() {
  if (_isStandin) {
    // A placeholder holds no share, so only its own object goes and _refCount stays.
    engine::Destroy(engine::Ref<engine::Object>(&gameObject()));
    return;
  }
  if (_released) return;  // each handle gives its share back once
  _released = true;
  // With two handles the first release takes the count from 2 to 1 and the spinner stays, even if
  // that handle is the spinner dialog itself; the second reaches 0 and closes it.
  if (--_refCount >= 1) return;
  // The last handle may be a secondary one that is not on the stack, so the closing goes through
  // _master.
  if (_master)
    _master->CloseSpinner();
  else
    CanvasDialog::Dismiss();
}

void WaitDialog::CloseSpinner() {
  _master = {};
  _refCount = 0;
  _lastClosedTime = engine::Time::time;
  // The base version is called by name, because WaitDialog::Dismiss deals in shares and not in
  // closing the dialog itself.
  CanvasDialog::Dismiss();
}

void WaitDialog::SetDebugStatusInfo(const engine::Ref<WaitDialog>& dialog, std::string text) {
  if (dialog) dialog->_debugStatusInfo = std::move(text);
}

void WaitDialog::Update() {
  // Zero means no time-out is pending; OnCompleted sets it, so a finished handle does not expire
  // later.
  if (_timeoutTimer <= 0.0f) return;
  _timeoutTimer -= engine::Time::deltaTime;
  if (_timeoutTimer > 0.0f) return;
  if (_workRoutine.running()) StopCoroutine(_workRoutine);
  if (_errorPane) _errorPane->SetActive(true);
  if (_errorPaneDebugText) _errorPaneDebugText->SetText("");
  OnCompleted();
}

// ---- questions and messages ----

void SimpleDialog::Awake() {
  CanvasDialog::Awake();
  OnClick(_yesControl, this, &SimpleDialog::OnYes);
  OnClick(_noControl, this, &SimpleDialog::OnNo);
  OnClick(_tosControl, this, &SimpleDialog::OnTosClicked);
}

engine::Ref<SimpleDialog> SimpleDialog::Show(Action yes, Action no) const {
  engine::Ref<SimpleDialog> d = ShowOn(*this, true);
  if (d) d->SetActions(std::move(yes), std::move(no));
  return d;
}

void SimpleDialog::SetActions(Action yes, Action no) {
  _yes = std::move(yes);
  _no = std::move(no);
  // An empty function converts to false, which hides the button.
  if (_noTransform) _noTransform->SetActive(static_cast<bool>(_no));
}

void SimpleDialog::OnTosClicked() { OptionsMenuDialog::ShowTermsOfService(); }

void SimpleDialog::OnYes() {
  // A copy runs, so the callable stays alive even if the action replaces _yes; an empty one is
  // skipped, since calling it would throw.
  if (Action yes = _yes) yes();
  Dismiss();
}

void SimpleDialog::OnNo() {
  if (Action no = _no) no();
  Dismiss();
}

void CancelConfirmDialog::Awake() {
  CanvasDialog::Awake();
  OnClick(_yesControl, this, &CancelConfirmDialog::OnYes);
  OnClick(_noControl, this, &CancelConfirmDialog::OnNo);
}

engine::Ref<CancelConfirmDialog> CancelConfirmDialog::Show(
    Action yes, Action no, const std::string& headerText, const std::string& bodyText,
    const std::string& yesText, const std::string& noText, engine::Ref<engine::Sprite> sprite) const {
  engine::Ref<CancelConfirmDialog> d = ShowOn(*this, _showBlurBackground);
  if (!d) return {};
  SetIfGiven(d->_header, headerText);
  SetIfGiven(d->_body, bodyText);
  SetIfGiven(d->_yesButton, yesText);
  SetIfGiven(d->_noButton, noText);
  d->_yes = std::move(yes);
  d->_no = std::move(no);
  if (sprite && d->_icon) d->_icon->SetSprite(sprite);
  return d;
}

void CancelConfirmDialog::OnYes() {
  if (Action yes = _yes) yes();
  Dismiss();
}

void CancelConfirmDialog::OnNo() {
  if (Action no = _no) no();
  Dismiss();
}

void MessageDialog::Awake() {
  CanvasDialog::Awake();
  OnClick(_confirmControl, this, &MessageDialog::ConfirmPressed);
}

engine::Ref<MessageDialog> MessageDialog::ShowMessageDialog(const std::string& title,
                                                            const std::string& message,
                                                            Action onPress) const {
  engine::Ref<MessageDialog> d = ShowOn(*this, true);
  if (d) d->SetMessage(title, message, std::move(onPress));
  return d;
}

void MessageDialog::SetMessage(const std::string& title, const std::string& message, Action onPress) {
  // An empty text is set as well, unlike in CancelConfirmDialog, where it keeps the template's.
  if (_title) _title->SetText(title);
  if (_message) _message->SetText(message);
  _onPressConfirm = std::move(onPress);
}

void MessageDialog::ConfirmPressed() {
  if (Action onPress = _onPressConfirm) onPress();
  Dismiss();
}

void InfoMessageDialog::Show(const std::string& title, const std::string& msg) const {
  engine::Ref<InfoMessageDialog> d = ShowOn(*this, false);
  if (!d) return;
  if (d->_messageTitleText) d->_messageTitleText->SetText(title);
  if (d->_shortMessageText) d->_shortMessageText->SetText(msg);
}
