#pragma once

#include <cstdint>

namespace Corvane {

// A message about one battle object.
class ISubjectMessage {
 public:
  virtual ~ISubjectMessage() = default;
  // The living id of the battle object the message concerns.
  virtual int32_t Subject() const = 0;
};

}  // namespace Corvane
