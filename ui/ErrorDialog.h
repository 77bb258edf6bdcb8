#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogStack.h"

// The dialog of one error: a header, a body, one button and an optional link.
// Always an overlay, so it stays above every ordinary dialog.
class ErrorDialog : public Tolvar::DialogStack::Dialog {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::TextGraphic> _header;
  engine::Ref<engine::TextGraphic> _body;
  engine::Ref<engine::TextGraphic> _externalLink;
  // The label of the single button.
  engine::Ref<engine::TextGraphic> _button;
  engine::Ref<engine::Canvas> _canvas;
  // The controls the player presses: the button and the link.
  engine::Ref<engine::Button> _pressControl;
  engine::Ref<engine::Button> _linkControl;

  bool IsOverlay() const override { return true; }
  // Closed by anything but its own controls, it forgets the error's actions:
  // a press that reaches it afterwards (or after it is reused) runs none.
  void Dismiss() override;
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

  void Show(const std::string& header, const std::string& body, const std::string& buttonLabel,
            const std::string& toLoad, Action onPress, Action onClose, const std::string& externalLinkLabel,
            const std::string& externalLinkUrl);
  // The button: the error's own action, the scene change it asks for, then
  // the modal's close step (which may show the next error) and Dismiss.
  void OnPress();
  // The link: the modal's close step, Dismiss, then the link opens; the
  // error's own action does not run.
  void OnExternalLink();

 protected:
  void Awake() override;

 private:
  std::string _toLoad;
  Action _onPressAction;
  Action _onCloseAction;
  std::string _externalLinkUrl;

  BOOST_DESCRIBE_CLASS(ErrorDialog, (Tolvar::DialogStack::Dialog), (), (),
                       (_header, _body, _externalLink, _button, _canvas, _pressControl, _linkControl))
};
