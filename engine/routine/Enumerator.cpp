/*
 * Supplies the predicate waits and the helpers that tell routines and nested enumerators apart
 * from other yields.
 */
#include "engine/routine/Enumerator.h"

#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

namespace {

// Until / While: the predicate is evaluated on every poll; the wait ends when
// it answers `endWhen`.
class PredicateWait final : public KeepWaiting {
 public:
  PredicateWait(std::function<bool()> pred, bool endWhen) : pred_(std::move(pred)), endWhen_(endWhen) {}
  // An empty predicate is never called, which would throw, and so keeps waiting for good.
  bool keepWaiting() override { return !pred_ || pred_() != endWhen_; }

 private:
  std::function<bool()> pred_;
  bool endWhen_;
};

}  // namespace

const Yield& KeepWaiting::Current() const { return kNoYield; }

EnumPtr Until(std::function<bool()> pred) { return std::make_shared<PredicateWait>(std::move(pred), true); }

EnumPtr While(std::function<bool()> pred) { return std::make_shared<PredicateWait>(std::move(pred), false); }

bool IsRoutine(const Enumerator& e) {
  // Both types count, because a Routine and the frame it shares are separate Enumerator classes.
  return dynamic_cast<const RoutineFrame*>(&e) != nullptr || dynamic_cast<const Routine*>(&e) != nullptr;
}

bool IsRoutine(const EnumPtr& e) { return e && IsRoutine(*e); }

const EnumPtr* NestedOf(const Yield& y) {
  const auto* p = std::get_if<EnumPtr>(&y);
  // The result points into y, so it is valid only while y keeps this value; an empty pointer
  // counts as no nesting.
  return (p && *p) ? p : nullptr;
}

}  // namespace engine
