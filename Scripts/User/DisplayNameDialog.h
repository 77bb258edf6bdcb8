#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/routine/Routine.h"
#include "net/AsyncRequest.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class MirelleInputFieldHandler;

// The modal dialog in which a new player types a display name. It judges
// nothing: the prompt completes with whatever the field holds when the
// dialog closes (also an empty text), and the sign-in flow hands it to the
// server, which may refuse it; the flow then prompts again with the error.
// Confirm and Return close it; Cancel logs the player out instead.
// Main thread only.
class DisplayNameDialog : public CanvasDialog {
 public:
  // The prompt's answer: complete once the dialog has closed.
  class Prompt final : public AsyncRequest<std::string> {
   public:
    bool IsFaulted() const override { return false; }
    std::string Result() const override { return _result; }
    bool MoveNext() override { return !_done; }
    bool IsDone() const { return _done; }

   private:
    friend class DisplayNameDialog;
    bool _done = false;
    std::string _result;
  };

  engine::Ref<MirelleInputFieldHandler> _displayNameTextInput;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::TextGraphic> _displayNameError;

  // On the template: a copy on the application's dialog stack with the
  // blurred background; none without a stack.
  engine::Ref<DisplayNameDialog> Show() const;
  // On the template: shows the dialog (with errorMsg on its error line
  // when not empty) and completes, on owner's routines, with the typed text
  // once the dialog is no longer open. The waiting routine runs on owner
  // and stops with it.
  std::shared_ptr<Prompt> PromptForDisplayName(engine::Behaviour& owner, std::string errorMsg);

  // The field's current text (empty without a field).
  std::string DisplayName() const;
  void SetDisplayNameError(bool active, const std::string& msg);
  void ConfirmDisplayName();
  void Cancel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static engine::Routine RunPrompt(engine::Ref<DisplayNameDialog> shown, std::shared_ptr<Prompt> prompt);

  BOOST_DESCRIBE_CLASS(DisplayNameDialog, (CanvasDialog), (), (),
                       (_displayNameTextInput, _confirmButton, _displayNameError))
};

}  // namespace Corvane
