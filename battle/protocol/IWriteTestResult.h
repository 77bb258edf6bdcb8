#pragma once

#include <string>

namespace Corvane {

// A message that can describe itself as one line of text.
class IWriteTestResult {
 public:
  virtual ~IWriteTestResult() = default;
  virtual std::string ToTestResult() const = 0;
};

}  // namespace Corvane
