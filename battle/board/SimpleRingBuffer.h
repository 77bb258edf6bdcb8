#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/Log.h"

namespace Corvane {

// A fixed ring of the last Capacity values: index 0 reads the newest and
// Count() - 1 the oldest. It never grows past its capacity, so adding does no
// allocation once full. Reading at or past Count() is asserted and answers a
// default value. Main thread only.
template <class T>
class SimpleRingBuffer {
 public:
  explicit SimpleRingBuffer(int capacity) : _size(capacity > 0 ? capacity : 0) {
    _items.reserve(static_cast<size_t>(_size));
  }

  void Add(T item) {
    if (_size == 0) return;
    _pos = (_pos + 1) % _size;
    if (static_cast<int>(_items.size()) < _size) {
      _items.push_back(std::move(item));
    } else {
      _items[static_cast<size_t>(_pos)] = std::move(item);
    }
  }
  void Clear() {
    _items.clear();
    _pos = -1;
  }
  int Count() const { return static_cast<int>(_items.size()); }
  int Capacity() const { return _size; }

  T operator[](int index) const {
    if (index < 0 || index >= Count()) {
      Tolvar::Log::Assert(false, "Attempt to read past end of ring (" + std::to_string(index) +
                                     " index with count " + std::to_string(Count()) + ")");
      return T{};
    }
    const int n = Count();
    return _items[static_cast<size_t>(((_pos - index) % n + n) % n)];
  }

 private:
  std::vector<T> _items;
  int _size;
  int _pos = -1;
};

}  // namespace Corvane
