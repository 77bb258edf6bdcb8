#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/BattleEnums.h"

namespace Corvane {

// Comparison by a logic sign and set operations on lists, for the card
// behaviour graphs. The list operations return new lists and never change
// their arguments; elements compare with ==.
class MathUtils {
 public:
  // EqualTo and NotEqual compare exactly; every comparison with NaN is false,
  // and so is an unknown sign.
  static bool Compare(SharedConstants::LogicSigns operation, float value, float toCompare);

  // A reversed.
  template <class T>
  static std::vector<T> PerformFlip(const std::vector<T>& listA) {
    return std::vector<T>(listA.rbegin(), listA.rend());
  }
  // Empty B: a copy of A (duplicates kept); else the distinct elements of A
  // not in B, in A's order.
  template <class T>
  static std::vector<T> PerfromExclude(const std::vector<T>& listA, const std::vector<T>& listB) {
    if (listA.empty()) return {};
    if (listB.empty()) return listA;
    std::vector<T> out;
    for (const T& a : listA) {
      if (!Holds(listB, a) && !Holds(out, a)) out.push_back(a);
    }
    return out;
  }
  // The distinct elements of A that are also in B, in A's order.
  template <class T>
  static std::vector<T> PerfromIntersect(const std::vector<T>& listA, const std::vector<T>& listB) {
    if (listA.empty() || listB.empty()) return {};
    std::vector<T> out;
    for (const T& a : listA) {
      if (Holds(listB, a) && !Holds(out, a)) out.push_back(a);
    }
    return out;
  }
  // One side empty: a copy of the other (duplicates kept); else the distinct
  // elements of A followed by those of B not yet present.
  template <class T>
  static std::vector<T> PerfromUnion(const std::vector<T>& listA, const std::vector<T>& listB) {
    if (listA.empty()) return listB;
    if (listB.empty()) return listA;
    std::vector<T> out;
    for (const auto* list : {&listA, &listB}) {
      for (const T& e : *list) {
        if (!Holds(out, e)) out.push_back(e);
      }
    }
    return out;
  }

 private:
  template <class T>
  static bool Holds(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  }
};

}  // namespace Corvane
