#pragma once

#include <string>

namespace Corvane {

// A graph task that the server names by an id: the same graph asset gives
// the task the same id on both sides, so the server's messages for the task
// reach the client's copy of it.
class ISyncedTask {
 public:
  virtual ~ISyncedTask() = default;
  virtual std::string SyncedTaskId() const = 0;
};

}  // namespace Corvane
