/*
 * Raises every level or type change to subscribers, and plays timed level steps as one coroutine
 * whose handle both replaces a running list and answers whether one runs.
 */
#include "battle/scene/hero/PointOfInterest.h"

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::PointOfInterest, engine::Behaviour);

namespace Corvane {

void PointOfInterest::SetLevel(float level) {
  _level = level;
  valueChanged(*this);
}

void PointOfInterest::SetType(LookAtType type) {
  _type = type;
  valueChanged(*this);
}

void PointOfInterest::AddValueChanged(const void* owner, std::function<void()> handler) {
  valueChanged.Add(owner, [handler = std::move(handler)](PointOfInterest&) { handler(); });
}

void PointOfInterest::RemoveValueChanged(const void* owner) { valueChanged.RemoveAll(owner); }

engine::Routine PointOfInterest::WaitDuration(float duration) {
  const float end = engine::Time::time + duration;
  while (engine::Time::time < end) co_await engine::NextFrame{};
}

void PointOfInterest::SetLevelTaskList(std::vector<LevelTask> list) {
  if (_executeLevelTaskListCR.running()) StopCoroutine(_executeLevelTaskListCR);
  _executeLevelTaskListCR = {};
  // The coroutine runs up to its first wait inside this call, so the first level is set and
  // announced before SetLevelTaskList returns.
  _executeLevelTaskListCR = StartCoroutine(ExecuteLevelTaskList(std::move(list)));
}

engine::Routine PointOfInterest::ExecuteLevelTaskList(std::vector<LevelTask> list) {
  for (auto& [level, routine] : list) {
    SetLevel(level);
    if (routine) {
      co_await std::move(*routine);
    } else {
      // Without this wait the next step would overwrite the level in the same frame, and a reader
      // polling per frame would miss it.
      co_await engine::NextFrame{};
    }
  }
  _executeLevelTaskListCR = {};
}

}  // namespace Corvane
