#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Corvane {

class NetMessage;

// The order in which a rejoin snapshot is replayed, so that objects exist
// before anything refers to them: by the class's priority (100 for a class
// without one), cards moved to the mulligan by their place ("CardIndex") and
// one priority ahead of other card moves, pawns by their slot.
class MessageComparator {
 public:
  static constexpr int32_t DefaultPriority = 100;
  // Priorities by message class.
  static const std::unordered_map<std::type_index, int32_t>& TypePriority();
  static int32_t PriorityOf(const NetMessage& message);

  // Negative, zero or positive.
  int32_t Compare(const NetMessage& x, const NetMessage& y) const;
  bool operator()(const std::shared_ptr<NetMessage>& x, const std::shared_ptr<NetMessage>& y) const {
    return Compare(*x, *y) < 0;
  }
};

}  // namespace Corvane
