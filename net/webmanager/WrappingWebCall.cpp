#include "net/webmanager/WrappingWebCall.h"

namespace Tolvar::WebManager {

void WrappingWebCall::SetError(const std::string& error) {
  Error = error;
  IsError = !error.empty();
  Failure = IsError ? WebFailure{WebFailureKind::Other, std::nullopt} : WebFailure{};
}

engine::Routine WrappingWebCall::Run() {
  std::weak_ptr<WebCallBase> weak = weak_from_this();
  return _func([weak](const std::string& error) {
    if (auto self = weak.lock()) static_cast<WrappingWebCall&>(*self).SetError(error);
  });
}

}  // namespace Tolvar::WebManager
