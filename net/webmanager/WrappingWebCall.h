#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "net/webmanager/WebCallBase.h"

namespace Tolvar::WebManager {

// A call whose work is any routine: the routine gets a setter for the error
// (an empty text clears it).
class WrappingWebCall final : public WebCallBase {
 public:
  using Func = std::function<engine::Routine(std::function<void(const std::string&)>)>;
  explicit WrappingWebCall(Func func) : _func(std::move(func)) {}
  static std::shared_ptr<WrappingWebCall> Create(Func func) {
    return std::make_shared<WrappingWebCall>(std::move(func));
  }

  engine::Routine Call() override { return Run(); }
  engine::Routine Call(bool) override { return Run(); }
  void SetError(const std::string& error);

 private:
  engine::Routine Run();
  Func _func;
};

}  // namespace Tolvar::WebManager
