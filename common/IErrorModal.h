#pragma once

#include "common/ErrorInfo.h"

namespace Corvane {

// What a layer below the screens raises a failure to the player with: the
// application's error modal, which the application provides under this
// interface among its scene objects (DynamicRef<>::FindShared); none while
// there is no modal. Threads as the modal's RaiseError says.
class IErrorModal {
 public:
  virtual ~IErrorModal() = default;

  // Handlers, then (on the main thread) ShowError.
  virtual void RaiseError(ErrorInfo info) = 0;
  // Queues the error and shows it unless another error dialog is open.
  virtual void ShowError(ErrorInfo info) = 0;
};

}  // namespace Corvane
