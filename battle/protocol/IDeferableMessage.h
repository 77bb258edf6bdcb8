#pragma once

#include <optional>
#include <string>

namespace Corvane {

// A message that can name a flag message (the client never reads it).
class IDeferableMessage {
 public:
  virtual ~IDeferableMessage() = default;
  virtual std::optional<std::string> FlagMessage() const = 0;
};

}  // namespace Corvane
