#pragma once

#include <boost/describe/class.hpp>

#include "engine/FieldTable.h"
#include "engine/TypeCode.h"
#include "ui/BaseInputModule.h"

namespace engine {
class InputField;
}
class OptionsMenuDialog;

namespace Corvane::EventSystems {

// The team chat scene's keys, after the standard pointer and keyboard
// handling, and only while the player is not typing in a field: Escape with
// an empty chat field opens the settings, then presses the screen's cancel
// button when it is shown, or else clears a chat field holding text; any
// other key selects the scene's first control when nothing is selected and
// starts typing in the field on or below the selection. Main thread only.
class ChatInputModule : public BaseInputModule {
 public:
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<::OptionsMenuDialog> _SettingsDialog;
  engine::Ref<engine::GameObject> _cancelButton;
  // Templates name the button "cancelButton", so the engine module's name of
  // the cancel input, also "cancelButton" there, is "cancelInput" here.
  static constexpr engine::FieldKeyName kFieldKeys[] = {{"cancelButton", "cancelInput"}};

  void Process() override;
  // An input field has the focus.
  bool UserIsTypingInInputField() const;

  BOOST_DESCRIBE_CLASS(ChatInputModule, (BaseInputModule), (_inputField, _SettingsDialog, _cancelButton), (),
                       ())
};

}  // namespace Corvane::EventSystems

ENGINE_TYPE_EXTERN(Corvane::EventSystems::ChatInputModule);
