#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogStack.h"

// A message whose text the player can copy to the clipboard (an id to quote
// to support). Shown without background. Main thread only.
class CopyTextDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::TextGraphic> _header, _body;
  // The buttons wired to OnCopy and ClickedOkay; each optional.
  engine::Ref<engine::Button> _copyControl, _okayControl;

  // On the template: shows the localizations of both keys and keeps copyContent.
  engine::Ref<CopyTextDialog> Show(const std::string& headerText, const std::string& message,
                                   const std::string& copyContent) const;
  // Puts the kept text on the clipboard; the dialog stays open.
  void OnCopy();
  void ClickedOkay() { Dismiss(); }

  const std::string& CopyContent() const { return _copyContent; }

 protected:
  void Awake() override;

 private:
  std::string _copyContent;

  BOOST_DESCRIBE_CLASS(CopyTextDialog, (Tolvar::DialogStack::Dialog), (), (),
                       (_header, _body, _copyControl, _okayControl))
};
