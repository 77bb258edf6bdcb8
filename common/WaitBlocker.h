#pragma once

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Object.h"

// What a blocker needs of the dialog that encloses it: the dialog's flag that
// lets the back or escape key dismiss it. The dialog base class of the dialog
// stack provides it.
class IEscapeDismissable {
 public:
  virtual ~IEscapeDismissable() = default;
  virtual bool EscapeDismisses() const = 0;
  virtual void SetEscapeDismisses(bool on) = 0;
};

// A screen component that blocks input while at least one stakeholder asks
// for it: its blocker button, laid over the screen area, is shown only while
// blocking and takes the touches meant for what lies under it. Inside a
// dialog it also keeps the back key from dismissing the dialog while blocked.
//
// A stakeholder that is destroyed while it holds a block releases it: the
// blocker drops it on its next frame and unblocks if it was the last.
// Main thread only.
class WaitBlocker : public engine::Behaviour {
 public:
  WaitBlocker() = default;

  // Route to the current blocker (the last started one that still exists and
  // is active and enabled); ignored for a null stakeholder or with no blocker.
  static void RequestBlock(const engine::Ref<engine::Component>& stakeholder);
  static void RequestUnblock(const engine::Ref<engine::Component>& stakeholder);
  static engine::Ref<WaitBlocker> Current();

  void Block(const engine::Ref<engine::Component>& stakeholder);
  void Unblock(const engine::Ref<engine::Component>& stakeholder);

  // The component (a button) whose object is shown while blocking.
  void SetBlockerButton(engine::Ref<engine::Component> button) { _blockerButton = std::move(button); }
  bool isBlocking() const { return _isBlocking; }
  std::size_t stakeholderCount() const { return _stakeholders.size(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CheckStakeholders();
  void DoBlock();
  void DoUnblock();
  void ShowButton(bool on);
  static std::vector<engine::Ref<WaitBlocker>>& Blockers();

  engine::Ref<engine::Component> _blockerButton;
  bool _isBlocking = false;
  engine::Ref<IEscapeDismissable> _dialog;
  std::optional<bool> _escapeDismisses;
  std::vector<engine::Ref<engine::Component>> _stakeholders;
};
