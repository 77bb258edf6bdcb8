#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace Corvane::Account {
struct AccountContext;
}

namespace Corvane::Auth::Fsm {

class FsmResources;

// Names a state class and its base for the machine's handler keys. Put in
// the public part of every state class derived from AccountState.
#define CORVANE_FSM_STATE(Parent, FullName)                                 \
  static constexpr std::string_view kTypeName = FullName;                   \
  std::string_view TypeName() const override { return kTypeName; }          \
  void AppendTypeChain(std::vector<std::string_view>& out) const override { \
    out.push_back(kTypeName);                                               \
    Parent::AppendTypeChain(out);                                           \
  }

// A state of the machine. A fresh object is made for every move, so a
// state's own fields live as long as the machine stays in that object.
class FsmState {
 public:
  virtual ~FsmState() = default;
  virtual std::string_view TypeName() const = 0;
  // The state's full type names from its own up to AccountState; empty for
  // states outside the account family.
  virtual void AppendTypeChain(std::vector<std::string_view>&) const {}

  // The entry routine.
  virtual engine::Routine Enter() = 0;
  // The state itself; a state may hand over another.
  virtual FsmState* Switch() { return this; }

  void Init(std::shared_ptr<FsmResources> resources) { _resources = std::move(resources); }
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  // Makes a T with this state's resources and queues it on the machine.
  template <class T>
  void ProceedTo();

  static const std::shared_ptr<FsmState>& Empty();
  static bool IsNullOrEmpty(const std::shared_ptr<FsmState>& state);

 protected:
  std::shared_ptr<FsmResources> _resources;
};

// The empty marker; never entered.
class NullState final : public FsmState {
 public:
  std::string_view TypeName() const override { return "Corvane.Auth.Fsm.NullState"; }
  // Throws std::logic_error: the empty marker is never entered.
  engine::Routine Enter() override;
};

// The root of every account state: the shared resources and the account
// context handed from state to state.
class AccountState : public FsmState {
 public:
  static constexpr std::string_view kTypeName = "Corvane.Auth.Fsm.AccountState";
  void AppendTypeChain(std::vector<std::string_view>& out) const override { out.push_back(kTypeName); }

  const std::shared_ptr<FsmResources>& Resources() const { return _resources; }
  const std::shared_ptr<Account::AccountContext>& Context() const { return _context; }
  void Init(std::shared_ptr<Account::AccountContext> context) { _context = std::move(context); }
  using FsmState::Init;

  // Traces the entry and ends.
  engine::Routine Enter() override;

 protected:
  std::shared_ptr<Account::AccountContext> _context;
};

}  // namespace Corvane::Auth::Fsm
