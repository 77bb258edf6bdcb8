#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogStack.h"

// The dead screen's notice that this client is too old; its one button
// opens the store page and leaves the dialog open. Shown with background.
// Main thread only.
class UpdateClientDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Canvas> _canvas;
  // The button wired to UpdateClient; optional.
  engine::Ref<engine::Button> _updateControl;

  // On the template: shows the dialog.
  engine::Ref<UpdateClientDialog> Show() const;
  // Opens the gateway configuration's store page ("AndroidUpdateURL") in
  // the system browser, without asking; a configuration that names none
  // opens nothing and says so in the log.
  void UpdateClient();
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(UpdateClientDialog, (Tolvar::DialogStack::Dialog), (), (), (_canvas, _updateControl))
};
