/*
 * Marks an operation done before telling listeners, and only once.
 */
#include "engine/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
  if (isDone_) return;
  isDone_ = true;
  progress_ = 1.0f;
  completed(*this);
}

}  // namespace engine
