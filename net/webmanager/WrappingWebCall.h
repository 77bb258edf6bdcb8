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
  // A remedy that a handler names on an attempt thread but that is made where
  // it runs, on the main thread: make builds the call to run then (what it
  // throws fails the remedy with its text), and the remedy fails as that call
  // fails.
  static std::shared_ptr<WrappingWebCall> Deferred(std::function<std::shared_ptr<WebCallBase>()> make);

  engine::Routine Call() override { return Run(); }
  engine::Routine Call(bool) override { return Run(); }
  void SetError(const std::string& error);

 private:
  engine::Routine Run();
  Func _func;
};

}  // namespace Tolvar::WebManager
