/*
 * Turns key presses in the chat scene into actions. Process lets the base module go first and then
 * passes a row of early exits, so a key is acted on only if nobody else has claimed it. Escape and
 * the other keys then take separate paths.
 */
#include "social/screens/ChatInputModule.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "ui/OptionsMenuDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::EventSystems::ChatInputModule, Corvane::EventSystems::BaseInputModule);
ENGINE_TYPE_INSTANTIATE(Corvane::EventSystems::ChatInputModule);

namespace Corvane::EventSystems {

bool ChatInputModule::UserIsTypingInInputField() const {
  // The field must sit on the selected object itself; Process also searches its children when it
  // activates one.
  engine::EventSystem* es = eventSystem();
  engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  engine::Ref<engine::InputField> field = selected->GetComponent<engine::InputField>();
  return field && field->isFocused();
}

void ChatInputModule::Process() {
  engine::EventSystem* es = eventSystem();
  if (!es) return;
  BaseInputModule::Process();
  if (baseEventData().used()) return;
  if (!es->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
  if (UserIsTypingInInputField()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // There is no return here, so one Escape can open the settings and also press a shown cancel
    // button.
    if (_inputField && _inputField->text().empty() && _SettingsDialog) ShowOnAppStack(*_SettingsDialog, true);
    if (_cancelButton && _cancelButton->activeInHierarchy()) {
      engine::ExecuteEvents::Execute<engine::ISubmitHandler>(_cancelButton.get(), GetBaseEventData(),
                                                             &engine::ExecuteEvents::submitHandler);
      // Leaving here keeps the chat text when the cancel button took the key.
      return;
    }
    if (_inputField && !_inputField->text().empty()) _inputField->SetText("");
    return;
  }
  if (!engine::Input::anyKeyDown()) return;
  // Selecting first lets the same key press go on to activate the field found below.
  if (!es->currentSelectedGameObject() && es->firstSelectedGameObject())
    es->SetSelectedGameObject(es->firstSelectedGameObject());
  if (engine::GameObject* selected = es->currentSelectedGameObject())
    if (auto field = selected->GetComponentInChildren<engine::InputField>()) field->ActivateInputField();
}

}  // namespace Corvane::EventSystems
