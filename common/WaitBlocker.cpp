/*
 * Keeps a shared list of started blockers and sends each static request to the newest one that is
 * active and enabled. A blocker holds a set of stakeholders: the first to arrive turns blocking
 * on, and the last to leave or be destroyed turns it off. Block, Unblock and Update go through
 * CheckStakeholders, so destroyed stakeholders are dropped before the state is decided.
 */
#include "common/WaitBlocker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

std::vector<engine::Ref<WaitBlocker>>& WaitBlocker::Blockers() {
  static std::vector<engine::Ref<WaitBlocker>> blockers;
  return blockers;
}

engine::Ref<WaitBlocker> WaitBlocker::Current() {
  auto& blockers = Blockers();
  // Searched from the back, so a newer blocker takes precedence over older ones until it is
  // disabled or gone.
  for (auto it = blockers.rbegin(); it != blockers.rend(); ++it) {
    if (*it && (*it)->isActiveAndEnabled()) return *it;
  }
  return {};
}

void WaitBlocker::RequestBlock(const engine::Ref<engine::Component>& stakeholder) {
  if (!stakeholder) return;
  if (auto current = Current()) current->Block(stakeholder);
}

void WaitBlocker::RequestUnblock(const engine::Ref<engine::Component>& stakeholder) {
  if (!stakeholder) return;
  if (auto current = Current()) current->Unblock(stakeholder);
}

void WaitBlocker::Start() {
  auto& blockers = Blockers();
  engine::Ref<WaitBlocker> self(this);
  if (std::find(blockers.begin(), blockers.end(), self) == blockers.end()) blockers.push_back(self);
  _dialog = GetComponentInParent<IEscapeDismissable>(true);
  ShowButton(false);
}

void WaitBlocker::Update() {
  if (_isBlocking) CheckStakeholders();
}

void WaitBlocker::OnDestroy() {
  auto& blockers = Blockers();
  // Also forget blockers that are gone.
  blockers.erase(std::remove_if(blockers.begin(), blockers.end(),
                                [this](const engine::Ref<WaitBlocker>& b) { return !b || b.raw() == this; }),
                 blockers.end());
  _stakeholders.clear();
}

bool WaitBlocker::CheckStakeholders() {
  bool hadAny = !_stakeholders.empty();
  _stakeholders.erase(std::remove_if(_stakeholders.begin(), _stakeholders.end(),
                                     [](const engine::Ref<engine::Component>& s) { return !s; }),
                      _stakeholders.end());
  // Acts only on the change from some to none; DoUnblock ignores a repeat call, so Unblock may
  // call it again.
  if (hadAny && _stakeholders.empty()) DoUnblock();
  return !_stakeholders.empty();
}

void WaitBlocker::Block(const engine::Ref<engine::Component>& stakeholder) {
  // A stakeholder is listed once, so two Block calls by the same one are undone by a single
  // Unblock.
  if (stakeholder && std::find(_stakeholders.begin(), _stakeholders.end(), stakeholder) == _stakeholders.end()) {
    _stakeholders.push_back(stakeholder);
  }
  if (CheckStakeholders()) DoBlock();
}

void WaitBlocker::Unblock(const engine::Ref<engine::Component>& stakeholder) {
  auto it = std::find(_stakeholders.begin(), _stakeholders.end(), stakeholder);
  if (stakeholder && it != _stakeholders.end()) _stakeholders.erase(it);
  if (!CheckStakeholders()) DoUnblock();
}

void WaitBlocker::DoBlock() {
  if (_isBlocking) return;
  _isBlocking = true;
  ShowButton(true);
  // The dialog's own setting is saved before it is forced off. An empty optional means nothing is
  // saved, so a dialog that already had false gets false back.
  if (_dialog && !_escapeDismisses) {
    _escapeDismisses = _dialog->EscapeDismisses();
    _dialog->SetEscapeDismisses(false);
  }
}

void WaitBlocker::DoUnblock() {
  if (!_isBlocking) return;
  _isBlocking = false;
  ShowButton(false);
  if (_dialog && _escapeDismisses) {
    _dialog->SetEscapeDismisses(*_escapeDismisses);
    _escapeDismisses.reset();
  }
}

void WaitBlocker::ShowButton(bool on) {
  if (_blockerButton) _blockerButton->gameObject().SetActive(on);
}

ENGINE_TYPE(IEscapeDismissable, void);
ENGINE_TYPE(WaitBlocker, engine::Behaviour);
