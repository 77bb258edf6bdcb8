#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogStack.h"

// The dead screen's notice that the servers are under maintenance; its one
// button quits the game. Shown with background. Main thread only.
class UnderMaintenanceDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Canvas> _canvas;
  // The button wired to ClickedOkay; optional.
  engine::Ref<engine::Button> _okayControl;

  // On the template: shows the dialog.
  engine::Ref<UnderMaintenanceDialog> Show() const;
  // Quits the application.
  void ClickedOkay();
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(UnderMaintenanceDialog, (Tolvar::DialogStack::Dialog), (), (), (_canvas, _okayControl))
};
