#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace Corvane {

// The login screen as the sign-in callback link sees it: whether a sign-in
// that this app started is waiting for its code, and the redemption of one.
class IAuthCodeReceiver {
 public:
  virtual ~IAuthCodeReceiver() = default;
  // A sign-in page this app opened is waiting for its callback.
  [[nodiscard]] virtual bool SignInPending() const = 0;
  // Redeems the code; the outcome is the login's own.
  virtual engine::Routine AuthenticateFromCode(std::string code) = 0;
};

}  // namespace Corvane
