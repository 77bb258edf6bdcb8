#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineHost.h"

namespace Corvane::Util {

// A set of tracked routines that a caller waits on as a group, with a
// real-time time-out:
//
//   tasks.AddTask(Handler(msg), nullptr);
//   co_await tasks.WaitForAllTasks("handlers of this turn");
//
// Every routine of the set runs on the host given at construction and stops
// with it. A wait ends when every entry (also those added meanwhile) has
// completed, when the tagged entry is reached (WaitForTasksUpTo), or after
// the time-out in real seconds, whichever comes first. Entries leave the list
// only through a wait. Main thread only.
class WaitForTasks {
 public:
  struct Entry {
    const void* tag = nullptr;  // compared by identity; may be null
    int id = 0;
    bool isComplete = false;  // set when the tracked routine has ended
  };

  // Every routine of the set runs on routineHost and stops with it.
  WaitForTasks(std::string logTag, float timeoutDelay, const engine::Behaviour& routineHost);

  // Starts `task` on the host, tracked under `tag`. An empty routine is not
  // tracked: the result is an empty handle.
  engine::RoutineHandle AddTask(engine::Routine task, const void* tag);
  // The handle of a started waiting routine for the caller to await.
  // `debugWhy` names the reason of the wait for the reader of the calling code.
  engine::RoutineHandle WaitForAllTasks(std::string_view debugWhy);
  // Like WaitForAllTasks, but stops at the entry with this tag: that entry is
  // removed without being waited for, and later entries stay.
  engine::RoutineHandle WaitForTasksUpTo(std::string_view debugWhy, const void* tag);

  // A new set with the same time-out, log tag, host and the same entries.
  WaitForTasks Clone() const;

  // Entries in the order they were added (tests, diagnostics).
  std::vector<Entry> entries() const;
  bool isWaiting() const;
  const std::string& logTag() const;
  float timeout() const;

  struct Shared;

 private:
  explicit WaitForTasks(std::shared_ptr<Shared> s);
  std::shared_ptr<Shared> _s;
};

}  // namespace Corvane::Util
