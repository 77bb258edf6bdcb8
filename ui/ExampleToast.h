#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "ui/Toaster.h"

// A development aid: queues its message on the application's toaster.
class ExampleToast : public engine::Behaviour {
 public:
  ::ToastMessage ToastMessage;
  engine::Ref<engine::GameObject> toastButton;

  // Queues ToastMessage on the application's toaster (nothing without one).
  void CreateToast();

 protected:
  // Hides toastButton.
  void Start() override;

  BOOST_DESCRIBE_CLASS(ExampleToast, (engine::Behaviour), (toastButton), (), ())
};
