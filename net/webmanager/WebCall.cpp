/*
 * Classifies error texts and runs a wrapped routine that reports its own error.
 */
#include "net/webmanager/WebCall.h"

namespace Tolvar::WebManager {

bool IsDisconnectError(const std::string& error) {
  for (const char* marker :
       {"NameResolutionFailure", "ConnectFailure", "ServerProtocolViolation", "ProtocolError", "timed out"}) {
    if (error.find(marker) != std::string::npos) return true;
  }
  return false;
}

engine::Routine WrappingWebCall::Run() {
  // The weak reference keeps the callback from prolonging the call's life; an error reported after
  // the call is gone is dropped.
  std::weak_ptr<WebCallBase> weak = weak_from_this();
  return Func_([weak](const std::string& error) {
    if (auto self = weak.lock()) static_cast<WrappingWebCall&>(*self).SetError(error);
  });
}

}  // namespace Tolvar::WebManager
