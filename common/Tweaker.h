#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"
#include "engine/TypeCode.h"

namespace Drovask::Tweaker {

// A tuning asset: a root and its linked variants, each with a priority
// offset. Code asks the root (or any variant) for the active variant: every
// candidate starts at PriorityInitial plus its offset, derived classes add
// bonuses and drop candidates that do not fit, and the highest priority wins
// (the first in list order among equals: the linked variants in order, the
// root last). Main thread only; the selection state is process-wide.
class Tweaker : public engine::DataAsset {
 public:
  static inline float PriorityInitial = 0.0f;
  // Bumped whenever the selection inputs change.
  static inline int32_t CacheVersion = 0;

  // Empty for a root; otherwise this asset is a variant.
  std::string _root;
  // The root's variants, in order.
  std::vector<engine::Ref<Tweaker>> _strongLinks;
  float _priorityOffset = 0.0f;
  // Candidates: for a root built by Prepare; for a variant its first entry is its root.
  std::vector<engine::Ref<Tweaker>> _available;
  // Priority in the latest selection.
  float _priority = 0.0f;

  // The best candidate, not cached.
  engine::Ref<Tweaker> Active();
  // The root's candidates (prepared when empty) with their priorities reset.
  virtual std::vector<engine::Ref<Tweaker>> GetCurrentPossibles();
  // The first candidate of strictly highest priority; this asset when none.
  engine::Ref<Tweaker> DecideBest(const std::vector<engine::Ref<Tweaker>>& available);
  engine::Ref<Tweaker> GetRoot();
  bool isRoot() const { return _root.empty(); }
  static void InvalidateCache() { ++CacheVersion; }

  // Root: the candidates are the linked variants followed by the root.
  virtual void Prepare();

 protected:
  Tweaker() = default;
  engine::Ref<Tweaker> Self() { return engine::Ref<Tweaker>(this, cell()); }

 private:
  BOOST_DESCRIBE_CLASS(Tweaker, (engine::DataAsset), (_root, _strongLinks, _priorityOffset, _available), (),
                       ())
};

}  // namespace Drovask::Tweaker

ENGINE_TYPE_EXTERN(Drovask::Tweaker::Tweaker);
