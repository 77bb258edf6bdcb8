/*
 * Drives a notice through its own object's active flag: Show stores the action and activates the
 * object, and the button wired in Awake runs that action and deactivates it.
 */
#include "ui/ConfirmDialog.h"

#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(ConfirmDialog, engine::Behaviour);
ENGINE_TYPE(ConfirmButton, engine::Behaviour);

void ConfirmDialog::Awake() {
  if (_okControl) _okControl->onClick.AddListener(this, &ConfirmDialog::OnPressOk);
}

void ConfirmDialog::Show(const std::string& title, const std::string& content, Action onPress) {
  OnPress = std::move(onPress);
  if (_title) _title->SetText(Harrowfen::Localization::LocalizationSource::GetText(title));
  if (_content) _content->SetText(Harrowfen::Localization::LocalizationSource::GetText(content));
  gameObject().SetActive(true);
}

void ConfirmDialog::OnPressOk() {
  // Calls a copy, so an action that replaces OnPress does not destroy the function while it is
  // running.
  if (Action onPress = OnPress) onPress();
  gameObject().SetActive(false);
}
