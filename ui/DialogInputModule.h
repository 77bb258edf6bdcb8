#pragma once

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/FieldTable.h"
#include "ui/BaseInputModule.h"
#include "ui/DialogStack.h"

namespace Corvane::EventSystems {

// Adds the submit and back keys to the UI input. The back key closes the top
// dialog of the application's dialog stack when that dialog allows it (and
// the menu tutorial lets the player close things), and with no dialog open
// presses the screen's own cancel button. The submit key presses the
// screen's confirm button. Main thread only.
class DialogInputModule : public BaseInputModule {
 public:
  // The screen's back or cancel button and its confirm button; both optional.
  engine::Ref<engine::GameObject> _cancelButton;
  engine::Ref<engine::GameObject> _okayButton;
  // Templates name the button "cancelButton", so the engine module's name of
  // the cancel input, also "cancelButton" there, is "cancelInput" here.
  static constexpr engine::FieldKeyName kFieldKeys[] = {{"cancelButton", "cancelInput"}};

  void Process() override;
  // True when no submit or back key is acted on this step.
  virtual bool ShouldSuppressEvents() const;
  bool CancelButtonCanBePressedByPlayer() const;
  // The dialog lets the back key close it.
  static bool DialogDismisses(const Tolvar::DialogStack::Dialog& dialog);

 protected:
  // The application's dialog stack (none before the application is up).
  virtual engine::Ref<Tolvar::DialogStack> AppDialogStack() const;
  // The menu states the tutorial leaves open to the player (every one when
  // no tutorial restricts them).
  virtual SharedConstants::MenuState MenuEnableState() const { return SharedConstants::MenuState::All; }

  BOOST_DESCRIBE_CLASS(DialogInputModule, (BaseInputModule), (), (), (_cancelButton, _okayButton))
};

}  // namespace Corvane::EventSystems
