#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Log.h"

namespace Corvane {

// The most recent items up to a fixed capacity; [0] is the newest, [Count-1]
// the oldest still held.
template <class T>
class SimpleRingBuffer {
 public:
  // A capacity below 1 is refused with std::invalid_argument.
  explicit SimpleRingBuffer(int32_t size) : _size(size) {
    if (size < 1) throw std::invalid_argument("ring buffer capacity must be at least 1, got " + std::to_string(size));
    _items.reserve(static_cast<std::size_t>(size));
  }

  int32_t Count() const { return static_cast<int32_t>(_items.size()); }

  void Clear() {
    _items.clear();
    _pos = -1;
  }

  // Stores `what` as the newest item; once full it replaces the oldest.
  void Add(T what) {
    _pos = (_pos + 1) % _size;
    if (Count() < _size) {
      _items.push_back(std::move(what));
    } else {
      _items[static_cast<std::size_t>(_pos)] = std::move(what);
    }
  }

  // Index 0 is the newest item. Reading at or past Count asserts; a read
  // that then lands outside the stored items throws std::out_of_range.
  const T& operator[](int32_t where) const {
    Tolvar::Log::Assert(where < Count(), "Attempt to read past end of ring ({0} index with count {1})", where, Count());
    const int32_t index = (_size + ((_pos - where) % _size)) % _size;
    if (index < 0 || index >= Count()) {
      throw std::out_of_range("ring buffer read at " + std::to_string(where) + " with count " +
                              std::to_string(Count()));
    }
    return _items[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<T> _items;
  int32_t _size;
  int32_t _pos = -1;
};

}  // namespace Corvane
