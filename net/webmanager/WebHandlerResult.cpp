/*
 * Fills each verdict while it is still mutable and hands it out as a pointer to const, with one
 * shared instance serving for Continue.
 */
#include "net/webmanager/WebHandlerResult.h"

namespace Tolvar::WebManager {

// The static is initialised once, even when several threads make the first call together.
const WebHandlerResult::Ptr& WebHandlerResult::CachedContinue() {
  // Never destroyed: attempt threads read it, also while the process ends.
  static const Ptr* instance =
      new Ptr(Make(WebHandlerState::Continue, std::nullopt, nullptr, WebRemedy::None));
  return *instance;
}

WebHandlerResult::Ptr WebHandlerResult::Make(WebHandlerState state, std::optional<std::string> error,
                                             std::shared_ptr<WebCallBase> call, WebRemedy remedy) {
  auto r = std::make_shared<WebHandlerResult>();
  r->State = state;
  r->Error = std::move(error);
  r->RemedyCall = std::move(call);
  r->Remedy = remedy;
  return r;
}

}  // namespace Tolvar::WebManager
