/*
 * Selects the active variant of a tuning asset. Active finds the root, has its candidate list
 * built on first use, resets the priorities and takes the highest. Priorities are stored on the
 * shared candidates themselves, so each selection overwrites the last.
 */
#include "common/Tweaker.h"

#include <limits>

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Drovask::Tweaker::Tweaker, engine::DataAsset);

namespace Drovask::Tweaker {

engine::Ref<Tweaker> Tweaker::GetRoot() {
  if (_root.empty()) return Self();
  // A variant without a root entry acts as its own root.
  if (_available.empty() || !_available.front()) return Self();
  return _available.front();
}

void Tweaker::Prepare() {
  _available = _strongLinks;
  // Coming last, the root loses ties, because DecideBest replaces its choice only for a strictly
  // higher priority.
  _available.push_back(Self());
}

std::vector<engine::Ref<Tweaker>> Tweaker::GetCurrentPossibles() {
  engine::Ref<Tweaker> root = GetRoot();
  // Later changes to the links have no effect here while the list is filled.
  if (root->_available.empty()) root->Prepare();
  for (const auto& candidate : root->_available)
    if (candidate) candidate->_priority = PriorityInitial + candidate->_priorityOffset;
  return root->_available;
}

engine::Ref<Tweaker> Tweaker::DecideBest(const std::vector<engine::Ref<Tweaker>>& available) {
  engine::Ref<Tweaker> best = Self();
  float bestPriority = std::numeric_limits<float>::lowest();
  for (const auto& candidate : available) {
    if (candidate && candidate->_priority > bestPriority) {
      best = candidate;
      bestPriority = candidate->_priority;
    }
  }
  return best;
}

engine::Ref<Tweaker> Tweaker::Active() { return DecideBest(Tweaker::GetCurrentPossibles()); }

}  // namespace Drovask::Tweaker

ENGINE_TYPE_INSTANTIATE(Drovask::Tweaker::Tweaker);
