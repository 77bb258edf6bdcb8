/*
 * Fills the dialog with one error and runs that error's callbacks when a control is pressed. Awake
 * wires the two controls, Show stores the texts and actions, and OnPress or OnExternalLink takes
 * the actions out before calling them. Both end in Dismiss, which clears what is left.
 */
#include "ui/ErrorDialog.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "ui/OpenHyperLinks.h"

ENGINE_TYPE(ErrorDialog, Tolvar::DialogStack::Dialog);

void ErrorDialog::Awake() {
  if (_pressControl) _pressControl->onClick.AddListener(this, &ErrorDialog::OnPress);
  if (_linkControl) _linkControl->onClick.AddListener(this, &ErrorDialog::OnExternalLink);
}

void ErrorDialog::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}

void ErrorDialog::Show(const std::string& header, const std::string& body, const std::string& buttonLabel,
                       const std::string& toLoad, Action onPress, Action onClose,
                       const std::string& externalLinkLabel, const std::string& externalLinkUrl) {
  if (_header) _header->SetText(header);
  if (_body) _body->SetText(body);
  if (_button) _button->SetText(buttonLabel);
  _toLoad = toLoad;
  _onPressAction = std::move(onPress);
  _onCloseAction = std::move(onClose);
  _externalLinkUrl = externalLinkUrl;
  // An empty label leaves the link object's active state untouched.
  if (!externalLinkLabel.empty() && _externalLink) {
    _externalLink->gameObject().SetActive(true);
    _externalLink->SetText(externalLinkLabel);
  }
}

void ErrorDialog::Dismiss() {
  // Cleared before the base class closes the dialog, so a press arriving during that step finds no
  // action to run.
  _onPressAction = nullptr;
  _onCloseAction = nullptr;
  _toLoad.clear();
  Dialog::Dismiss();
}

void ErrorDialog::OnPress() {
  // Taken first: the close step may reuse this dialog for the next error.
  Action onPress = std::move(_onPressAction);
  Action onClose = std::move(_onCloseAction);
  const std::string toLoad = std::move(_toLoad);
  // A moved-from std::function has an unspecified value, so each is set to null explicitly.
  _onPressAction = nullptr;
  _onCloseAction = nullptr;
  _toLoad.clear();
  if (onPress) onPress();
  if (!toLoad.empty()) {
    if (engine::Ref<Tolvar::App> app = Corvane::DynamicRef<>::FindByType<Tolvar::App>())
      app->StartScene(app->CreateIntent(toLoad));
  }
  if (onClose) onClose();
  Dismiss();
}

void ErrorDialog::OnExternalLink() {
  Action onClose = std::move(_onCloseAction);
  _onCloseAction = nullptr;
  _onPressAction = nullptr;
  // Copied first, because the close step may call Show again and replace the stored address.
  const std::string url = _externalLinkUrl;
  if (onClose) onClose();
  Dismiss();
  OpenHyperLinks::OpenURL(url);
}
