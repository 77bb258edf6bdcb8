#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/math/Rect.h"

namespace Tolvar {

// A lazy sequence: every element of source, then, when the condition holds,
// every element of append. Nothing runs before it is walked; each walk
// starts afresh. Both sequences must outlive it.
template <class S, class A>
class AppendIfSequence {
 public:
  AppendIfSequence(const S& source, bool condition, const A& append)
      : _source(&source), _append(&append), _condition(condition) {}

  class iterator {
   public:
    using value_type = typename S::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using iterator_category = std::input_iterator_tag;

    iterator() = default;
    iterator(const AppendIfSequence* seq, bool atEnd) : _seq(seq) {
      if (atEnd) {
        _inSource = false;
        _a = std::end(*_seq->_append);
      } else {
        _s = std::begin(*_seq->_source);
        _a = _seq->_condition ? std::begin(*_seq->_append) : std::end(*_seq->_append);
        Settle();
      }
    }
    reference operator*() const { return _inSource ? *_s : *_a; }
    iterator& operator++() {
      if (_inSource) {
        ++_s;
        Settle();
      } else {
        ++_a;
      }
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& o) const {
      return _inSource == o._inSource && (_inSource ? _s == o._s : _a == o._a);
    }

   private:
    void Settle() {
      if (_inSource && _s == std::end(*_seq->_source)) _inSource = false;
    }
    const AppendIfSequence* _seq = nullptr;
    typename S::const_iterator _s{};
    typename A::const_iterator _a{};
    bool _inSource = true;
  };

  iterator begin() const { return iterator(this, false); }
  iterator end() const { return iterator(this, true); }

 private:
  const S* _source;
  const A* _append;
  bool _condition;
};

class SequenceUtils {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }
  template <class S, class A>
  static AppendIfSequence<S, A> AppendIf(const S& source, bool condition, const A& append) {
    return AppendIfSequence<S, A>(source, condition, append);
  }
  // Calls action on each element at once and returns source itself.
  template <class S, class F>
  static S& ForEach(S& source, F&& action) {
    for (auto& e : source) action(e);
    return source;
  }
  // y + padding and height - 2 padding (a negative size when padding is
  // more than half the height).
  static engine::Rect VerticalPadding(engine::Rect rect, float padding) {
    return engine::Rect(rect.x, rect.y + padding, rect.width, rect.height - 2.0f * padding);
  }
  static engine::Rect HorizontalPadding(engine::Rect rect, float padding) {
    return engine::Rect(rect.x + padding, rect.y, rect.width - 2.0f * padding, rect.height);
  }
};

}  // namespace Tolvar
