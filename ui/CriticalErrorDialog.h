#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogStack.h"

// The dialog of an error the game cannot go on from: its only button
// restarts the whole application. Shown without background.
class CriticalErrorDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::TextGraphic> _header, _body;
  // The button wired to ClickedOkay; optional.
  engine::Ref<engine::Button> _okayControl;

  // On the template: Show("errorTitle", message).
  engine::Ref<CriticalErrorDialog> Show(const std::string& message) const {
    return Show("errorTitle", message);
  }
  // On the template: shows the localizations of both keys.
  engine::Ref<CriticalErrorDialog> Show(const std::string& headerText, const std::string& message) const;
  // Restarts the application.
  void ClickedOkay();

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(CriticalErrorDialog, (Tolvar::DialogStack::Dialog), (), (),
                       (_header, _body, _okayControl))
};
