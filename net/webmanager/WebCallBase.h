#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "net/webmanager/WebFailure.h"

namespace Tolvar::WebManager {

// What every web call offers its caller: the routine to yield on and, after
// it, the error of the last attempt. Calls are always held in shared
// pointers: a running call keeps itself alive.
class WebCallBase : public std::enable_shared_from_this<WebCallBase> {
 public:
  virtual ~WebCallBase() = default;

  // The error text of the last attempt, or none.
  std::optional<std::string> Error;
  // Whether the last attempt ended in an error.
  bool IsError = false;
  // The kind of the last attempt's error; Kind None when it had none.
  WebFailure Failure;

  // The routine every caller yields on.
  virtual engine::Routine Call() = 0;
  virtual engine::Routine Call(bool throttle) = 0;

  std::string ErrorText() const { return Error.value_or(std::string()); }
};

using WebCallBasePtr = std::shared_ptr<WebCallBase>;

}  // namespace Tolvar::WebManager
