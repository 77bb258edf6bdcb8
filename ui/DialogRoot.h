#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace Tolvar {

// The parts of one dialog's root, made from the stack's root template for
// every shown dialog and destroyed with it.
class DialogRoot : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> DialogCamera;
  // The canvas the dialog is parented under.
  engine::Ref<engine::Canvas> DialogCanvas;
  // Fade group over the dialog.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  // Full-screen object that catches pointer input outside the dialog.
  engine::Ref<engine::GameObject> InputBlocker;
  engine::Ref<engine::Button> BlockerButton;

  BOOST_DESCRIBE_CLASS(DialogRoot, (engine::Behaviour), (DialogCamera, DialogCanvas, CanvasGroup, InputBlocker,
                                                         BlockerButton), (), ())
};

}  // namespace Tolvar
