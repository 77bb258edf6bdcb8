#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "common/MirelleInputValidator.h"
#include "engine/Behaviour.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Routine.h"
#include "engine/ui/InputField.h"

namespace Corvane {

// Keeps two versions of a text field's text: what the player typed
// (PreviousPending) and what the field shows (PreviousActual), in which
// newly typed characters show as Loading until their check has passed.
// Screens wait on WaitForPendingText() and then read Text.
//
// The check completes at once: the typed text goes back into the field,
// the caret after the last new character, and Status becomes Valid. With no
// binding of the field's value-changed event to HandleValueChanged the
// field's text is used directly. Positions count characters. Main thread only.
class MirelleInputFieldHandler : public engine::Behaviour {
 public:
  static constexpr char32_t Loading = U'\u2026';

  // The field handled; the one on the same object when not set.
  engine::Ref<engine::InputField> InputField;
  std::string PreviousPending;
  std::string PreviousActual;
  int64_t ValidateAttemptId = 0;
  InputStatus Status = InputStatus::None;

  bool IsValid() const { return Status != InputStatus::Pending; }
  // The field's text (an engine error line when read while pending).
  std::string Text() const;
  // Sets the field's text; the field tells its listeners of a change.
  void SetText(std::string text);
  // Ends once Status is no longer Pending (checked every frame).
  engine::EnumPtr WaitForPendingText() const;

  void HandleValueChanged(const std::string& value);
  // Merges the change of the shown text preActual into curActual into the
  // typed text prePending: the replaced range is deleted from it and the new
  // characters inserted, each shown as sub in the returned shown text.
  // caret is set after the last new character.
  static void MergePendingAndReplace(std::string& prePending, std::string& preActual, const std::string& curActual,
                                     char32_t sub, int32_t& caret);
  // The check of the typed text of attempt id; completes at once.
  engine::Routine Validate(std::string pending, int32_t caret, int64_t id);

 protected:
  void Start() override;
  void Update() override;

 private:
  BOOST_DESCRIBE_CLASS(MirelleInputFieldHandler, (engine::Behaviour),
                       (InputField, PreviousPending, PreviousActual, ValidateAttemptId, Status), (), ())
};

}  // namespace Corvane
