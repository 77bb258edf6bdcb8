#pragma once

#include <functional>

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "ui/CanvasDialog.h"

// Offers the player the customer-support page. Shown with background.
// Main thread only.
class ContactCustomerSupportDialog : public CanvasDialog {
 public:
  using Action = std::function<void()>;

  // The buttons wired to OnContactCustomerSupportButton and OnCancelButton; each optional.
  engine::Ref<engine::Button> _contactControl, _cancelControl;

  // On the template: shows the dialog and keeps both actions.
  engine::Ref<ContactCustomerSupportDialog> Show(Action onContactAction, Action onDismissAction) const;
  // Opens the localized "zhetCustomerServiceUrl" (after the leave-the-game
  // confirmation), runs the contact action, and closes.
  void OnContactCustomerSupportButton();
  // Runs the dismiss action and closes.
  void OnCancelButton();

 protected:
  void Awake() override;

 private:
  Action _onContactAction, _onDismissAction;

  BOOST_DESCRIBE_CLASS(ContactCustomerSupportDialog, (CanvasDialog), (), (),
                       (_contactControl, _cancelControl))
};
