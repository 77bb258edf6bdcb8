#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/Random.h"

namespace Corvane {

class ListExtensions {
 public:
  // Fisher-Yates from the end, drawing from the engine's shared random
  // generator; fewer than two elements draw nothing.
  template <class List>
  static void Shuffle(List& list) {
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
      const int32_t k = engine::Random::Range(0, n);
      n = n - 1;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  // Removes val when the collection holds it, else adds it.
  template <class Collection, class T>
  static void Toggle(Collection& col, const T& val) {
    if constexpr (requires { col.find(val); col.insert(val); }) {
      auto it = col.find(val);
      if (it != col.end()) {
        col.erase(it);
      } else {
        col.insert(val);
      }
    } else {
      auto it = std::find(col.begin(), col.end(), val);
      if (it != col.end()) {
        col.erase(it);
      } else {
        col.push_back(val);
      }
    }
  }
};

}  // namespace Corvane
