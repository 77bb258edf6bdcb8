#pragma once

#include <memory>
#include <string_view>

namespace Corvane::Auth::Fsm {

// Names a signal class for the machine's handler keys: its full name with
// namespace ("Corvane.Account.LinkAccount"). Put in the public part of every
// concrete signal class.
#define CORVANE_FSM_SIGNAL(FullName)                      \
  static constexpr std::string_view kTypeName = FullName; \
  std::string_view TypeName() const override { return kTypeName; }

// A signal to the account machine. A handler matches the signal's exact
// class, never a base of it.
class FsmSignal {
 public:
  virtual ~FsmSignal() = default;
  virtual std::string_view TypeName() const = 0;

  // The one empty marker.
  static const std::shared_ptr<FsmSignal>& Empty();
  static bool IsNullOrEmpty(const std::shared_ptr<FsmSignal>& signal);
};

class NullSignal final : public FsmSignal {
 public:
  CORVANE_FSM_SIGNAL("Corvane.Auth.Fsm.NullSignal")
};

}  // namespace Corvane::Auth::Fsm
