#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "ui/DialogStack.h"

namespace engine {
class Canvas;
}

namespace Corvane {

// The dialog shown after the new-user intro: a canvas on the dialog stack
// whose camera follows the stack's.
class AfterNueIntroDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Canvas> _canvas;

  // On the template: the open copy, with the blurred background; none without
  // a dialog stack.
  engine::Ref<AfterNueIntroDialog> Show() const;
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

  BOOST_DESCRIBE_CLASS(AfterNueIntroDialog, (Tolvar::DialogStack::Dialog), (_canvas), (), ())
};

// Carries the after-intro dialog's template in a scene; it shows nothing by
// itself.
class AfterNueIntroInjector : public engine::Behaviour {
 public:
  engine::Ref<AfterNueIntroDialog> _afterNueIntroDialog;

  BOOST_DESCRIBE_CLASS(AfterNueIntroInjector, (engine::Behaviour), (_afterNueIntroDialog), (), ())
};

}  // namespace Corvane
