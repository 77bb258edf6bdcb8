/*
 * Lets code ask any provider whether it is online.
 */
#pragma once

namespace Corvane::Net {

class IConnectable {
 public:
  virtual ~IConnectable() = default;
  virtual bool IsOnline() const = 0;
};

}  // namespace Corvane::Net
