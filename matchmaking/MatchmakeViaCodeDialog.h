#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/routine/Routine.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
}
class CancelConfirmDialog;
namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class MirelleInputFieldHandler;
template <class T>
class DynamicRef;

// The friendly match by code: the player types a code that pairs two
// players. The last code is kept in the player settings (shown again, also
// after a restart) and is not checked here. Outside the standard play mode
// the player is asked first; yes switches to the standard mode, then play
// starts through the main menu's play panel with the code. Main thread only.
class MatchmakeViaCodeDialog : public CanvasDialog {
 public:
  static constexpr const char* SavedCodePrefName = "MatchViaCode_SavedCode";

  engine::Ref<MirelleInputFieldHandler> _codeTextInput;
  engine::Ref<engine::Button> _matchButton;
  // Closes the dialog; optional.
  engine::Ref<engine::Button> _cancelControl;
  engine::Ref<::CancelConfirmDialog> _cancelConfirmDialog;

  MatchmakeViaCodeDialog();
  ~MatchmakeViaCodeDialog() override;

  // On the template: its code field shows the saved code; then a copy on the
  // application's dialog stack with the blurred background.
  engine::Ref<MatchmakeViaCodeDialog> Show() const;
  void OnMatchButton();
  void OnCancel() { RemoveFromStack(false); }

 protected:
  void Awake() override;

 private:
  engine::Routine CheckModeTypeAndMatchViaCode(std::string code);
  void ShowSetToStandardDialog(std::string code);
  engine::Routine SendStandardAndMatchViaCode(std::string code);

  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(MatchmakeViaCodeDialog, (CanvasDialog), (), (),
                       (_codeTextInput, _matchButton, _cancelControl, _cancelConfirmDialog))
};

}  // namespace Corvane
